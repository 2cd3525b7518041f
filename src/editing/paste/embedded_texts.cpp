#include "editing/paste/embedded_texts.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <unordered_map>

#include "editing/paste/paste_lines.h"
#include "model/type_ids.h"
#include "platform/ui.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"
#include "util/text_checks.h"

namespace quib {

namespace {

struct Marker {
    size_t pathStart = 0;  // where "x:\itfhtmltxt\" begins in the line
    std::string rest;      // the path after it
};

std::string trimmedRight(const std::string& line) {
    size_t end = line.size();
    while (end > 0 && static_cast<unsigned char>(line[end - 1]) <= ' ') --end;
    return line.substr(0, end);
}

std::optional<Marker> markerOf(const std::string& line) {
    size_t pos = line.find_first_not_of('\t');
    if (pos == std::string::npos) return std::nullopt;
    if (line[pos] == txLinkMark) ++pos;
    if (line.compare(pos, 2, "# ") != 0) return std::nullopt;
    pos = line.find_first_not_of(' ', pos + 2);
    const std::string start = kEmbeddedPathStart;
    if (pos == std::string::npos ||
        !startsWithIgnoreCase(std::string_view(line).substr(pos), start))
        return std::nullopt;
    return Marker{pos, trimmedRight(line.substr(pos + start.size()))};
}

// The parts of "folder\file"; none when a part could climb out of the target folder.
std::optional<std::vector<std::string>> safeParts(const std::string& rest) {
    std::vector<std::string> parts;
    size_t begin = 0;
    while (true) {
        size_t end = rest.find('\\', begin);
        std::string part = rest.substr(begin, end == std::string::npos ? end : end - begin);
        if (part.empty() || part == "." || part == ".." ||
            part.find_first_of(std::string("/\0", 2)) != std::string::npos)
            return std::nullopt;
        parts.push_back(part);
        if (end == std::string::npos) break;
        begin = end + 1;
    }
    return parts;
}

// Makes each folder of the path below the download directory, refusing any that is a
// symbolic link or not a folder: a pasted text must not write outside the download folder.
bool makeRealFolders(const std::string& downloadDir, const std::vector<std::string>& folders) {
    std::string path = toOsPath(downloadDir);
    for (const std::string& part : folders) {
        path += "/" + toOsPath(part);
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno != ENOENT || ::mkdir(path.c_str(), 0755) != 0) return false;
            if (::lstat(path.c_str(), &st) != 0) return false;
        }
        if (!S_ISDIR(st.st_mode)) return false;  // a link, a file, a device
    }
    return true;
}

bool sameBytes(const std::string& path, const std::string& bytes) {
    std::string old;
    return readWholeFile(path, old) && old == bytes;
}

// A file the user already has is never replaced: the block goes under a new name ("name
// (2).txt"), unless the file holds the very same bytes.
std::string freeNameFor(const std::string& path, const std::string& bytes) {
    struct stat st {};
    if (::lstat(toOsPath(path).c_str(), &st) != 0) return path;
    if (S_ISREG(st.st_mode) && sameBytes(path, bytes)) return path;
    const size_t slash = path.rfind('/');
    const size_t dot = path.find('.', slash + 1);
    const std::string stem = dot == std::string::npos ? path : path.substr(0, dot);
    const std::string extension = dot == std::string::npos ? "" : path.substr(dot);
    for (int n = 2; n < 1000; ++n) {
        std::string candidate = stem + " (" + std::to_string(n) + ")" + extension;
        if (::lstat(toOsPath(candidate).c_str(), &st) != 0) return candidate;
        if (S_ISREG(st.st_mode) && sameBytes(candidate, bytes)) return candidate;
    }
    return {};
}

// Writes the block; the path of the written file, or empty after the message.
std::string writeBlock(const std::string& rest, const std::vector<std::string>& block,
                       const std::string& downloadDir, Ui& ui) {
    std::string folder = downloadDir + "/quib-html-txt";
    std::optional<std::vector<std::string>> parts = safeParts(rest);
    if (!parts) {
        ui.message("cant create file path = " + folder + "/" + rest);
        return {};
    }
    std::vector<std::string> folders{"quib-html-txt"};
    for (size_t i = 0; i + 1 < parts->size(); ++i) {
        folder += "/" + (*parts)[i];
        folders.push_back((*parts)[i]);
    }
    if (!makeRealFolders(downloadDir, folders)) {
        ui.message("cant create file path = " + folder);
        return {};
    }
    const std::string bytes = joinCrLf(block) + "\r\n";
    const std::string path = freeNameFor(folder + "/" + parts->back(), bytes);
    if (path.empty() || (!sameBytes(path, bytes) && !writeFileAtomically(path, bytes))) {
        ui.message("cant create file path = " + folder + "/" + parts->back());
        return {};
    }
    return path;
}

}  // namespace

EmbeddedTexts extractEmbeddedTexts(const std::vector<std::string>& lines,
                                   const std::string& downloadDir, Ui& ui) {
    EmbeddedTexts out;
    const bool canWrite = !downloadDir.empty() && folderExists(downloadDir);
    // Where each marker line occurs, so that finding the closing line stays cheap however
    // many markers a hostile text holds.
    std::unordered_map<std::string, std::vector<size_t>> markers;
    if (canWrite)
        for (size_t i = 0; i < lines.size(); ++i)
            if (markerOf(lines[i])) markers[trimmedRight(lines[i])].push_back(i);

    out.lines.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        std::optional<Marker> marker = canWrite ? markerOf(lines[i]) : std::nullopt;
        if (!marker) {
            out.lines.push_back(lines[i]);
            continue;
        }
        const std::vector<size_t>& at = markers[trimmedRight(lines[i])];
        auto next = std::upper_bound(at.begin(), at.end(), i);
        if (next == at.end()) {
            ++out.unclosed;
            out.lines.push_back(lines[i]);
            continue;
        }
        const size_t close = *next;
        std::vector<std::string> block(lines.begin() + static_cast<long>(i) + 1,
                                       lines.begin() + static_cast<long>(close));
        const std::string path = writeBlock(marker->rest, block, downloadDir, ui);
        if (path.empty()) {
            out.lines.insert(out.lines.end(), lines.begin() + static_cast<long>(i),
                             lines.begin() + static_cast<long>(close) + 1);
        } else {
            out.lines.push_back(lines[i].substr(0, marker->pathStart) + path);
            ++out.written;
        }
        i = close;
    }
    return out;
}

}  // namespace quib
