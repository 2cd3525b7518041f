/*
 * Maps an item's path to an image index. A lower-cased extension, or the whole path for programs
 * and icon files, keys a cache filled from the FileIconSource. Paths that get no icon fall back to
 * the shortcut, folder or plain file cases.
 */
#include "model/file_icon_index.h"

#include "model/type_ids.h"
#include "util/file_helpers.h"
#include "util/text_checks.h"

namespace quib {

std::string fileIconExtension(const std::string& path) {
    // Searching for '.' and '/' together skips a dot inside a folder name: for "a.d/readme" the
    // last hit is '/', so there is no extension.
    const size_t dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.') return {};
    std::string extension = path.substr(dot);
    const size_t anchor = extension.find('#');
    if (anchor != std::string::npos) extension.erase(anchor);
    return lowerAscii(extension);
}

int FileIconIndex::fileIconIndex(const std::string& path) {
    const std::string extension = fileIconExtension(path);
    // Programs and icon files each carry their own icon, so each gets its own entry.
    const bool ownIcon = extension == ".exe" || extension == ".ico";
    const std::string key = ownIcon ? lowerAscii(path) : extension;
    if (!key.empty()) {
        const auto hit = m_cache.find(key);
        if (hit != m_cache.end()) return hit->second;
        if (m_source) {
            const int index =
                ownIcon ? m_source->addFileIcon(path) : m_source->addExtensionIcon(extension);
            // A failed look-up is not cached, so the source is asked again the next time.
            if (index >= 0) {
                m_cache.emplace(key, index);
                return index;
            }
        }
    }
    return fallbackIndex(path, extension);
}

int FileIconIndex::fallbackIndex(const std::string& path, const std::string& extension) const {
    if (extension == ".lnk") return txUnknownIntFileLink;
    const char first = path.empty() ? '\0' : path[0];
    // A drive path ("C:\...") or an absolute path without extension is taken for a folder.
    const bool pathStart = (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') ||
                           (first >= '0' && first <= '9') || first == '/';
    if (extension.empty() && path.size() > 2 && pathStart) return txUnknownIntFileDir;
    if (folderExists(path)) return txUnknownIntFileDir;
    return -1;
}

}  // namespace quib
