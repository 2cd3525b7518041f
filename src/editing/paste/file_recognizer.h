#pragma once
// What the paste asks about a file before it becomes an item: which type and describing text
// it proposes. The file readers (titles of documents, tags of music, sizes of pictures) plug
// in here; without them every file is a plain file item.
#include <string>

#include "model/type_ids.h"

namespace quib {

struct FileGuess {
    // txFile: a plain file item. Any other type: a description item of this type is made
    // with the file item inside it.
    int type = txFile;
    std::string text;     // the describing text (for txFile unused)
    std::string tagText;  // tag information of a music file; empty when there is none
};

class FileRecognizer {
public:
    virtual ~FileRecognizer() = default;
    // `path` is Windows-1252 and names an existing file. `colourSample`: the file is a colour
    // sample picture that "Paste as File" just wrote.
    virtual FileGuess file2itemText(const std::string& /*path*/, bool /*colourSample*/) {
        return {};
    }
};

}  // namespace quib
