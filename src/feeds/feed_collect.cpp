// The channels of an update run: the channel or group the user ran, each channel's address,
// storage folder and newest download, checked before anything is fetched.
#include "feeds/feed_channels.h"
#include "files/file_paths.h"
#include "model/type_ids.h"
#include "tree/tree_loader.h"
#include "tree/tree_node.h"
#include "util/file_helpers.h"

namespace quib {

namespace {

// A null node is no folder reference. Otherwise the child must be a file item that is not a child
// holder, and either shows image 125 or names a folder that exists.
bool isFolderReference(const TreeNode* node) {
    return node && node->type() == txFile && !node->isChildHolder() &&
           (node->image() == 125 || folderExists(node->text()));
}

}  // namespace

// Fills one record from a channel's children. A folder reference at index 0 replaces the inherited
// folder. Only the first web item and the first green download are taken; later ones are ignored.
// Returns false only after stop() has been called, when the folder's drive cannot be reached.
bool FeedChannels::scan(TreeNode* item, Record& record, const std::string& inheritedFolder) {
    m_parts.loader.node_loadChildren(item);
    record.channel = item;
    record.folder = inheritedFolder;
    for (int i = 0; i < item->childCount(); ++i) {
        TreeNode* child = item->child(i);
        if (child->isChildHolder() || child->isLink()) continue;
        // Only index 0 can be the folder. A file item further down matches none of the branches
        // and is skipped.
        if (i == 0 && isFolderReference(child)) {
            const std::string drive = pathDrive(child->text(), systemMountPoints());
            // A missing folder is accepted while its drive exists. The scan stops only when
            // neither exists, or when no drive can be taken from the path.
            if (!folderExists(child->text()) && (drive.empty() || !folderExists(drive))) {
                stop(child, "drive not available:\r\r" + child->text());
                return false;
            }
            record.folder = child->text();
        } else if (child->type() == txInternet && !record.address) {
            record.address = child;
        } else if (child->type() == txFeedGreen && !record.download) {
            record.download = child;
            // The download's children are loaded before firstChild is read. record.file stays
            // unset unless that first child is a file item.
            m_parts.loader.node_loadChildren(child);
            TreeNode* file = child->firstChild();
            if (file && !file->isChildHolder() && file->type() == txFile) record.file = file;
        }
    }
    return true;
}

// With `sub` set, the channel text must also contain the host of its address. For example,
// "example.org/rss.xml" needs "example.org" somewhere in the channel's text.
bool FeedChannels::checkRecord(const Record& record, bool sub) {
    if (!record.address) {
        stop(record.channel,
             "Not found: RSS-URL (txInternet) at first position inside this "
             "channel"
             "\r\rA channel needs the feed's address as its first child, a web item "
             "(#http://...). Or put the bare feed address under any item and press "
             "Ctrl+Enter on that item: it offers a NEW CHANNEL.");
        return false;
    }
    const std::string& address = record.address->text();
    // An address with no '/' names no file and is refused, and so is one that ends in '/'. For
    // example, "example.org" and "example.org/feeds/" both fail.
    if (address.find('/') == std::string::npos || address.back() == '/') {
        stop(record.address, "This is not a RSS-URL (txInternet) at first position:\r\r" + address);
        return false;
    }
    const std::string host = feedHost(address);
    if (sub && record.channel->text().find(host) == std::string::npos) {
        stop(record.channel, "Missing '" + host + "' as part of text in this channel node" +
                                 "\r\r" + "Reference is the URL:" + "\r" + address);
        return false;
    }
    return true;
}

// Returns false as soon as a scan or check fails, leaving `records` partly filled. `group` is set
// when the item has orange channel children that are neither holders nor links.
bool FeedChannels::collect(TreeNode* item, std::vector<Record>& records, bool& group) {
    records.clear();
    records.reserve(50);
    records.emplace_back();
    if (!scan(item, records.front(), {})) return false;
    std::vector<TreeNode*> subs;
    for (int i = 0; i < item->childCount(); ++i) {
        TreeNode* child = item->child(i);
        if (!child->isChildHolder() && !child->isLink() && child->type() == txFeedOrange)
            subs.push_back(child);
    }
    group = !subs.empty();
    // The folder is copied before the loop because emplace_back may reallocate and move
    // records.front(). Each sub-channel inherits this folder unless its own index-0 child names
    // another.
    const std::string folder = records.front().folder;
    for (TreeNode* sub : subs) {
        records.emplace_back();
        if (!scan(sub, records.back(), folder)) return false;
    }
    if (group) {
        // In a group the item itself is only a container, so its record is dropped. Every
        // sub-channel must then pass the stricter sub check.
        records.erase(records.begin());
        for (const Record& record : records)
            if (!checkRecord(record, true)) return false;
    } else if (!checkRecord(records.front(), false)) {
        return false;
    }
    if (records.empty()) {
        m_parts.ui.message("ERROR in feedsUp (coll)");
        return false;
    }
    return true;
}

}  // namespace quib
