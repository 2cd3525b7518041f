// A new channel from a feed address: fetch the feed once and paste the channel with its
// first download in place of the address.
#include "editing/item_editor.h"
#include "feeds/feed_channels.h"
#include "feeds/feed_files.h"
#include "model/type_ids.h"
#include "net/http/internet_options.h"
#include "settings/settings.h"
#include "tree/tree.h"
#include "tree/tree_node.h"

namespace quib {

bool FeedChannels::newChannel(TreeNode* item, TreeNode* address, const std::string& folder,
                              FeedRunReport* report) {
    Ui& ui = m_parts.ui;
    m_parts.tree.select(address);
    if (ui.ask("NEW CHANNEL by this URL ?", "NEW CHANNEL?", Buttons::YesNo, Answer::Yes) !=
        Answer::Yes)
        return false;
    if (!address->parent()) {
        ui.message("missing a node parent");
        return false;
    }
    std::string target = folder;
    if (target.empty()) target = sharedFeedFolder(true);
    if (target.empty() || !makeFeedFolder(target)) {
        report->checkFailed = true;
        return false;
    }
    const std::string url = address->text();
    ui.progressStart("Feed update", 1);
    status("   download => " + url);
    const DateTime fetchedAt = m_parts.now();
    const std::string path = feedFilePath(target, url, fetchedAt);
    const bool fetched = fetch(url, path, userAgent(m_parts.settings.agent));
    ui.progressEnd();
    report->channels.push_back({url, 0, ""});
    if (!fetched) {
        ui.beep();
        ui.message("These interNet file couldn't be downloaded:\r\r" + url);
        report->channels.back().outcome = "failed: not downloaded";
        return false;
    }
    ++report->fetched;
    std::vector<std::string> entries;
    FeedChannelInfo info;
    const int added = unpackFeedLines(m_parts.xml, path, {}, url, m_parts.types, 1, entries, &info);
    if (added <= 0) {
        removeFeedFile(path);
        if (added == 0) ui.message("Content couldn't be read:\r\r" + url);
        report->channels.back().outcome = "failed: no entries";
        return false;
    }
    // The channel keeps the address it was fetched from: an RSS feed names its site as its
    // link, and probing the site would never see the feed change.
    info.feedAddress = url;
    const std::string text = downloadText(path, fetchedAt, info.summary);
    const std::vector<std::string> lines =
        newChannelLines(info, text, path, entries, m_parts.types);
    TreeNode* at = address;
    for (int i = 0; i < item->childCount(); ++i) {
        TreeNode* child = item->child(i);
        if (!child->isChildHolder() && !child->isLink() && child->type() == txFeedOrange) {
            at = child;
            break;
        }
    }
    if (!pasteQuietly(lines, at, false)) return false;
    report->newChannel = true;
    report->channels.back() = {channelName(lines.front().substr(3)), added, "new channel"};
    m_parts.editor.node_delete(address);
    return true;
}

}  // namespace quib
