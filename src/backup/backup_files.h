#pragma once
// The file work under a backup: walking a tree without following links, and copying or
// moving one entry so that no cut-off file ever stands under a real name. Paths are the
// operating system's own bytes: a name that Windows-1252 cannot spell must still be copied.
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quib {

struct ScannedFile {
    std::string folder;  // relative to the scanned base, "" for the base itself
    std::string name;
    int64_t time = 0;  // modification time, 100 ns units since 1970, UTC
    int64_t size = 0;
    int state = 0;  // set by the classification
};

struct TreeScan {
    std::vector<std::string> folders;   // relative, the base ("") first, breadth first
    std::vector<ScannedFile> files;     // plain files and symbolic links (never followed)
    std::vector<std::string> specials;  // pipes, sockets, devices: relative paths
    std::string unreadable;             // the first folder that could not be listed
    std::string link;  // a folder that became a link (or no folder) before it was entered
};

// The open folder `base` and every folder below it, breadth first; hidden entries included.
// No link is followed: each folder is opened from its parent. A folder that is `skip` (same
// device and inode; the backup root inside its own source) is not entered. Stops at the
// first unreadable folder or link.
TreeScan scanTree(int base, const struct stat* skip);

// `folder` + "/" + `rel`, or `folder` alone for an empty `rel`.
std::string joinPath(const std::string& folder, const std::string& rel);

enum class CopyResult { Ok, SourceUnreadable, TargetFailed };

// Copies the plain file (bytes, permission bits, modification time) or symbolic link (as a
// link) `name` of the open folder `fromDir` to `toName` in the open folder `toDir` through a
// temporary name there, renamed only when complete. `replace`: an older copy at `toName` is
// replaced; otherwise nothing that stands there is. A link at `toName` is replaced as a
// link, never written through.
CopyResult copyEntry(int fromDir, const std::string& name, int toDir, const std::string& toName,
                     bool replace);

// Moves `name` of the open folder `fromDir` into the open folder `toDir` under its own name,
// or under "name (2).ext", "name (3).ext" ... when that is taken; never replaces anything.
// The name it now has in `movedTo`.
bool moveAside(int fromDir, const std::string& name, int toDir, std::string& movedTo);

}  // namespace quib
