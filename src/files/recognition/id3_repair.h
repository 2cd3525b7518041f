#pragma once
// Repair of damaged ID3v2 tags before the tag library reads them.
#include <string>

namespace quib {

// `tag` (the header and the whole tag, as read from the start of a file) without its empty
// frames and frames with invalid names, so that a reader stopping at the first bad frame keeps
// the frames after it. Empty when the tag has no such frame or is no ID3v2 tag: read the file
// as it is then.
std::string id3v2WithoutBadFrames(const std::string& tag);

}  // namespace quib
