/*
 * Splits item paths into folder, name and extension, sorts extensions into the sets that pick a
 * viewer, and finds the drive a path lies on. Both "/" and "\" count as delimiters, so Linux paths
 * and Windows paths with a drive letter split alike. pathDrive keeps a drive letter as it stands;
 * for an absolute Linux path it takes the deepest entry of a mount list, usually the one
 * systemMountPoints reads, or a removable-media folder when that is deeper. replaceDrive swaps
 * that drive for another.
 */
#include "files/file_paths.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>

#include "util/cp1252.h"
#include "util/text_checks.h"

namespace quib {

namespace {

size_t lastDelimiter(const std::string& path) {
    return path.find_last_of("/\\");
}

// Only an ASCII letter followed by ':' counts, so "C:x" has a drive and "1:\x" does not.
bool hasDriveLetter(const std::string& path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z'));
}

template <size_t N>
bool inSet(const std::string& ext, const std::array<std::string_view, N>& set) {
    // The extension is lowercased first, so ".JPG" matches the lowercase ".jpg" in a set.
    const std::string lower = lowerAscii(ext);
    return std::find(set.begin(), set.end(), lower) != set.end();
}

// "/a/b" lies in "/a" and in "/", not in "/ab".
bool liesIn(const std::string& path, const std::string& folder) {
    // The root holds every absolute path; any other folder must be a prefix that ends at a '/' of
    // the path.
    if (folder == "/") return !path.empty() && path[0] == '/';
    return path.size() >= folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

// "/media/u/stick/x" gives "/media/u/stick": the first `depth` folders after the root.
std::string leadingFolders(const std::string& path, int depth) {
    size_t at = 0;
    for (int i = 0; i < depth; ++i) {
        // Each step finds the next '/': for "/media/u/stick/x" at depth 3 the slashes sit at 6, 8
        // and 14, giving "/media/u/stick". A path ending exactly at the last wanted folder is
        // returned whole; one ending higher, such as "/media/u", gives empty.
        at = path.find('/', at + 1);
        if (at == std::string::npos) return i == depth - 1 ? path : std::string();
    }
    return path.substr(0, at);
}

// The depth counts folders after the root: /run/media/<user>/<name> is 4, /media/<user>/<name> is
// 3, and /mnt/<name> is 2.
std::string removableDrive(const std::string& path) {
    if (liesIn(path, "/run/media")) return leadingFolders(path, 4);
    if (liesIn(path, "/media")) return leadingFolders(path, 3);
    if (liesIn(path, "/mnt")) return leadingFolders(path, 2);
    return {};
}

// Mount tables escape blanks, tabs, line breaks and backslashes as octal.
std::string unescapeMount(const std::string& field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // A backslash followed by three octal digits becomes the byte they give in base 8, so
        // "\040" becomes a blank; any other backslash is kept.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (std::all_of(digits.begin(), digits.end(),
                            [](char c) { return c >= '0' && c <= '7'; })) {
                out += static_cast<char>(std::stoi(digits, nullptr, 8));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

}  // namespace

std::string lowerExtension(const std::string& path) {
    const size_t delimiter = lastDelimiter(path);
    const size_t dot = path.rfind('.');
    // A dot counts only after the last delimiter: "/a.b/c" has no extension, and "x.TXT" gives
    // ".txt".
    if (dot == std::string::npos || (delimiter != std::string::npos && dot < delimiter)) return {};
    return lowerAscii(path.substr(dot));
}

std::string folderPart(const std::string& path) {
    const size_t delimiter = lastDelimiter(path);
    if (delimiter == std::string::npos) return {};
    if (delimiter == 0) return "/";
    return path.substr(0, delimiter);
}

std::string fileNamePart(const std::string& path) {
    const size_t delimiter = lastDelimiter(path);
    return delimiter == std::string::npos ? path : path.substr(delimiter + 1);
}

char pathDelimiter(const std::string& path) {
    return hasDriveLetter(path) ? '\\' : '/';
}

bool isAudioForFocus(const std::string& ext) {
    static constexpr std::array<std::string_view, 10> set = {
        ".mp3", ".wav", ".mid", ".wma", ".ogg", ".ra", ".flac", ".fla", ".aac", ".ac3"};
    return inSet(ext, set);
}

bool isPlayableMedia(const std::string& ext) {
    static constexpr std::array<std::string_view, 22> set = {
        ".wav", ".mp3", ".m3u", ".wma",  ".ogg", ".ra",  ".flac", ".fla", ".mid",  ".aac",  ".ac3",
        ".avi", ".mp4", ".m4v", ".mp4v", ".flv", ".swf", ".wmv",  ".mpg", ".mpeg", ".webm", ".ts"};
    return inSet(ext, set);
}

bool isPanelPicture(const std::string& ext) {
    static constexpr std::array<std::string_view, 4> set = {".bmp", ".jpg", ".jpeg", ".png"};
    return inSet(ext, set);
}

bool isPanelText(const std::string& ext, bool txtView) {
    static constexpr std::array<std::string_view, 8> set = {".txt", ".log", ".ini", ".msg",
                                                            ".eml", ".css", ".rc",  ".js"};
    static constexpr std::array<std::string_view, 4> viewFirst = {".m3u", ".xml", ".htm", ".html"};
    return inSet(ext, set) || (txtView && inSet(ext, viewFirst));
}

std::string pathDrive(const std::string& path, const std::vector<std::string>& mountPoints) {
    if (hasDriveLetter(path)) return path.substr(0, 2);
    if (path.empty() || path[0] != '/') return {};
    std::string best;
    for (const std::string& mount : mountPoints)
        if (liesIn(path, mount) && mount.size() > best.size()) best = mount;
    // With mounts {"/", "/home"} and "/media/u/stick/x", "/" holds the path, but the removable
    // folder "/media/u/stick" is longer and wins.
    const std::string removable = removableDrive(path);
    if (removable.size() > best.size()) best = removable;
    return best;
}

std::string replaceDrive(const std::string& path, const std::string& drive,
                         const std::vector<std::string>& mountPoints) {
    const std::string own = pathDrive(path, mountPoints);
    if (own.empty() || drive.empty()) return {};
    // A drive letter is just the first two characters: "C:\a" onto "D:" gives "D:\a".
    if (hasDriveLetter(path)) return drive + path.substr(2);
    // With "/" as its own drive the path is kept whole, leading '/' included: "/a.txt" onto
    // "/mnt/x" gives "/mnt/x/a.txt". "/media/u/old/a.txt" onto "/media/u/new" gives
    // "/media/u/new/a.txt".
    std::string rest = path.substr(own == "/" ? 0 : own.size());
    // Onto the root, the tail already starts with '/'; a path that was exactly its drive becomes
    // "/".
    if (drive == "/") return rest.empty() ? "/" : rest;
    return drive + rest;
}

std::vector<std::string> systemMountPoints() {
    std::vector<std::string> out;
    std::ifstream table("/proc/self/mounts");
    std::string line;
    // The mount point is the second blank-separated field of each line. A line without a blank is
    // skipped, and a missing second blank takes the rest of the line. An unreadable table gives an
    // empty list.
    while (std::getline(table, line)) {
        const size_t first = line.find(' ');
        if (first == std::string::npos) continue;
        const size_t second = line.find(' ', first + 1);
        out.push_back(fromOsPath(unescapeMount(line.substr(first + 1, second - first - 1))));
    }
    return out;
}

}  // namespace quib
