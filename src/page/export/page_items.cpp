/*
 * Reads the store for the page export. item fetches one row and, when it has one, its text.
 * children drops non-positive indices and reads the whole child list in one readLevel call,
 * skipping rows not found. originOf picks the lowest-numbered non-link item that shares a link's
 * text. The free functions are plain substring, prefix and suffix tests and extension checks on
 * file paths.
 */
#include "page/export/page_items.h"

#include <algorithm>
#include <cstring>

#include "store/store.h"

namespace quib {

bool PageItems::item(int ix, PageItem& out) {
    // Zero or negative never names a row, so the store is not asked.
    if (ix <= 0) return false;
    std::optional<ItemRow> row = m_store.readItemRow(ix);
    if (!row) return false;
    out.ix = row->ix;
    out.tx = row->tx;
    out.sx = row->sx;
    out.hasChildren = row->hasChildren;
    // An sx of zero or less means the item has no text, and text stays empty.
    out.text = row->sx > 0 ? m_store.sx_sx2string(row->sx) : std::string();
    return true;
}

std::vector<PageItem> PageItems::children(const PageItem& parent) {
    std::vector<PageItem> kids;
    if (!parent.hasChildren) return kids;
    std::optional<std::vector<int32_t>> ixs = m_store.childrenOf(parent.ix);
    // A parent flagged hasChildren whose list cannot be read, or is empty, gives no children
    // rather than an error.
    if (!ixs || ixs->empty()) return kids;
    std::vector<int32_t> wanted;
    wanted.reserve(ixs->size());
    for (int32_t ix : *ixs)
        if (ix > 0) wanted.push_back(ix);
    std::vector<Store::LevelItem> level;
    if (!m_store.readLevel(parent.ix, wanted, level)) return kids;
    kids.reserve(level.size());
    for (Store::LevelItem& row : level) {
        if (!row.found) continue;
        PageItem kid;
        kid.ix = row.ix;
        kid.tx = row.tx;
        kid.sx = row.sx;
        kid.hasChildren = row.hasChildren;
        kid.text = std::move(row.text);
        kids.push_back(std::move(kid));
    }
    return kids;
}

bool PageItems::originOf(const PageItem& link, PageItem& out) {
    if (link.sx <= 0) return false;
    // sx_sx2ixe fills the store's ixe list with every item using this text. Sorting makes the pick
    // repeatable. For example, link 4 with users {9, 4, 7} tries 7 first, then 9.
    m_store.sx_sx2ixe(link.sx);
    std::vector<int32_t> users = m_store.ixeList().values();
    std::sort(users.begin(), users.end());
    for (int32_t ix : users) {
        if (ix == link.ix) continue;
        // A user that cannot be read, or is itself a link, is passed over, and the next is tried.
        if (item(ix, out) && !out.isLink()) return true;
    }
    return false;
}

bool containsText(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

bool startsWithText(const std::string& text, const char* part) {
    return text.compare(0, std::strlen(part), part) == 0;
}

bool startsWithText(const std::string& text, const std::string& part) {
    return text.size() >= part.size() && text.compare(0, part.size(), part) == 0;
}

bool endsWithText(const std::string& text, const std::string& part) {
    return text.size() >= part.size() &&
           text.compare(text.size() - part.size(), part.size(), part) == 0;
}

namespace {

bool hasExtension(const std::string& path, std::initializer_list<const char*> extensions) {
    // Lower-cased once, so ".JPG" matches ".jpg". Only a suffix counts: "a.png.txt" is not an
    // image.
    const std::string lower = lowerAscii(path);
    for (const char* ext : extensions)
        if (endsWithText(lower, ext)) return true;
    return false;
}

}  // namespace

bool isImagePath(const std::string& path) {
    return hasExtension(path, {".jpg", ".jpeg", ".png", ".gif", ".bmp", ".webp", ".svg", ".ico"});
}

bool isAudioVideoPath(const std::string& path) {
    return hasExtension(path, {".mp3", ".wav", ".mid",  ".wma", ".ogg",  ".ra",  ".flac",
                               ".fla", ".aac", ".ac3",  ".avi", ".mp4",  ".flv", ".swf",
                               ".wmv", ".mpg", ".mpeg", ".ts",  ".mp4v", ".m4v", ".webm"});
}

}  // namespace quib
