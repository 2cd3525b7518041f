#include "feeds/feed_channels.h"

#include <filesystem>
#include <fstream>

#include "editing/item_editor.h"
#include "editing/paste/file_recognizer.h"
#include "editing/paste/paste_in_proc.h"
#include "files/file_paths.h"
#include "model/type_ids.h"
#include "model/type_table.h"
#include "net/http/http_fetcher.h"
#include "net/http/internet_options.h"
#include "net/http/page_download.h"
#include "net/xml/feed_dates.h"
#include "net/xml/xml_object.h"
#include "net/xml/xml_parse.h"
#include "settings/settings.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"
#include "tree/tree_node.h"
#include "util/cp1252.h"
#include "util/date_stamp.h"
#include "util/file_helpers.h"
#include "util/scoped_flag.h"
#include "util/text_checks.h"

namespace quib {

namespace {

bool isFolderReference(const TreeNode* node) {
    return node && node->type() == txFile && !node->isChildHolder() &&
           (node->image() == 125 || folderExists(node->text()));
}

bool isXmlPath(const std::string& path) {
    return lowerAscii(path).find(".xml") != std::string::npos;
}

std::int64_t epochOf(const DateTime& t) {
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

bool makeFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(toOsPath(folder), error);
    return folderExists(folder);
}

void removeFile(const std::string& path) {
    std::error_code error;
    std::filesystem::remove(toOsPath(path), error);
}

}  // namespace

FeedChannels::FeedChannels(const FeedParts& parts) : m_parts(parts) {}

FeedChannels::Action FeedChannels::actionFor(const TreeNode* node) {
    if (!node || node->data() <= 0 || node->isLink()) return Action::None;
    switch (node->type()) {
        case txFeedOrange:
            return Action::Update;
        case txFeedGreen:
            return Action::Unpack;
        case txFeedBlue:
        case txFeedDarkGreen:
            return Action::View;
        default:
            return Action::None;
    }
}

void FeedChannels::status(const std::string& text) {
    if (m_parts.showStatus) m_parts.showStatus(text);
    m_parts.ui.progressSet(0, text);
    m_parts.ui.processEvents();
}

bool FeedChannels::askStop(int steps) {
    Ui& ui = m_parts.ui;
    ui.progressEnd();
    const bool stop = ui.ask("Update abbrechen?", "Verbindungsproblem", Buttons::YesNo,
                             Answer::No) == Answer::Yes;
    if (!stop) ui.progressStart("Feed update", steps);
    return stop;
}

bool FeedChannels::pasteQuietly(const std::vector<std::string>& lines, TreeNode* at, bool inside) {
    // A feed's entries are filed as they come: their addresses keep every parameter.
    ScopedFlag noQuestion(m_parts.paster.options().skipLinkParameter);
    return m_parts.paster.readTreeLines(lines, at, inside);
}

void FeedChannels::stop(TreeNode* node, const std::string& text) {
    if (node) m_parts.tree.select(node);
    m_parts.ui.beep();
    m_parts.ui.message(text);
}

// --- Collecting ---------------------------------------------------------------------------

bool FeedChannels::scan(TreeNode* item, Record& record, const std::string& inheritedFolder) {
    m_parts.loader.node_loadChildren(item);
    record.channel = item;
    record.folder = inheritedFolder;
    for (int i = 0; i < item->childCount(); ++i) {
        TreeNode* child = item->child(i);
        if (child->isChildHolder() || child->isLink()) continue;
        if (i == 0 && isFolderReference(child)) {
            const std::string drive = pathDrive(child->text(), systemMountPoints());
            if (!folderExists(child->text()) && (drive.empty() || !folderExists(drive))) {
                stop(child, "drive not available:\r\r" + child->text());
                return false;
            }
            record.folder = child->text();
        } else if (child->type() == txInternet && !record.address) {
            record.address = child;
        } else if (child->type() == txFeedGreen && !record.download) {
            record.download = child;
            m_parts.loader.node_loadChildren(child);
            TreeNode* file = child->firstChild();
            if (file && !file->isChildHolder() && file->type() == txFile) record.file = file;
        }
    }
    return true;
}

bool FeedChannels::checkRecord(const Record& record, bool sub) {
    if (!record.address) {
        stop(record.channel,
             "Not found: RSS-URL (txInternet) at first position inside this "
             "channel");
        return false;
    }
    const std::string& address = record.address->text();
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
    const std::string folder = records.front().folder;
    for (TreeNode* sub : subs) {
        records.emplace_back();
        if (!scan(sub, records.back(), folder)) return false;
    }
    if (group) {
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

// --- Files ----------------------------------------------------------------------------------

std::string FeedChannels::sharedFeedFolder(bool create) {
    const std::string& down = m_parts.settings.down;
    if (down.empty() || !folderExists(down)) {
        m_parts.ui.message("Download Directory not found:\r" + down + "\r\r" +
                           "redefine in main menu 'settings'");
        return {};
    }
    const std::string folder = down + "/" + kFeedFolderName;
    if (create && !makeFolder(folder)) {
        m_parts.ui.message("cant create file path = " + folder);
        return {};
    }
    return folder;
}

bool FeedChannels::fetch(const std::string& address, const std::string& path,
                         const std::string& agent) {
    HttpFetcher& fetcher = m_parts.fetcher;
    const FetchLimits saved = fetcher.limits();
    FetchLimits limits = saved;
    limits.maxBytes = std::min<std::int64_t>(limits.maxBytes, kFeedMaxBytes);
    fetcher.setLimits(limits);
    const bool ok =
        fetcher.fi_wwwLoad(address, path, FetchMode::PlainAfterTls, !m_parts.settings.redir,
                           m_parts.settings.cookies, kAcceptFeed, agent) &&
        fileExists(path);
    fetcher.setLimits(saved);
    return ok;
}

std::string FeedChannels::downloadText(const std::string& path) {
    FileGuess guess = m_parts.recognizer.file2itemText(path, false);
    if (guess.type != txFeedGreen) guess.text = defaultFileText(path);
    return m_parts.types.tx_tx2TxChars(txFeedGreen, false, false) + dateStamp(m_parts.now()) +
           " - " + blankControls(guess.text);
}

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
        if (file && !file->isChildHolder() && file->type() == txFile && isXmlPath(file->text()) &&
            fileExists(file->text()))
            return file->text();
    }
    return {};
}

// --- Update ---------------------------------------------------------------------------------

bool FeedChannels::updateChannels(TreeNode* item, FeedRunReport* report) {
    Ui& ui = m_parts.ui;
    m_viewKey.clear();
    FeedRunReport own;
    FeedRunReport& run = report ? *report : own;
    if (!item || item->data() <= 0) return false;

    Record self;
    if (!scan(item, self, {})) {
        run.checkFailed = true;
        return false;
    }
    if (self.address && item->text().find(feedHost(self.address->text())) == std::string::npos)
        return newChannel(item, self.address, self.folder, &run);

    std::vector<Record> records;
    bool group = false;
    if (!collect(item, records, group)) {
        run.checkFailed = true;
        return false;
    }
    if (group) {
        std::vector<std::string> names;
        for (const Record& record : records) names.push_back(channelName(record.channel->text()));
        if (ui.ask(lookUpQuestion(names), "Look up?", Buttons::YesNo, Answer::Yes) != Answer::Yes)
            return false;
    } else if (ui.ask("Update this channel ?\r\r" + channelName(item->text()), "Update channel?",
                      Buttons::YesNo, Answer::Yes) != Answer::Yes) {
        return false;
    }
    for (Record& record : records) {
        record.lastDownload = record.file ? feedStampTime(record.file->text()) : 0;
        run.channels.push_back({channelName(record.channel->text()), 0, ""});
    }

    ui.progressStart("Feed update", static_cast<int>(records.size()));
    const bool probed = probe(records, &run);
    // No progress window stands in front of the questions and messages that follow.
    ui.progressEnd();
    if (!probed) return false;

    std::vector<Record*> offered;
    std::string lines;
    for (size_t i = 0; i < records.size(); ++i) {
        Record& record = records[i];
        if (record.serverTime > 0 && record.serverTime <= record.lastDownload) {
            record.lastDownload = -1;
            run.channels[i].outcome = "no update";
            continue;
        }
        if (offered.size() < 10) {
            // A server time within ten minutes of the probe is most likely the server's clock,
            // not the feed's last change.
            const bool doubtful =
                record.serverTime <= 0 || std::llabs(record.serverTime - record.probeTime) < 600;
            lines += (doubtful ? "(?) " : "") +
                     (record.serverTime > 0 ? compactLocalDate(record.serverTime) : "no date") +
                     " - " + channelName(record.channel->text()) + "\r";
        } else if (offered.size() == 10) {
            lines += "...";
        }
        offered.push_back(&record);
    }
    if (offered.empty()) {
        ui.message(records.size() == 1 ? "no update required; channel valid"
                                       : "no update required; " + std::to_string(records.size()) +
                                             " channel valid");
        return true;
    }
    if (ui.ask("Update " + std::to_string(offered.size()) + " channels?" + "\r\r" + lines,
               "Update?", Buttons::YesNo, Answer::Yes) != Answer::Yes) {
        return false;
    }
    const std::string shared = sharedFeedFolder(true);
    if (shared.empty()) {
        run.checkFailed = true;
        return false;
    }
    ui.progressStart("Feed update", static_cast<int>(offered.size()));
    const bool downloaded = download(offered, shared, &run);
    ui.progressEnd();
    if (!downloaded) return false;

    // New entries: each channel's block and its line in the summary.
    std::vector<std::string> collected, summary;
    std::vector<Record*> done;
    for (Record* record : offered) {
        if (record->path.empty()) continue;
        std::vector<std::string> entries;
        const int added =
            unpackFeedLines(m_parts.xml, record->path, previousFile(record->channel, nullptr),
                            m_parts.types, 0, entries);
        auto& line = run.channels[static_cast<size_t>(record - records.data())];
        if (added <= 0) {
            removeFile(record->path);
            line.outcome = added < 0 ? "failed: feed file not readable" : "no new entries";
            continue;
        }
        line.newEntries = added;
        line.outcome = "new entries";
        collected.push_back("###-###");
        record->block = static_cast<int>(collected.size());
        collected.push_back(record->downloadText);
        collected.push_back("\t# " + record->path);
        collected.push_back("\t");
        collected.insert(collected.end(), entries.begin(), entries.end());
        collected.push_back("\t");
        summary.push_back("\t\xB0" + record->downloadText);
        done.push_back(record);
    }
    collected.push_back("###-###");
    if (summary.empty()) {
        ui.message("There is nothing to do - no new feed item");
        return true;
    }
    return insert(item, done, collected, summary);
}

bool FeedChannels::probe(std::vector<Record>& records, FeedRunReport* report) {
    Ui& ui = m_parts.ui;
    const size_t n = records.size();
    for (size_t i = 0; i < n; ++i) {
        if (cancelled() || ui.progressCancelled()) return false;
        Record& record = records[i];
        const std::string& address = record.address->text();
        status("   look up " + std::to_string(i + 1) + "/" + std::to_string(n) + " => " + address);
        record.probeTime = epochOf(m_parts.now());
        record.serverTime = m_parts.fetcher.fi_wwwLoadRSSPre(
            address, kAcceptFeedProbe, false, !m_parts.settings.redir, m_parts.settings.cookies);
        if (record.serverTime == kProbeFailed) {
            report->channels[i].outcome = "failed: no answer";
            if (askStop(static_cast<int>(n))) return false;
        }
    }
    return true;
}

bool FeedChannels::download(std::vector<Record*>& offered, const std::string& sharedFolder,
                            FeedRunReport* report) {
    Ui& ui = m_parts.ui;
    const size_t m = offered.size();
    for (size_t k = 0; k < m; ++k) {
        if (cancelled() || ui.progressCancelled()) return false;
        Record& record = *offered[k];
        const std::string& address = record.address->text();
        status("   download " + std::to_string(k + 1) + "/" + std::to_string(m) + "=> " + address);
        const std::string folder = record.folder.empty() ? sharedFolder : record.folder;
        if (!makeFolder(folder)) {
            ui.message("cant create file path = " + folder);
            return false;
        }
        const std::string path = feedFilePath(folder, address, m_parts.now());
        if (fetch(address, path, kAgentLabelled)) {
            record.path = path;
            record.downloadText = downloadText(path);
            ++report->fetched;
            continue;
        }
        for (auto& line : report->channels)
            if (line.name == channelName(record.channel->text()) && line.outcome.empty())
                line.outcome = "failed: not downloaded";
        if (askStop(static_cast<int>(m))) return false;
    }
    return true;
}

bool FeedChannels::insert(TreeNode* item, std::vector<Record*>& done,
                          const std::vector<std::string>& collected,
                          const std::vector<std::string>& summary) {
    std::vector<std::string> lines;
    lines.push_back(".+" + dateStamp(m_parts.now(), true, false, true) + "  -  NEW RSS updates");
    lines.insert(lines.end(), summary.begin(), summary.end());
    m_parts.loader.node_loadChildren(item);
    TreeNode* at = nullptr;
    for (int i = 0; i < item->childCount() && !at; ++i) {
        TreeNode* child = item->child(i);
        const int type = child->type();
        if (!child->isChildHolder() &&
            (type == txPlusGreen || type == txFeedOrange || type == txFeedGreen))
            at = child;
    }
    if (!at && item->childCount() > 0) at = item->child(item->childCount() - 1);
    const bool blankAfter = at && at->type() == txFeedOrange;
    if (blankAfter) lines.push_back("");
    bool ok = at && pasteQuietly(lines, at, false);
    TreeNode* summaryNode = nullptr;
    if (ok) {
        summaryNode = at->previousSibling();
        if (blankAfter && summaryNode) summaryNode = summaryNode->previousSibling();
    }

    for (Record* record : done) {
        if (!ok) break;
        std::vector<std::string> block;
        for (size_t i = static_cast<size_t>(record->block);
             i < collected.size() && collected[i] != "###-###"; ++i)
            block.push_back(collected[i]);
        TreeNode* target = record->download;
        if (!target) {
            m_parts.loader.node_loadChildren(record->channel);
            const int n = record->channel->childCount();
            target = n > 0 ? record->channel->child(n - 1) : nullptr;
        }
        ok = target && pasteQuietly(block, target, false);
    }
    if (summaryNode) {
        m_parts.tree.select(summaryNode);
        m_parts.loader.node_loadChildren(summaryNode);
        m_parts.tree.setExpanded(summaryNode, true);
    }
    return ok;
}

// --- New channel ------------------------------------------------------------------------------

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
    if (target.empty() || !makeFolder(target)) {
        report->checkFailed = true;
        return false;
    }
    const std::string url = address->text();
    ui.progressStart("Feed update", 1);
    status("   download => " + url);
    const std::string path = feedFilePath(target, url, m_parts.now());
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
    const std::string text = downloadText(path);
    std::vector<std::string> entries;
    FeedChannelInfo info;
    const int added = unpackFeedLines(m_parts.xml, path, {}, m_parts.types, 1, entries, &info);
    if (added <= 0) {
        removeFile(path);
        if (added == 0) ui.message("Content couldn't be read:\r\r" + url);
        report->channels.back().outcome = "failed: no entries";
        return false;
    }
    // The channel keeps the address it was fetched from: an RSS feed names its site as its
    // link, and probing the site would never see the feed change.
    info.feedAddress = url;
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

// --- Unpack a download -------------------------------------------------------------------------

bool FeedChannels::unpackFeedFile(TreeNode* download) {
    Ui& ui = m_parts.ui;
    m_viewKey.clear();
    if (!download || download->data() <= 0) return false;
    m_parts.loader.node_loadChildren(download);
    TreeNode* file = download->firstChild();
    if (!file || file->isChildHolder() || file->type() != txFile) {
        ui.message("missing txFile item at txGreenFeed first position");
        return false;
    }
    const std::string path = file->text();
    if (!isXmlPath(path)) {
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
        unpackFeedLines(m_parts.xml, path, previous, m_parts.types, -1, fresh, nullptr, filed);
    if (added < 0) return false;
    if (fresh.empty()) {
        ui.message("there is nothing to do");
        return false;
    }
    fresh.insert(fresh.begin(), "");
    TreeNode* last = download->child(download->childCount() - 1);
    bool ok;
    if (last != file && last->type() == txBlankLine) {
        ok = pasteQuietly(fresh, last, false);
    } else {
        // No blank line closes the download yet: the entries and one go in, the file first.
        fresh.push_back("");
        ok = pasteQuietly(fresh, download, true) && m_parts.editor.node_move(file, download, true);
    }
    m_parts.tree.select(download);
    m_parts.tree.setExpanded(download, true);
    return ok;
}

// --- View -----------------------------------------------------------------------------------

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
    if (!isXmlPath(path)) {
        ui.message("no xml file at first child position");
        return false;
    }
    if (!fileExists(path)) {
        ui.message("file not found:\r\r" + path);
        return false;
    }
    std::error_code error;
    const auto stamp = std::filesystem::last_write_time(toOsPath(path), error);
    const std::time_t date = error ? 0 : static_cast<std::time_t>(stamp.time_since_epoch().count());
    const std::string key = "###-" + path;
    if (m_viewKey != key || m_viewDate != date) {
        m_viewKey.clear();
        m_viewListing.clear();
        xmlParse(ui, path, &m_viewListing, &m_parts.xml);
        m_viewListing.insert(m_viewListing.begin(), key);
        m_viewKey = key;
        m_viewDate = date;
    }
    TxmlObjectMaster& xml = m_parts.xml;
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
    const std::string channelLink = shown.size() > 2 ? shown[2] : std::string();
    const std::string title = shown.size() > 10 ? shown[10] : entry->text();
    m_viewSavePath = folderPart(path) + "/" + feedItemSaveName(channelLink, shown, title);
    return true;
}

// --- Find the feed link of a page ---------------------------------------------------------------

bool FeedChannels::findFeedLink(TreeNode* fileItem) {
    Ui& ui = m_parts.ui;
    if (!fileItem || fileItem->data() <= 0 || fileItem->type() != txFile ||
        lowerAscii(fileItem->text()).find(".htm") == std::string::npos ||
        !fileExists(fileItem->text())) {
        ui.beep();
        return false;
    }
    std::ifstream in(toOsPath(fileItem->text()), std::ios::binary);
    std::string head(20001, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    const std::vector<std::string> lines = findFeedLinkLines(head, m_parts.types);
    if (lines.empty()) {
        ui.beep();
        ui.message("no RSS link found");
        return false;
    }
    if (ui.ask(std::to_string(lines.size() / 2) + " RSS-Channel found" + "\r\r" + "Insert?",
               "Insert RSS-Channel?", Buttons::OkCancel, Answer::Ok) != Answer::Ok)
        return false;
    return m_parts.paster.readTreeLines(lines, fileItem, true);
}

}  // namespace quib
