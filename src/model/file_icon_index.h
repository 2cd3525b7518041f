#pragma once
// The icon of a file item (type 83): the desktop's icon for the file's kind, added to the
// program's image lists once per kind and remembered.
#include <map>
#include <string>

namespace quib {

// The desktop's file icons. The Qt layer implements it over its icon provider and its two
// image lists (normal and high-dpi); headless runs have none and pass no source.
class FileIconSource {
public:
    virtual ~FileIconSource() = default;
    // Adds the small icon shown for files with `extension` (".pdf", lower case) without
    // touching the disk; gives its new image index, or -1 when the desktop has none.
    virtual int addExtensionIcon(const std::string& extension) = 0;
    // The same for the icon that one file carries itself (programs, icon files).
    virtual int addFileIcon(const std::string& path) = 0;
};

// The extension of a path (".pdf#page=2" gives ".pdf"), lower case; empty when none.
std::string fileIconExtension(const std::string& path);

// Image indexes of file icons by kind. One per open main window; cleared with its image
// lists. `source` may be null and must outlive the object.
class FileIconIndex {
public:
    explicit FileIconIndex(FileIconSource* source) : m_source(source) {}
    FileIconIndex(const FileIconIndex&) = delete;
    FileIconIndex& operator=(const FileIconIndex&) = delete;

    // The image index for the item text `path`: a desktop icon, 126 for a shortcut file,
    // 125 for a folder (an existing one, or a path without extension), or -1 when the item
    // keeps the plain file icon (its type id).
    int fileIconIndex(const std::string& path);

    void clear() { m_cache.clear(); }
    size_t cachedCount() const { return m_cache.size(); }

private:
    int fallbackIndex(const std::string& path, const std::string& extension) const;

    FileIconSource* m_source;
    std::map<std::string, int> m_cache;  // extension, or whole path for .exe and .ico
};

}  // namespace quib
