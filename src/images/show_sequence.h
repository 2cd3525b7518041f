#pragma once
// The order of a folder image show: the ".bmp" files of the folder, in the order of its
// "sequence.ini" when there is one (file names only, one a line). Names the file lacks are
// appended, names whose bitmap is gone are dropped.
#include <string>
#include <vector>

namespace quib {

struct ShowOrder {
    std::vector<std::string> names;  // file names only, never a folder part
    bool rewrite = false;            // the sequence file's length changed: write it again
};

// `bitmaps`: the ".bmp" names in the folder (any order; sorted for the names appended);
// `sequence`: the text of "sequence.ini", empty when there is none.
ShowOrder showOrder(std::vector<std::string> bitmaps, const std::string& sequence,
                    bool hasSequence);

// The text of "sequence.ini" for these names (CR LF lines).
std::string sequenceText(const std::vector<std::string>& names);

// True for a bare file name: no folder part, not "." or "..", no control characters.
bool isBareFileName(const std::string& name);

}  // namespace quib
