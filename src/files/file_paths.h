#pragma once
// Path pieces of file items: the anchor a page path may carry, the extension sets that decide
// where a file is shown, and the "drive" of a path. Paths are Windows-1252, as items hold
// them; a path may be a Linux path or a Windows path with a drive letter.
#include <string>
#include <vector>

#include "util/file_helpers.h"  // withoutAnchor

namespace quib {

// The lowercased extension with its dot (".txt"); empty when the file name has none.
std::string lowerExtension(const std::string& path);
// The folder part without its last delimiter ("/a/b.txt" gives "/a"); empty when none.
std::string folderPart(const std::string& path);
// The part after the last delimiter ("/" or "\").
std::string fileNamePart(const std::string& path);
// The delimiter a path uses: "\" for a path with a drive letter, else "/".
char pathDelimiter(const std::string& path);

bool isAudioForFocus(const std::string& ext);  // focus decisions after a start
bool isPlayableMedia(const std::string& ext);  // media children: audio and video
bool isPanelPicture(const std::string& ext);   // the picture panel
// The text panel's extensions; `txtView` adds .m3u, .xml, .htm and .html.
bool isPanelText(const std::string& ext, bool txtView);

// The drive of a path: "C:" for a path with a drive letter; else the deepest of
// `mountPoints` the path lies in. A path under the usual mount roots of removable media
// (/media/<user>/<name>, /run/media/<user>/<name>, /mnt/<name>) has that folder as its drive
// even while nothing is mounted there. Empty when none applies.
std::string pathDrive(const std::string& path, const std::vector<std::string>& mountPoints);
// `path` with its drive replaced by `drive`; empty when `path` has no drive.
std::string replaceDrive(const std::string& path, const std::string& drive,
                         const std::vector<std::string>& mountPoints);
// The mount points of this system (Windows-1252), from the kernel's mount table.
std::vector<std::string> systemMountPoints();

}  // namespace quib
