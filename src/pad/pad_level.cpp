// Setting a level: the entries, their flags and targets, and the link-to-origin rule.
#include "pad/pad_level.h"

#include "files/file_paths.h"
#include "files/recognition/item_files.h"
#include "platform/ui.h"
#include "store/store.h"
#include "tree/origins.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"

namespace quib {

namespace {

// Only an empty text or exactly one blank counts as blank; two blanks or a tab make an entry count
// as non-blank.
bool isBlankText(const std::string& text) {
    return text.empty() || text == " ";
}

// An ".m3u" extension is never a video, even though it counts as playable media.
bool isVideoPath(const std::string& path) {
    const std::string ext = lowerExtension(path);
    return isPlayableMedia(ext) && !isAudioForFocus(ext) && ext != ".m3u";
}

bool playsFirstFile(int type) {
    return type == 58 || type == 59 || type == 132 || type == 133;
}

bool opensFirstFile(int type) {
    return type == 56 || type == 127;
}

}  // namespace

// When every entry is blank, the first entry is chosen anyway. For example, texts {" ", "", "a"}
// give 2, while {" ", ""} give 0. Only an empty list gives -1.
int firstNonBlankEntry(const std::vector<PadEntry>& entries) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (!isBlankText(entries[i].text)) return static_cast<int>(i);
    return entries.empty() ? -1 : 0;
}

bool PadLevelBuilder::setLevel(PadLevel& level, TreeNode* node, int index) {
    // A childless link is exchanged for its origin's parent, with the origin's row as the index,
    // so the origin is selected in its own level. The return on failure happens before `level` is
    // touched.
    if (node && node->childCount() == 0 && node->isLink()) {
        TreeNode* origin = stringNonLink2nodeOrigin(m_store, m_loader, node->text());
        if (!origin) {
            m_ui.beep();
            m_ui.message("target not found");
            return false;
        }
        index = origin->row();
        node = origin->parent();
    }
    // A null node, like the top reached from a link, shows the top level.
    if (!node) node = m_loader.tree().invisibleTop();
    // Children are loaded before childCount() is read, so the entry loop sees all of them.
    if (node->hasChildHolder()) m_loader.node_loadChildren(node);
    const bool top = node == m_loader.tree().invisibleTop();
    level.node = node;
    level.ix = top ? 0 : node->data();
    level.type = top ? 0 : node->type();
    level.text = top ? std::string() : node->text();
    level.picture = top ? std::string() : levelPicture(node, level.type);
    level.flags = level.picture.empty() ? 0 : padLevelPicture;
    // The serial rises on every call, including one that ends with no entries.
    level.serial = ++m_serial;
    level.entries.clear();
    level.entries.reserve(static_cast<size_t>(node->childCount()));
    for (int i = 0; i < node->childCount(); ++i) level.entries.push_back(entryOf(node->child(i)));
    const int count = static_cast<int>(level.entries.size());
    // An out-of-range index falls back to the first non-blank entry. For example, index 5 with 3
    // entries does this. An empty level still replaces `level` and returns false, with `selected`
    // at -1.
    level.selected = index >= 0 && index < count ? index : firstNonBlankEntry(level.entries);
    return count > 0;
}

PadEntry PadLevelBuilder::entryOf(TreeNode* child) {
    PadEntry entry;
    entry.text = child->text();
    entry.node = child;
    entry.ix = child->data();
    entry.icon = child->image();
    entry.link = child->isLink();
    if (child->childCount() > 0) entry.flags |= padHasChildren;
    if (entry.link) entry.flags |= padIsLink;
    // A link shares its origin's string by being a link: that alone is no shared leaf.
    if (child->childCount() == 0 && !entry.link) {
        // Only non-link leaves whose item row has sx above 0 are checked for sharing.
        const std::optional<ItemRow> row = m_store.readItemRow(entry.ix);
        if (row && row->sx > 0 && m_store.sx_isShared(row->sx)) entry.flags |= padSharedLeaf;
    }
    fillTarget(entry, child);
    return entry;
}

void PadLevelBuilder::fillTarget(PadEntry& entry, TreeNode* child) {
    const int type = child->type();
    // An empty path leaves both target and flags as they were. A later non-empty call replaces the
    // target but keeps the earlier flags.
    auto picture = [&](const std::string& path, int flags) {
        if (path.empty()) return;
        entry.target = path;
        entry.flags |= flags;
    };
    if (type == 83) {
        picture(child->text(), padLaunchTarget);
    } else if (type == 85) {
        picture("http://" + child->text(), padLaunchTarget);
    } else if (playsFirstFile(type) || opensFirstFile(type)) {
        const std::string file = the_fileFirstText(child, m_store, m_loader);
        picture(file, padLaunchTarget);
        // padVideoTarget includes the launch bit, so this adds only the video bit on top of the
        // launch target.
        if (opensFirstFile(type) && isVideoPath(file)) entry.flags |= padVideoTarget;
        // A found cover replaces the first file as the target. The entry then carries both the
        // launch flag and padMusicCover.
        if (type == 58) picture(the_musicCover(child, m_store, m_loader), padMusicCover);
    } else if (type == 43 || type == 46) {
        picture(the_peopleIMG(child, m_store, m_loader), padPictureTarget);
    } else if (type == 57) {
        picture(the_musicCover(child, m_store, m_loader), padPictureTarget);
    } else if (type == 53 || type == 54) {
        picture(the_fileFirstText(child, m_store, m_loader), padPictureTarget);
    }
}

// Only these four types have a level picture; any other type leaves `flags` at 0 in setLevel.
std::string PadLevelBuilder::levelPicture(TreeNode* node, int type) {
    if (type == 57 || type == 58) return the_musicCover(node, m_store, m_loader);
    if (type == 43 || type == 46) return the_peopleIMG(node, m_store, m_loader);
    return {};
}

}  // namespace quib
