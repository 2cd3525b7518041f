#pragma once
// Image window collections (".imw.txt"): for each window two CR LF lines, the picture's full
// path and "top left width height", each number padded with "0" to four digits
// ("0012 0034 0640 0480"). The text is outside input: the reader keeps to what it was given
// and never runs or opens a path; the caller only shows them.
#include <string>
#include <vector>

#include "images/window_geometry.h"

namespace quib {

struct CollectionEntry {
    std::string path;  // Windows-1252, as written
    Bounds bounds;
    bool operator==(const CollectionEntry&) const = default;
};

std::string collectionText(const std::vector<CollectionEntry>& entries);

// The entries of a collection text; an odd last line is left out. The numbers come from the
// character columns 1-4, 6-9, 11-14 and 16-19; a line that does not fit those columns (a
// negative or five-digit number) is read as numbers separated by blanks, so such positions
// come back as written. Missing numbers read as 0.
std::vector<CollectionEntry> readCollectionText(const std::string& text);

// The name a collection is saved under: a name without ".imw." gets its extension replaced by
// ".imw.txt" ("trip" -> "trip.imw.txt"); "trip.imw.old" stays.
std::string collectionFileName(const std::string& chosen);

// The folder of an image show saved from the collection `listPath`: the file name without its
// ".imw.txt", with "_60p" when the pictures are 60 % high.
std::string imageShowFolderName(const std::string& listPath, bool atTop60);

}  // namespace quib
