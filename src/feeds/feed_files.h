#pragma once
// Folder and file steps the feed channel commands share (feed_channels.h). Paths are the
// program's Windows-1252 paths; failures are quiet, the caller tells the user.
#include <string>

namespace quib {

// Makes `folder` with its parents when missing; true when it exists afterwards.
bool makeFeedFolder(const std::string& folder);
// Removes a downloaded feed file that brought nothing new; a missing file is no error.
void removeFeedFile(const std::string& path);
// True when the path names an XML feed file (".xml" in any case).
bool isXmlFeedPath(const std::string& path);

}  // namespace quib
