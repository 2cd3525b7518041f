// The files of the feed channels: the shared feed folder, fetching a feed file, the text of
// a download item and the previous download a new one is compared with.
#include "feeds/feed_files.h"

#include <algorithm>
#include <filesystem>

#include "editing/paste/file_recognizer.h"
#include "feeds/feed_channels.h"
#include "model/type_ids.h"
#include "model/type_table.h"
#include "net/http/http_fetcher.h"
#include "net/http/internet_options.h"
#include "net/http/page_download.h"
#include "net/xml/feed_limits.h"
#include "settings/settings.h"
#include "tree/tree_loader.h"
#include "tree/tree_node.h"
#include "util/cp1252.h"
#include "util/date_stamp.h"
#include "util/file_helpers.h"
#include "util/text_checks.h"

namespace quib {

// The error_code overload keeps create_directories from throwing. Whatever error it reports, only
// the existence check decides the result.
bool makeFeedFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(toOsPath(folder), error);
    return folderExists(folder);
}

void removeFeedFile(const std::string& path) {
    std::error_code error;
    // The non-throwing overload means a failed removal is silently ignored as well.
    std::filesystem::remove(toOsPath(path), error);
}

bool isXmlFeedPath(const std::string& path) {
    // The path is lowercased first, so ".XML" matches too. The match is a plain substring search
    // anywhere in the path.
    return lowerAscii(path).find(".xml") != std::string::npos;
}

// An empty result follows a message and tells the caller to stop. For example, a download folder
// "D:/dl" gives "D:/dl/__rss", and the folder is created only when `create` is true.
std::string FeedChannels::sharedFeedFolder(bool create) {
    const std::string& down = m_parts.settings.down;
    if (down.empty() || !folderExists(down)) {
        m_parts.ui.message("Download Directory not found:\r" + down + "\r\r" +
                           "redefine in main menu 'settings'");
        return {};
    }
    const std::string folder = down + "/" + kFeedFolderName;
    if (create && !makeFeedFolder(folder)) {
        m_parts.ui.message("cant create file path = " + folder);
        return {};
    }
    return folder;
}

bool FeedChannels::fetch(const std::string& address, const std::string& path,
                         const std::string& agent) {
    HttpFetcher& fetcher = m_parts.fetcher;
    // The fetcher's limits are restored after the load, whatever its result. Without that, the
    // feed cap would stay on later downloads.
    const FetchLimits saved = fetcher.limits();
    FetchLimits limits = saved;
    // A feed larger than the parse takes is refused while it comes, not after.
    limits.maxBytes = feedMaxBytes();
    limits.tooLargeHint = feedCapHint();
    fetcher.setLimits(limits);
    // A load counts only if the file exists afterwards as well.
    const bool ok =
        fetcher.fi_wwwLoad(address, path, FetchMode::PlainAfterTls, !m_parts.settings.redir,
                           m_parts.settings.cookies, kAcceptFeed, agent) &&
        fileExists(path);
    fetcher.setLimits(saved);
    return ok;
}

std::string FeedChannels::downloadText(const std::string& path, const DateTime& when,
                                       const std::string& summary) {
    // The summary is parked while file2itemText runs, so fileSummary can return it for this path
    // instead of reading the file again. Both fields are cleared right after.
    m_filedPath = path;
    m_filedSummary = summary;
    FileGuess guess = m_parts.recognizer.file2itemText(path, false);
    m_filedPath.clear();
    m_filedSummary.clear();
    // When the recognizer does not classify the file as a green feed item, the default file text
    // is used. The result is the green type chars, the date stamp, " - ", then the text with its
    // controls blanked.
    if (guess.type != txFeedGreen) guess.text = defaultFileText(path);
    return m_parts.types.tx_tx2TxChars(txFeedGreen, false, false) + dateStamp(when) + " - " +
           blankControls(guess.text);
}

std::string FeedChannels::fileSummary(TxmlObjectMaster& spare, const std::string& path) const {
    // Only the path currently being filed gets the stored summary. Any other path is read through
    // `spare`.
    if (!m_filedPath.empty() && path == m_filedPath) return m_filedSummary;
    return feedFileSummary(spare, path);
}

std::string FeedChannels::channelAddress(TreeNode* channel) {
    m_parts.loader.node_loadChildren(channel);
    // Returns the first web item's text, skipping holders and links; empty when there is none.
    for (int i = 0; i < channel->childCount(); ++i) {
        const TreeNode* child = channel->child(i);
        if (!child->isChildHolder() && !child->isLink() && child->type() == txInternet)
            return child->text();
    }
    return {};
}

// Searches the children after `after`, or from the top when `after` is null. It returns the file
// of the first green download whose first child is an existing XML file. If `after` is not a child
// of the channel, nothing is found.
std::string FeedChannels::previousFile(TreeNode* channel, TreeNode* after) {
    if (!channel) return {};
    m_parts.loader.node_loadChildren(channel);
    bool passed = after == nullptr;
    for (int i = 0; i < channel->childCount(); ++i) {
        TreeNode* child = channel->child(i);
        if (!passed) {
            passed = child == after;
            continue;
        }
        if (child->isChildHolder() || child->isLink() || child->type() != txFeedGreen) continue;
        m_parts.loader.node_loadChildren(child);
        TreeNode* file = child->firstChild();
        if (file && !file->isChildHolder() && file->type() == txFile &&
            isXmlFeedPath(file->text()) && fileExists(file->text()))
            return file->text();
    }
    return {};
}

}  // namespace quib
