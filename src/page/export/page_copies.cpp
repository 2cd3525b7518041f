/*
 * Chooses the file name under which an export copies each source file into a folder, and remembers
 * each choice so a source keeps its name and no two sources share one. nameFor tries candidates
 * built by candidate and skips names this export already gave out. It asks placeAt what already
 * stands on disk under the name, and takes only a free spot or a plain file holding the same
 * bytes.
 */
#include "page/export/page_copies.h"

#include <sys/stat.h>

#include <cerrno>

#include "util/cp1252.h"
#include "util/file_helpers.h"

namespace quib {

namespace {

// Bounds the search, so a folder crowded with "photo-N.png" files ends in an empty name rather
// than an endless loop.
constexpr int kMaxCandidates = 1000;

// Splits at either slash kind, so both "a/b.png" and "a\\b.png" give "b.png".
std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "photo.png", "photo-2.png", "photo-3.png", ...
std::string candidate(const std::string& name, int n) {
    // Trace: ("photo.png", 3) gives "photo-3.png"; ("README", 2) gives "README-2"; a leading dot
    // only, as in (".cfg", 2), gives ".cfg-2".
    if (n == 1) return name;
    const size_t dot = name.rfind('.');
    const std::string suffix = "-" + std::to_string(n);
    if (dot == std::string::npos || dot == 0) return name + suffix;
    return name.substr(0, dot) + suffix + name.substr(dot);
}

enum class Place { Free, SameBytes, Taken };

// What stands at `path`: nothing, a plain file with the source's bytes, or anything else (a
// link, a folder, another file) that must not be replaced.
Place placeAt(const std::string& path, const std::string& source) {
    // lstat does not follow links, so a link under the name counts as Taken. Any error but "no
    // such entry" also counts as Taken.
    struct stat st {};
    if (::lstat(toOsPath(path).c_str(), &st) != 0)
        return errno == ENOENT ? Place::Free : Place::Taken;
    // Comparing sizes first avoids reading both files whenever the lengths already differ.
    if (!S_ISREG(st.st_mode) || st.st_size != fileSizeOf(source)) return Place::Taken;
    std::string there, here;
    if (!readWholeFile(path, there) || !readWholeFile(source, here)) return Place::Taken;
    return there == here ? Place::SameBytes : Place::Taken;
}

}  // namespace

std::string CopyNames::nameFor(const std::string& folder, const std::string& source,
                               bool* needsCopy) {
    *needsCopy = false;
    // A repeat request for a source returns its earlier name, with needsCopy left false.
    const auto known = m_names.find(source);
    if (known != m_names.end()) return known->second;
    const std::string name = baseName(source);
    for (int n = 1; n <= kMaxCandidates; ++n) {
        const std::string tried = candidate(name, n);
        if (m_taken.count(tried)) continue;
        const Place place = placeAt(folder + "/" + tried, source);
        if (place == Place::Taken) continue;
        *needsCopy = place == Place::Free;
        m_taken.insert(tried);
        m_names.emplace(source, tried);
        return tried;
    }
    // Every candidate was taken, so the caller gets an empty name.
    return {};
}

}  // namespace quib
