#include "feeds/feed_unpack.h"

#include "model/type_ids.h"
#include "model/type_table.h"
#include "net/xml/xml_object.h"
#include "net/xml/xml_parse.h"
#include "util/file_helpers.h"
#include "util/text_checks.h"

namespace quib {

namespace {

// Selects the channel element of the parsed feed; false when there is none.
bool selectChannel(TxmlObjectMaster& xml) {
    return xml.selectFirstQuiet(xml.atom() ? "feed" : "channel") ||
           xml.selectFirstQuiet("feed") || xml.selectFirstQuiet("channel");
}

// Quiet counterpart of getTagContent for elements that may have no children at all.
std::string childText(TxmlObjectMaster& xml, const std::string& name) {
    const TxmlObject* current = xml.current();
    if (!current || !current->child(name)) return {};
    return trimmed(blankControls(xml.cleanTagContent(name)));
}

}  // namespace

bool readFeedEntries(TxmlObjectMaster& xml, const std::string& path, const char* failure,
                     std::vector<FeedEntry>& entries, FeedChannelInfo* info) {
    Ui& ui = xml.ui();
    if (xmlParse(ui, path, nullptr, &xml) <= 0) {
        ui.message(std::string(failure) + path);
        return false;
    }
    if (!selectChannel(xml)) {
        ui.message("FX: channel or feed tag not found in\r\r" + path);
        return false;
    }
    if (info) {
        info->title = childText(xml, "title");
        info->description = childText(xml, xml.atom() ? "subtitle" : "description");
        std::string link = extractLink(childText(xml, "link"));
        if (link.compare(0, 7, "http://") == 0) info->link = link.substr(7);
        info->feedAddress = blankControls(xml.feedAddress());
    }
    std::vector<std::string> lines;
    if (xml.selectFirstQuiet(xml.atom() ? "entry" : "item")) xml.itemList(lines);
    entries = feedEntries(lines);
    return true;
}

int unpackFeedLines(TxmlObjectMaster& xml, const std::string& current, const std::string& previous,
                    const TxCharList& types, int extraTab, std::vector<std::string>& out,
                    FeedChannelInfo* info,
                    const std::function<bool(const FeedEntry&, bool dated)>& alsoOld) {
    FeedChannelInfo own;
    FeedChannelInfo& channel = info ? *info : own;
    std::vector<FeedEntry> entries;
    if (!readFeedEntries(xml, current, "FX.a: channel file error in:\r\r", entries, &channel))
        return -1;
    const std::string suffix =
        channel.feedAddress == "no link" ? std::string() : "   // " + channel.feedAddress;

    std::vector<FeedEntry> old;
    std::string oldFirstDate;
    if (!previous.empty()) {
        const int read = xmlParse(xml.ui(), previous, nullptr, &xml);
        if (read < 0 || !xml.root()) {
            xml.ui().message("FX.b: channel file error in:\r\r" + previous);
            return -1;
        }
        if (xml.atom() || xml.selectFirstQuiet("channel")) {
            std::vector<std::string> lines;
            if (xml.selectFirstQuiet(xml.atom() ? "entry" : "item")) xml.itemList(lines);
            old = feedEntries(lines);
            if (!old.empty()) oldFirstDate = old.front().date;
        } else {
            xml.ui().message("Ignore old RSS-File: channel tag not found in:\r\r" + previous);
        }
    }

    const bool dated = FeedDuplicates::datedFeed(entries);
    const FeedDuplicates duplicates(old, oldFirstDate, dated);
    const std::string tabs(static_cast<size_t>(1 + extraTab), '\t');
    int added = 0;
    for (const FeedEntry& entry : entries) {
        if (duplicates.isOld(entry) || (alsoOld && alsoOld(entry, dated))) continue;
        out.push_back(tabs + feedEntryText(entry, suffix, types));
        out.push_back(tabs + "\t" + feedLinkText(entry.link));
        ++added;
    }
    return added;
}

std::vector<std::string> newChannelLines(const FeedChannelInfo& info, const std::string& download,
                                         const std::string& path,
                                         const std::vector<std::string>& entries,
                                         const TxCharList& types) {
    const std::string blank = "\t ";
    std::vector<std::string> lines;
    lines.push_back(types.tx_tx2TxChars(txFeedOrange, false, false) + " " + info.title +
                    "   // " + info.feedAddress);
    if (!info.description.empty()) lines.push_back("\t., " + info.description);
    lines.push_back(blank);
    lines.push_back("\t#http://" + info.feedAddress);
    if (!info.link.empty()) lines.push_back("\t#http://" + info.link);
    lines.push_back(blank);
    lines.push_back("\t" + download);
    lines.push_back("\t\t# " + path);
    lines.push_back("\t" + blank);
    lines.insert(lines.end(), entries.begin(), entries.end());
    lines.push_back("\t" + blank);
    lines.push_back(blank);
    return lines;
}

std::string feedFileSummary(TxmlObjectMaster& xml, const std::string& path) {
    if (!fileExists(path)) return {};
    if (xmlParse(xml.ui(), path, nullptr, &xml) <= 0 || !selectChannel(xml)) return {};
    std::string date = xml.date(false);
    std::vector<std::string> lines;
    if (xml.selectFirstQuiet(xml.atom() ? "entry" : "item")) xml.itemList(lines);
    const size_t n = lines.size() / 6;
    if (n == 0) return {};
    if (date.empty() && !xml.atom()) {
        const std::string& text = xml.feedDateText();
        date = text.substr(0, text.find(" [xml]"));
    }
    if (date.empty()) return "[" + std::to_string(n) + " item pub at unknown date]";
    return "[" + std::to_string(n) + " item pub at " + blankControls(date) + "]";
}

}  // namespace quib
