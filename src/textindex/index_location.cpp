/*
 * Places each store's side index in the user's cache folder, named by a 64-bit hash of the store's
 * resolved path written as 16 hex digits. It also creates that folder with owner-only rights and
 * removes an index together with SQLite's companion files.
 */
#include "textindex/index_location.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace quib {

namespace {

// Resolves links and relative parts, so one store reached by different paths gets one index. When
// resolution fails, the path is hashed as given.
std::string realPathOf(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// Each byte is xored in, then the hash is multiplied, wrapping modulo 2^64.
uint64_t fnv1a(const std::string& bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

std::string sideIndexFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // Only absolute values are used; a relative one is passed over.
    if (cache && cache[0] == '/') return std::string(cache) + "/quib";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.cache/quib";
    return {};
}

std::string sideIndexPath(const std::string& storeOsPath) {
    const std::string folder = sideIndexFolder();
    if (folder.empty()) return {};
    char name[40];
    // Zero-padded to 16 hex digits. The slash, 16 digits, ".search-index" and the terminator take
    // 31 of the 40 bytes.
    std::snprintf(name, sizeof name, "/%016llx.search-index",
                  static_cast<unsigned long long>(fnv1a(realPathOf(storeOsPath))));
    return folder + name;
}

bool makeSideIndexFolder() {
    const std::string folder = sideIndexFolder();
    if (folder.empty()) return false;
    // mkdir makes one level, so the parent is tried first. A failure there shows in the second
    // call.
    const std::string parent = folder.substr(0, folder.rfind('/'));
    ::mkdir(parent.c_str(), 0700);
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

bool removeSideIndex(const std::string& indexOsPath) {
    bool removed = true;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const std::string file = indexOsPath + suffix;
        // A missing file counts as removed. The -wal, -shm and -journal files are SQLite's
        // companions of the index.
        if (::unlink(file.c_str()) != 0 && errno != ENOENT) removed = false;
    }
    return removed;
}

}  // namespace quib
