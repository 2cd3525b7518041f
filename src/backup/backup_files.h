#pragma once
// The file work under a backup: walking a tree without following links, and copying or
// moving one entry so that no cut-off file ever stands under a real name. Paths are the
// operating system's own bytes: a name that Windows-1252 cannot spell must still be copied.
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
};

// The base and every folder below it, breadth first; hidden entries included. A missing
// base gives an empty scan. A folder equal to `skipOsFolder` is not entered (the backup root
// inside its own source). Stops at the first unreadable folder.
TreeScan scanTree(const std::string& osBase, const std::string& skipOsFolder);

// `folder` + "/" + `rel`, or `folder` alone for an empty `rel`.
std::string joinPath(const std::string& folder, const std::string& rel);

enum class CopyResult { Ok, SourceUnreadable, TargetFailed };

// Copies a plain file (bytes, permission bits, modification time) or a symbolic link (as a
// link) to `osTarget` through a temporary name in the target's folder, renamed only when
// complete. `replace`: an older copy at `osTarget` is replaced; otherwise nothing that
// stands there is.
CopyResult copyEntry(const std::string& osSource, const std::string& osTarget, bool replace);

// Moves `osSource` into `osFolder` (created when missing) under its own name, or under
// "name (2).ext", "name (3).ext" ... when that is taken; never replaces anything. The path
// it now has in `movedTo`.
bool moveAside(const std::string& osSource, const std::string& osFolder, std::string& movedTo);

// Creates a folder with its missing parents; true when it exists afterwards.
bool makeFolders(const std::string& osFolder);

}  // namespace quib
