// The update run of a channel or group: probe every channel, ask, download what changed,
// unpack the new entries and paste them with a summary in one go.
#include <cstdlib>
#include <ctime>

#include "editing/edit_step.h"
#include "feeds/feed_channels.h"
#include "feeds/feed_files.h"
#include "model/type_ids.h"
#include "net/http/http_fetcher.h"
#include "net/http/internet_options.h"
#include "net/xml/feed_dates.h"
#include "settings/settings.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"
#include "tree/tree_node.h"
#include "util/date_stamp.h"

namespace quib {

namespace {

// Fills a struct tm from the DateTime, shifting year by 1900 and month by one as mktime expects
// (month 3 becomes tm_mon 2). tm_isdst = -1 lets the C library decide daylight saving, so the
// result is local wall time as epoch seconds. This is the scale updateChannels uses to compare
// with the fetcher's server times.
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

}  // namespace

// Runs scan, collect, a question, probe, an offer of the changed channels, download, unpack
// against each previous file and insert, in that order. It returns false on refusal, cancel or
// failure, and true when nothing is needed or the insert is saved. m_viewKey is cleared because
// unpacking reuses m_parts.xml, the tree that viewFeedItem keeps parsed under that key; the next
// view must therefore parse again.
bool FeedChannels::updateChannels(TreeNode* item, FeedRunReport* report) {
    Ui& ui = m_parts.ui;
    m_viewKey.clear();
    FeedRunReport own;
    // Without a caller's report, outcomes go to a local one and are dropped.
    FeedRunReport& run = report ? *report : own;
    if (!item || item->data() <= 0) return false;

    Record self;
    if (!scan(item, self, {})) {
        run.checkFailed = true;
        return false;
    }
    // When the item's text lacks its own address's host, the run sets up a new channel instead of
    // updating.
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
    // A channel without a file gets lastDownload 0, so any positive server time counts as newer.
    // run.channels is filled in records order, which probe and the unpack loop rely on for
    // indexing.
    for (Record& record : records) {
        record.lastDownload = record.file ? feedStampTime(record.file->text()) : 0;
        run.channels.push_back({channelName(record.channel->text()), 0, ""});
    }

    ui.progressStart("Feed update", static_cast<int>(records.size()));
    // probe stops at the first cancel, or when askStop says so after a failed answer.
    const bool probed = probe(records, &run);
    // No progress window stands in front of the questions and messages that follow.
    ui.progressEnd();
    if (!probed) return false;

    std::vector<Record*> offered;
    std::string lines;
    for (size_t i = 0; i < records.size(); ++i) {
        Record& record = records[i];
        // Unchanged means a known server time not after the last download. For example, serverTime
        // 1000 against lastDownload 1000 is skipped. A serverTime of 0 or less is always offered.
        if (record.serverTime > 0 && record.serverTime <= record.lastDownload) {
            record.lastDownload = -1;
            run.channels[i].outcome = "no update";
            continue;
        }
        // Only the first ten offered channels get a line. The eleventh adds "..." once and later
        // ones add nothing, but every one stays offered.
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
    // The count in the message covers all channels probed, not just those offered.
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
    // An empty shared folder means there is nowhere to download to, so the run is marked as a
    // failed check.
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
    // An empty path means the download failed; download already set that channel's outcome.
    for (Record* record : offered) {
        if (record->path.empty()) continue;
        std::vector<std::string> entries;
        FeedChannelInfo info;
        const int added =
            unpackFeedLines(m_parts.xml, record->path, previousFile(record->channel, nullptr),
                            record->address->text(), m_parts.types, 0, entries, &info);
        // The record's index is found by pointer arithmetic. This holds because offered points
        // into records, which is not resized after it is built.
        auto& line = run.channels[static_cast<size_t>(record - records.data())];
        // The new file is deleted when it was unreadable (-1) or had no new entries (0), so it
        // never reaches the tree.
        if (added <= 0) {
            removeFeedFile(record->path);
            line.outcome = added < 0 ? "failed: feed file not readable" : "no new entries";
            continue;
        }
        line.newEntries = added;
        line.outcome = "new entries";
        record->downloadText = downloadText(record->path, record->fetchedAt, info.summary);
        // Each block in collected is a separator, then the download line at record->block, its
        // path, a blank, the entries and a closing blank.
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
    // The final separator ends the last block, so the read loop in pasteUpdate stops there.
    collected.push_back("###-###");
    if (summary.empty()) {
        ui.message("There is nothing to do - no new feed item");
        return true;
    }
    return insert(item, done, collected, summary, run);
}

// Asks each record's server for a time, recording when it asked. A failed answer marks that
// channel's line, found by the same index as records, and lets the user stop the run. It returns
// false only on cancel or a stop.
bool FeedChannels::probe(std::vector<Record>& records, FeedRunReport* report) {
    Ui& ui = m_parts.ui;
    const size_t n = records.size();
    for (size_t i = 0; i < n; ++i) {
        if (cancelled() || ui.progressCancelled()) return false;
        Record& record = records[i];
        const std::string& address = record.address->text();
        status("   look up " + std::to_string(i + 1) + "/" + std::to_string(n) + " => " + address);
        // Taken just before the request, so the doubtful-time check compares the answer with the
        // moment of asking.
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

// Downloads each offered channel into its own folder, or the shared one, under a path built from
// the address and the fetch time. Only successes get a path, which the unpack loop requires.
bool FeedChannels::download(std::vector<Record*>& offered, const std::string& sharedFolder,
                            FeedRunReport* report) {
    Ui& ui = m_parts.ui;
    const size_t m = offered.size();
    for (size_t k = 0; k < m; ++k) {
        if (cancelled() || ui.progressCancelled()) return false;
        Record& record = *offered[k];
        const std::string& address = record.address->text();
        status("   download " + std::to_string(k + 1) + "/" + std::to_string(m) + "=> " + address);
        // A channel's own folder takes precedence over the shared one.
        const std::string folder = record.folder.empty() ? sharedFolder : record.folder;
        if (!makeFeedFolder(folder)) {
            ui.message("cant create file path = " + folder);
            return false;
        }
        // Kept for downloadText after the unpack as well as for the file name.
        record.fetchedAt = m_parts.now();
        const std::string path = feedFilePath(folder, address, record.fetchedAt);
        if (fetch(address, path, kAgentLabelled)) {
            // Its text waits for the unpack, which reads the file's summary on the way.
            record.path = path;
            ++report->fetched;
            continue;
        }
        // Lines are found by name because k counts offered, not records. Every line with that name
        // and no outcome yet is marked.
        for (auto& line : report->channels)
            if (line.name == channelName(record.channel->text()) && line.outcome.empty())
                line.outcome = "failed: not downloaded";
        if (askStop(static_cast<int>(m))) return false;
    }
    return true;
}

// Pastes everything inside one EditStep, joining the recorder entries made since `first`. On any
// failure it removes every downloaded file and reports notSaved. On success it selects and expands
// the summary node.
bool FeedChannels::insert(TreeNode* item, std::vector<Record*>& done,
                          const std::vector<std::string>& collected,
                          const std::vector<std::string>& summary, FeedRunReport& report) {
    ItemEditor& editor = m_parts.editor;
    const int first = editor.recorder().top();
    TreeNode* summaryNode = nullptr;
    bool ok = false;
    {
        EditStep step(editor);
        if (!step.failed()) {
            ok = pasteUpdate(item, done, collected, summary, summaryNode);
            if (ok)
                editor.recorder().joinNewRecords(first);
            else
                step.fail();
        }
        // A failed step rolls the store back and reloads the tree: no node is held below.
        ok = step.finish() && ok;
    }
    // After a rollback the downloads are removed too, so no file is left that the tree does not
    // list.
    if (!ok) {
        report.notSaved = true;
        for (Record* record : done) removeFeedFile(record->path);
        m_parts.ui.message(
            "The feed update could not be saved to the store; nothing of it was "
            "kept and its downloads were removed.");
        return false;
    }
    if (summaryNode) {
        m_parts.tree.select(summaryNode);
        m_parts.loader.node_loadChildren(summaryNode);
        m_parts.tree.setExpanded(summaryNode, true);
    }
    return true;
}

// Places the dated header and its summary lines before the first plain child of type txPlusGreen,
// txFeedOrange or txFeedGreen. If there is none, they go before the last child. Each record's
// block is then pasted at its download node. The header is found again as a previous sibling of
// that anchor.
bool FeedChannels::pasteUpdate(TreeNode* item, std::vector<Record*>& done,
                               const std::vector<std::string>& collected,
                               const std::vector<std::string>& summary, TreeNode*& summaryNode) {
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
    // An item with no children leaves `at` null, and the whole paste fails.
    if (!at && item->childCount() > 0) at = item->child(item->childCount() - 1);
    // A blank line separates the summary from an orange channel. It also puts one more sibling
    // between the anchor and the header, which the step back below accounts for.
    const bool blankAfter = at && at->type() == txFeedOrange;
    if (blankAfter) lines.push_back("");
    bool ok = at && pasteQuietly(lines, at, false);
    if (ok) {
        summaryNode = at->previousSibling();
        if (blankAfter && summaryNode) summaryNode = summaryNode->previousSibling();
    }

    for (Record* record : done) {
        if (!ok) break;
        std::vector<std::string> block;
        // A block runs from record->block, just after its separator, up to the next separator.
        for (size_t i = static_cast<size_t>(record->block);
             i < collected.size() && collected[i] != "###-###"; ++i)
            block.push_back(collected[i]);
        TreeNode* target = record->download;
        // Without a download node, the block goes at the channel's last child, or nowhere when the
        // channel has none.
        if (!target) {
            m_parts.loader.node_loadChildren(record->channel);
            const int n = record->channel->childCount();
            target = n > 0 ? record->channel->child(n - 1) : nullptr;
        }
        ok = target && pasteQuietly(block, target, false);
    }
    return ok;
}

}  // namespace quib
