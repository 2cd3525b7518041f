// Viewing an entry: its text rendered from the feed file of its download, which stays parsed
// while it is unchanged.
#include <filesystem>

#include "feeds/feed_channels.h"
#include "feeds/feed_files.h"
#include "feeds/feed_unpack.h"
#include "files/file_paths.h"
#include "model/type_ids.h"
#include "net/xml/xml_object.h"
#include "net/xml/xml_parse.h"
#include "tree/tree_loader.h"
#include "tree/tree_node.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"

namespace quib {

// Accepts only a txFeedBlue entry under a txFeedGreen download. Other entries with a file as first
// child are handed to executeFile instead. The download's first child must be an existing xml feed
// file. Its parse stays cached under a key of "###-" plus the path and the file's write stamp. The
// entry is then looked up by title and link, filling `shown`, from which the save path is set.
bool FeedChannels::viewFeedItem(TreeNode* entry, std::vector<std::string>& shown,
                                const std::function<void(TreeNode*)>& executeFile) {
    Ui& ui = m_parts.ui;
    shown.clear();
    if (!entry || entry->data() <= 0) return false;
    m_parts.loader.node_loadChildren(entry);
    TreeNode* download = entry->parent();
    if (entry->type() != txFeedBlue || !download || download->type() != txFeedGreen) {
        if (entry->type() == txFeedBlue && (!download || download->type() != txFeedGreen)) {
            ui.message("missing txGreenFeed parent");
            return false;
        }
        TreeNode* first = entry->firstChild();
        if (first && !first->isChildHolder() && first->type() == txFile) {
            if (executeFile) executeFile(first);
            return false;
        }
        ui.message("missing feed item file at first child position");
        return false;
    }
    m_parts.loader.node_loadChildren(download);
    TreeNode* file = download->firstChild();
    if (!file || file->isChildHolder() || file->type() != txFile) {
        ui.message("missing RSS file at txGreenFeed first child position");
        return false;
    }
    const std::string path = file->text();
    if (!isXmlFeedPath(path)) {
        ui.message("no xml file at first child position");
        return false;
    }
    if (!fileExists(path)) {
        ui.message("file not found:\r\r" + path);
        return false;
    }
    std::error_code error;
    const auto stamp = std::filesystem::last_write_time(toOsPath(path), error);
    // An unreadable stamp counts as 0. The value is only compared with m_viewDate, so its epoch
    // does not matter.
    const std::time_t date = error ? 0 : static_cast<std::time_t>(stamp.time_since_epoch().count());
    const std::string key = "###-" + path;
    // A change of path or stamp, or a key cleared elsewhere, triggers a new parse into the shared
    // xml master. The key leads the listing.
    if (m_viewKey != key || m_viewDate != date) {
        m_viewKey.clear();
        m_viewListing.clear();
        xmlParse(ui, path, &m_viewListing, &m_parts.xml);
        m_viewListing.insert(m_viewListing.begin(), key);
        m_viewKey = key;
        m_viewDate = date;
    }
    TxmlObjectMaster& xml = m_parts.xml;
    // The links were listed against the channel's address: the entry is looked up the same.
    TreeNode* channel = download->parent();
    xml.setDocumentAddress(feedDocumentAddress(channel ? channelAddress(channel) : ""));
    // Clearing the key makes the next view parse the file again.
    if (!xml.selectFirstQuiet("feed") && !xml.selectFirstQuiet("channel")) {
        m_viewKey.clear();
        ui.message("FV: channel or feed tag not found in\r\r" + path);
        return false;
    }
    TreeNode* linkNode = entry->firstChild();
    const std::string link =
        linkNode && !linkNode->isChildHolder() && linkNode->type() == txInternet
            ? "http://" + linkNode->text()
            : std::string();
    if (!xml.itemText(entry->text(), link, shown)) {
        ui.beep();
        ui.message("cannot find in RSS source the item:\r\r" + entry->text() + "\r\r\r" +
                   "include the link: " + "\r\r" + link);
        return false;
    }
    // Positions 2 and 10 of `shown` are read only when present; otherwise an empty link and the
    // entry's own text are used.
    const std::string channelLink = shown.size() > 2 ? shown[2] : std::string();
    const std::string title = shown.size() > 10 ? shown[10] : entry->text();
    m_viewSavePath = folderPart(path) + "/" + feedItemSaveName(channelLink, shown, title);
    return true;
}

}  // namespace quib
