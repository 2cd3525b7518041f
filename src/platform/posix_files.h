#pragma once
// The file operations a Linux shell offers a program, done with POSIX calls so that the Qt
// program and the headless platform behave alike: a move that never replaces what stands at
// the target and crosses file systems by copying, symbolic links, the freedesktop trash and
// the silent removal of a folder. Paths are Windows-1252, as the core holds them. Every call
// returns false on failure and then leaves the source where it was.
#include <string>

#include "util/date_time.h"

namespace quib {

// Faults a test asks for, so that the rarer paths run on an ordinary temp folder.
struct FileFaults {
    // The rename step fails with this errno (EXDEV: as if the target were on another disk).
    int renameErrno = 0;
    // A cross-device copy stops after half of the bytes, as on a full disk.
    bool copyStopsHalfway = false;
    // The file system does not know the no-replace flag of rename.
    bool noReplaceFlag = false;
};

// Moves a file, a folder or a symbolic link (the link itself, never what it points to).
// Refuses when anything, even a dangling link, stands at `target`. Across file systems a
// regular file or a link is copied beside the target, its size checked, put in place and only
// then the source removed; a failed copy leaves no partial file behind.
bool movePath(const std::string& source, const std::string& target,
              const FileFaults* faults = nullptr);

// A symbolic link at `linkPath` pointing to `target`; refuses when `linkPath` is taken.
bool makeSymbolicLink(const std::string& target, const std::string& linkPath);

// Moves `path` into the freedesktop trash below `dataHome` ($XDG_DATA_HOME): the entry goes to
// Trash/files under a free name, its origin and time to Trash/info/<name>.trashinfo, so that
// the desktop's trash can put it back. `deletionDate` is "YYYY-MM-DDThh:mm:ss".
bool moveToFreedesktopTrash(const std::string& path, const std::string& dataHome,
                            const std::string& deletionDate, const FileFaults* faults = nullptr);

// The deletion date of a trash entry: "YYYY-MM-DDThh:mm:ss".
std::string trashDate(const DateTime& moment);

// Removes a folder with everything in it, without the trash; links inside are removed, not
// followed. False when something stays.
bool removeFolderTree(const std::string& path);

// What lstat says of a path: nothing there, a folder, a plain file, a symbolic link, or
// something else (device, pipe, socket).
enum class PathKind { Missing, Folder, File, Link, Other };
PathKind pathKind(const std::string& path);

}  // namespace quib
