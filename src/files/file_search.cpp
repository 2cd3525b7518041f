/*
 * Walks folder trees depth-first for regular files of one name, comparing case-insensitively in
 * Windows-1252. Folders wait on a stack of OS paths. Each one popped is checked with lstat,
 * skipped when its device and inode were seen, read, and its subfolders pushed so they come off in
 * name order. The walk ends when the stack empties, the callback cancels, or the hit limit is
 * reached.
 */
#include "files/file_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>

#include "util/cp1252.h"

namespace quib {

namespace {

// ASCII capitals, and the bytes 0xC0 to 0xDE except 0xD7, are lowered; every other byte stays as
// it is.
std::string lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        else if (static_cast<unsigned char>(c) >= 0xC0 && static_cast<unsigned char>(c) <= 0xDE &&
                 static_cast<unsigned char>(c) != 0xD7)
            c = static_cast<char>(c + 0x20);
    return text;
}

}  // namespace

std::string searchNameOf(const std::string& path) {
    std::string trimmed = path;
    // Trailing delimiters go, but never the last character: "/a/b/" gives "b", and "/" gives
    // empty.
    while (trimmed.size() > 1 && (trimmed.back() == '/' || trimmed.back() == '\\'))
        trimmed.pop_back();
    const size_t delimiter = trimmed.find_last_of("/\\");
    return delimiter == std::string::npos ? trimmed : trimmed.substr(delimiter + 1);
}

FileSearchResult searchFiles(const std::string& name, const std::vector<std::string>& roots,
                             const std::function<bool(int)>& cancelled, size_t maxHits) {
    FileSearchResult result;
    const std::string wanted = lowered(name);
    std::vector<std::string> pending;  // OS paths
    // Pushed in reverse, so the first root is walked first.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) pending.push_back(toOsPath(*it));
    // A folder reached twice (nested roots, bind mounts) is walked once.
    std::set<std::pair<dev_t, ino_t>> seen;
    while (!pending.empty()) {
        if (cancelled && cancelled(result.foldersVisited)) {
            result.cancelled = true;
            break;
        }
        const std::string folder = pending.back();
        pending.pop_back();
        struct stat st {};
        // lstat does not follow links, so a link to a folder is never entered; vanished or
        // unreadable entries are skipped.
        if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
        if (!seen.insert({st.st_dev, st.st_ino}).second) continue;
        DIR* dir = opendir(folder.c_str());
        if (!dir) continue;
        ++result.foldersVisited;
        std::vector<std::string> below;
        while (dirent* entry = readdir(dir)) {
            const std::string entryName = entry->d_name;
            if (entryName == "." || entryName == "..") continue;
            const std::string full = folder == "/" ? "/" + entryName : folder + "/" + entryName;
            unsigned char kind = entry->d_type;
            // Without d_type the entry is lstat'ed; anything that is neither a folder nor a
            // regular file is treated as a link and ignored.
            if (kind == DT_UNKNOWN) {
                struct stat es {};
                if (lstat(full.c_str(), &es) != 0) continue;
                kind = S_ISDIR(es.st_mode) ? DT_DIR : S_ISREG(es.st_mode) ? DT_REG : DT_LNK;
            }
            if (kind == DT_DIR) {
                below.push_back(full);
            } else if (kind == DT_REG && lowered(fromOsPath(entryName)) == wanted) {
                result.hits.push_back(fromOsPath(full));
                // At the limit, reading this folder stops, and below it the whole walk stops.
                if (result.hits.size() >= maxHits) {
                    result.limited = true;
                    break;
                }
            }
        }
        closedir(dir);
        if (result.limited) break;
        // Visited in name order, as a user reads a folder.
        std::sort(below.rbegin(), below.rend());
        for (std::string& sub : below) pending.push_back(std::move(sub));
    }
    return result;
}

}  // namespace quib
