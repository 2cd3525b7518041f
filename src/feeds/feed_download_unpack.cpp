// Unpacking a download item: the entries of its feed file that neither the previous download
// nor its own children hold yet become its children.
#include "editing/item_editor.h"
#include "feeds/feed_channels.h"
#include "feeds/feed_files.h"
#include "model/type_ids.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"
#include "tree/tree_node.h"
#include "util/file_helpers.h"

namespace quib {

// Entries already in the previous download of the channel are left out inside unpackFeedLines. The
// `filed` test drops those already under this download. Returns false on a wrong or missing file,
// on a parse failure or when nothing is new; each case except the parse failure shows a message
// here.
bool FeedChannels::unpackFeedFile(TreeNode* download) {
    Ui& ui = m_parts.ui;
    m_viewKey.clear();
    // A null download, or one whose data() is not positive, is refused without a message.
    if (!download || download->data() <= 0) return false;
    m_parts.loader.node_loadChildren(download);
    TreeNode* file = download->firstChild();
    if (!file || file->isChildHolder() || file->type() != txFile) {
        ui.message("missing txFile item at txGreenFeed first position");
        return false;
    }
    const std::string path = file->text();
    if (!isXmlFeedPath(path)) {
        ui.message("no XML file at first child position");
        return false;
    }
    if (!fileExists(path)) {
        ui.message("file not found:\r\r" + path);
        return false;
    }
    TreeNode* channel = download->parent();
    const std::string previous = channel ? previousFile(channel, download) : std::string();

    // The entries already filed under this download count as known.
    std::vector<std::string> known;
    for (int i = 0; i < download->childCount(); ++i) {
        const TreeNode* child = download->child(i);
        const int type = child->type();
        // Only entry items between the gray and dark green types count. An entry's text is joined
        // with its first child's text, so one string can hold both the title and the link line.
        if (!child->isChildHolder() && type >= txFeedGray && type <= txFeedDarkGreen) {
            std::string text = child->text();
            if (child->childCount() > 0 && !child->child(0)->isChildHolder())
                text += "\n" + child->child(0)->text();
            known.push_back(text);
        }
    }
    auto filed = [&known](const FeedEntry& entry, bool dated) {
        std::string link = entry.link;
        const size_t scheme = link.find("://");
        if (scheme != std::string::npos) link = link.substr(scheme + 3);
        for (const std::string& text : known)
            if (text.find(entry.title) != std::string::npos &&
                text.find(dated ? entry.date : link) != std::string::npos)
                return true;
        return false;
    };
    std::vector<std::string> fresh;
    const int added =
        unpackFeedLines(m_parts.xml, path, previous, channel ? channelAddress(channel) : "",
                        m_parts.types, -1, fresh, nullptr, filed);
    if (added < 0) return false;
    if (fresh.empty()) {
        ui.message("there is nothing to do");
        return false;
    }
    // A blank line goes before the new entries, separating them from the existing children.
    fresh.insert(fresh.begin(), "");
    TreeNode* last = download->child(download->childCount() - 1);
    bool ok;
    // A blank line already closes the download, so the lines go in at that blank line and no
    // closing blank is added.
    if (last != file && last->type() == txBlankLine) {
        ok = pasteQuietly(fresh, last, false);
    } else {
        // No blank line closes the download yet: the entries and one go in, the file first.
        fresh.push_back("");
        // The move is needed so the file item stays firstChild. This function and previousFile
        // both look for it there.
        ok = pasteQuietly(fresh, download, true) && m_parts.editor.node_move(file, download, true);
    }
    m_parts.tree.select(download);
    m_parts.tree.setExpanded(download, true);
    return ok;
}

}  // namespace quib
