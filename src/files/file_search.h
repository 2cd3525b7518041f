#pragma once
// The search for a missing file: the folders under the chosen ones are walked for files of
// the same name. The walk keeps its own list of folders to visit (no recursion), never
// follows a symbolic link, and asks `cancelled` between folders so a window stays usable.
#include <functional>
#include <string>
#include <vector>

namespace quib {

struct FileSearchResult {
    std::vector<std::string> hits;  // full paths, Windows-1252, in the order found
    bool cancelled = false;
    bool limited = false;  // stopped at the hit limit
    int foldersVisited = 0;
};

// Files named `name` (letter case ignored) in `roots` and every folder below them. Stops
// after `maxHits` hits, or when `cancelled` returns true (asked before each folder with the
// number of folders visited so far).
FileSearchResult searchFiles(const std::string& name, const std::vector<std::string>& roots,
                             const std::function<bool(int)>& cancelled, size_t maxHits = 500);

// The name the search looks for: the file name of the path, or for a path ending in a
// folder delimiter its last folder name.
std::string searchNameOf(const std::string& path);

}  // namespace quib
