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
    return xml.selectFirstQuiet(xml.atom() ? "feed" : "channel") || xml.selectFirstQuiet("feed") ||
           xml.selectFirstQuiet("channel");
}

// Quiet counterpart of getTagContent for elements that may have no children at all.
std::string childText(TxmlObjectMaster& xml, const std::string& name) {
    const TxmlObject* current = xml.current();
    if (!current || !current->child(name)) return {};
    return trimmed(blankControls(xml.cleanTagContent(name)));
}

// Of the previous download only what the duplicate check compares: the title, and the date
// (dated feeds) or the link, read as the item list reads them. In a dated feed an old entry
// not newer than the first one can only meet entries the date rule drops anyway: its date is
// enough. The other fields of thousands of old entries would be read for nothing.
std::vector<FeedEntry> oldKeys(TxmlObjectMaster& xml, bool dated) {
    std::vector<FeedEntry> old;
    if (!xml.selectFirstInDocument(xml.atom() ? "entry" : "item")) return old;
    do {
        FeedEntry entry;
        entry.date = blankControls(xml.date(true));
        const bool first = old.empty();
        if (dated && !first && !old.front().date.empty() && !(entry.date > old.front().date))
            continue;
        if (!xml.current()->children().empty()) {
            entry.title = trimmed(blankControls(xml.cleanTagContent("title")));
            if (!dated)
                entry.link = trimmed(blankControls(extractLink(xml.cleanTagContent("link"))));
        }
        old.push_back(std::move(entry));
    } while (xml.selectNextInDocument());
    return old;
}

void readChannelInfo(TxmlObjectMaster& xml, FeedChannelInfo& info) {
    info.title = childText(xml, "title");
    info.description = childText(xml, xml.atom() ? "subtitle" : "description");
    const std::string link = extractLink(childText(xml, "link"));
    if (link.compare(0, 7, "http://") == 0) info.link = link.substr(7);
    info.feedAddress = blankControls(xml.feedAddress());
}

// The fields of the current entry that the duplicate check does not need, read as the item
// list reads them: only new entries pay for them.
void completeEntry(TxmlObjectMaster& xml, bool dated, FeedEntry& entry) {
    const TxmlObject* item = xml.current();
    if (item->children().empty()) return;
    entry.category = trimmed(blankControls(xml.cleanTagContent("category")));
    if (dated) entry.link = trimmed(blankControls(extractLink(xml.cleanTagContent("link"))));
    std::string author;
    if (!xml.atom()) {
        author = xml.cleanTagContent("author");
        if (author.empty()) author = xml.cleanTagContent("dc:creator");
    } else if (xml.selectChild("author")) {
        if (!xml.current()->children().empty()) author = xml.cleanTagContent("name");
        xml.selectUp();
    }
    entry.author = trimmed(blankControls(author));
    auto filled = [item](const char* name) {
        const TxmlObject* found = item->child(name);
        return found && !found->content().empty();
    };
    entry.content = xml.atom() ? filled("summary") || filled("content") : filled("description");
}

}  // namespace

std::string feedDocumentAddress(const std::string& address) {
    if (address.empty() || address.find("://") != std::string::npos) return address;
    return "http://" + address;
}

int unpackFeedLines(TxmlObjectMaster& xml, const std::string& current, const std::string& previous,
                    const std::string& address, const TxCharList& types, int extraTab,
                    std::vector<std::string>& out, FeedChannelInfo* info,
                    const std::function<bool(const FeedEntry&, bool dated)>& alsoOld) {
    Ui& ui = xml.ui();
    if (xmlParse(ui, current, nullptr, &xml) <= 0) {
        ui.message("FX.a: channel file error in:\r\r" + current);
        return -1;
    }
    const std::string base = feedDocumentAddress(address);
    xml.setDocumentAddress(base);
    if (!selectChannel(xml)) {
        ui.message("FX: channel or feed tag not found in\r\r" + current);
        return -1;
    }
    FeedChannelInfo own;
    FeedChannelInfo& channel = info ? *info : own;
    readChannelInfo(xml, channel);
    const std::string suffix =
        channel.feedAddress == "no link" ? std::string() : "   // " + channel.feedAddress;
    const std::string tag = xml.atom() ? "entry" : "item";
    if (!xml.selectFirstInDocument(tag)) {
        ui.message("OM.itemList: tag not found = " + tag);
        return 0;
    }
    std::vector<FeedEntry> first(1);
    first[0].date = blankControls(xml.date(true));
    const bool dated = FeedDuplicates::datedFeed(first);

    // The previous download in a tree of its own: the current one stays for the pass below.
    std::vector<FeedEntry> old;
    std::string oldFirstDate;
    if (!previous.empty()) {
        TxmlObjectMaster before(ui);
        const int read = xmlParse(ui, previous, nullptr, &before);
        if (read < 0 || !before.root()) {
            ui.message("FX.b: channel file error in:\r\r" + previous);
            return -1;
        }
        before.setDocumentAddress(base);
        if (before.atom() || before.selectFirstQuiet("channel")) {
            old = oldKeys(before, dated);
            if (!old.empty()) oldFirstDate = old.front().date;
        } else {
            ui.message("Ignore old RSS-File: channel tag not found in:\r\r" + previous);
        }
    }

    const FeedDuplicates duplicates(old, oldFirstDate, dated);
    const std::string tabs(static_cast<size_t>(1 + extraTab), '\t');
    xml.selectFirstInDocument(tag);
    int added = 0;
    do {
        FeedEntry entry;
        entry.date = blankControls(xml.date(true));
        // Not newer than the previous download: dropped before anything else is read.
        if (dated && !oldFirstDate.empty() && !(entry.date > oldFirstDate)) continue;
        if (!xml.current()->children().empty()) {
            entry.title = trimmed(blankControls(xml.cleanTagContent("title")));
            if (!dated)
                entry.link = trimmed(blankControls(extractLink(xml.cleanTagContent("link"))));
        }
        if (duplicates.isOld(entry)) continue;
        completeEntry(xml, dated, entry);
        if (alsoOld && alsoOld(entry, dated)) continue;
        out.push_back(tabs + feedEntryText(entry, suffix, types));
        out.push_back(tabs + "\t" + feedLinkText(entry.link));
        ++added;
    } while (xml.selectNextInDocument());
    if (info) info->summary = feedSummary(xml);
    return added;
}

std::vector<std::string> newChannelLines(const FeedChannelInfo& info, const std::string& download,
                                         const std::string& path,
                                         const std::vector<std::string>& entries,
                                         const TxCharList& types) {
    const std::string blank = "\t ";
    std::vector<std::string> lines;
    lines.push_back(types.tx_tx2TxChars(txFeedOrange, false, false) + " " + info.title + "   // " +
                    info.feedAddress);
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
    if (xmlParse(xml.ui(), path, nullptr, &xml) <= 0) return {};
    return feedSummary(xml);
}

std::string feedSummary(TxmlObjectMaster& xml) {
    if (!selectChannel(xml)) return {};
    std::string date = xml.date(false, true);
    // Only the number of entries shows: their fields are not read.
    size_t n = 0;
    if (xml.selectFirstInDocument(xml.atom() ? "entry" : "item")) {
        do ++n;
        while (xml.selectNextInDocument());
    }
    if (n == 0) return {};
    if (date.empty() && !xml.atom()) {
        const std::string& text = xml.feedDateText();
        date = text.substr(0, text.find(" [xml]"));
    }
    if (date.empty()) return "[" + std::to_string(n) + " item pub at unknown date]";
    return "[" + std::to_string(n) + " item pub at " + blankControls(date) + "]";
}

}  // namespace quib
