/*
 * Turns feed fields into the texts of channel items, and download times into file names. Entries
 * arrive as six-line groups and become FeedEntry values with every field made one line. They then
 * become entry lines and link lines. FeedDuplicates keeps a hash set of title+date or title+link
 * keys from the previous download and tells old entries from new ones. A download's file name ends
 * in a twelve-digit stamp before ".xml": feedStamp writes it, feedFilePath places it and avoids
 * taken names, and feedStampTime reads it back.
 */
#include "feeds/feed_text.h"

#include <cstdio>

#include "html/text_conversions.h"
#include "model/type_ids.h"
#include "model/type_table.h"
#include "net/http/download_names.h"
#include "net/xml/xml_object.h"
#include "util/file_helpers.h"
#include "util/text_checks.h"
#include "util/url_codec.h"

namespace quib {

namespace {

bool startsWith(const std::string& text, const std::string& prefix) {
    // compare clips the count at the end of `text`, so a text shorter than the prefix gives false.
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::string replaceAll(std::string text, char from, char to) {
    for (char& c : text)
        if (c == from) c = to;
    return text;
}

// What a file name may not hold on any system the files travel to.
std::string fileNameSafe(std::string name) {
    for (char& c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Control bytes, DEL and the characters Windows forbids in names become '_'. Bytes of 0x80
        // and above are kept.
        if (u < 0x20 || u == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' ||
            c == '"' || c == '<' || c == '>' || c == '|')
            c = '_';
    }
    // The name is cut to 200 bytes after replacement. An empty, "." or ".." name gets a leading
    // '_', so ".." becomes "_..".
    if (name.size() > 200) name.resize(200);
    if (name.empty() || name == "." || name == "..") name = "_" + name;
    return name;
}

}  // namespace

std::string blankControls(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Each byte is replaced in place, so the length never changes.
        if (u < 0x20 || u == 0x7F) c = ' ';
    }
    return out;
}

std::vector<FeedEntry> feedEntries(const std::vector<std::string>& itemLines) {
    std::vector<FeedEntry> entries;
    entries.reserve(itemLines.size() / 6);
    // Only complete groups of six lines are read, so 14 lines give two entries. The date is
    // blanked but not trimmed. `content` is true only when the sixth line is exactly "+".
    for (size_t i = 0; i + 6 <= itemLines.size(); i += 6) {
        FeedEntry entry;
        entry.date = blankControls(itemLines[i]);
        entry.category = trimmed(blankControls(itemLines[i + 1]));
        entry.title = trimmed(blankControls(itemLines[i + 2]));
        entry.link = trimmed(blankControls(itemLines[i + 3]));
        entry.author = trimmed(blankControls(itemLines[i + 4]));
        entry.content = itemLines[i + 5] == "+";
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string feedAuthorText(const std::string& author) {
    // Traced with "John Ronald Tolkien": the first swap gives "Ronald Tolkien, John". The blank at
    // 6 comes before the comma at 14, so the result is "Tolkien, John Ronald". A text with '@',
    // with a comma or with no blank stays as it is.
    std::string text = author.substr(0, 150);
    const size_t blank = text.find(' ');
    if (text.find('@') == std::string::npos && blank != std::string::npos &&
        text.find(',') == std::string::npos) {
        text = trimmed(text.substr(blank + 1) + ", " + text.substr(0, blank));
        const size_t comma = text.find(',');
        const size_t inner = text.find(' ');
        if (inner != std::string::npos && inner < comma)
            text = text.substr(inner + 1) + " " + text.substr(0, inner);
    }
    if (text.size() > 55) text = text.substr(0, 55) + " ...";
    return text;
}

std::string feedEntryText(const FeedEntry& entry, const std::string& suffix,
                          const TxCharList& types) {
    std::string text = entry.date + "  -  ";
    if (!entry.category.empty()) text += entry.category + "  -  ";
    text += entry.title;
    if (!entry.author.empty()) text += "   /// " + feedAuthorText(entry.author);
    text += blankControls(suffix);
    // A blank separates the type chars from the text. An entry with content takes the blue type
    // chars; any other takes gray.
    return types.tx_tx2TxChars(entry.content ? txFeedBlue : txFeedGray, false, false) + " " + text;
}

std::string feedLinkText(const std::string& link) {
    const std::string lower = lowerAscii(link.substr(0, 8));
    if (startsWith(lower, "http://")) return "#http://" + link.substr(7);
    if (startsWith(lower, "https://")) return "#http://" + link.substr(8);
    if (link.empty()) return {};
    return ". " + link;
}

FeedDuplicates::FeedDuplicates(const std::vector<FeedEntry>& previous,
                               const std::string& previousFirstDate, bool dated)
    : m_firstDate(previousFirstDate), m_dated(dated) {
    // Twice the entry count is reserved so the set does not rehash while filling.
    m_keys.reserve(previous.size() * 2);
    for (const FeedEntry& entry : previous) m_keys.insert(key(entry));
}

std::string FeedDuplicates::key(const FeedEntry& entry) const {
    // The '\0' separator keeps keys apart: title "ab" with date "c" differs from title "a" with
    // date "bc".
    return entry.title + '\0' + (m_dated ? entry.date : entry.link);
}

bool FeedDuplicates::isOld(const FeedEntry& entry) const {
    // The dates are compared as strings. In a dated feed, an entry not greater than the previous
    // first date is old even if its key is new.
    if (m_dated && !m_firstDate.empty() && !(entry.date > m_firstDate)) return true;
    return m_keys.count(key(entry)) > 0;
}

// Only the first entry decides whether a whole feed is dated.
bool FeedDuplicates::datedFeed(const std::vector<FeedEntry>& entries) {
    // An entry without any date (Atom without `updated`) has nothing to compare by date.
    return !entries.empty() && !entries.front().date.empty() &&
           entries.front().date.find('[') == std::string::npos;
}

std::string feedStamp(const DateTime& now) {
    std::tm tm{};
    tm.tm_year = now.year - 1900;
    tm.tm_mon = now.month - 1;
    tm.tm_mday = now.day;
    tm.tm_hour = now.hour;
    // The minute is raised by one and mktime normalises it. For example, 23:59 on the 31st becomes
    // 00:00 on the 1st of the next month. tm_isdst -1 lets mktime decide daylight saving.
    tm.tm_min = now.minute + 1;
    tm.tm_isdst = -1;
    std::mktime(&tm);  // carries the minute into hours, days, months and years
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min);
    return buf;
}

std::string feedFilePath(const std::string& folder, const std::string& address,
                         const DateTime& now) {
    DownloadNameRules rules;
    rules.today = now;
    std::string name = downloadFileName(address, rules);
    const size_t dot = name.rfind('.');
    // The check dot > 0 keeps a name that begins with '.' whole, while "feed.rss" becomes "feed".
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    const std::string tail = "__" + feedStamp(now) + ".xml";
    std::string path = folder + "/" + name + tail;
    // Numbers from 2 to 9999 are tried. If all are taken, the last path tried is returned.
    for (int n = 2; fileExists(path) && n < 10000; ++n)
        path = folder + "/" + name + "~" + std::to_string(n) + tail;
    return path;
}

std::int64_t feedStampTime(const std::string& path) {
    const size_t end = path.size() >= 4 ? path.size() - 4 : 0;
    // Only the twelve characters right before ".xml", in any case, are read. A name without twelve
    // of them, a stamp that is not all digits, or an mktime failure gives 0.
    if (end < 12 || lowerAscii(path.substr(end)) != ".xml") return 0;
    const std::string stamp = path.substr(end - 12, 12);
    if (!isDigitText(stamp)) return 0;
    std::tm tm{};
    tm.tm_year = std::stoi(stamp.substr(0, 4)) - 1900;
    tm.tm_mon = std::stoi(stamp.substr(4, 2)) - 1;
    tm.tm_mday = std::stoi(stamp.substr(6, 2));
    tm.tm_hour = std::stoi(stamp.substr(8, 2));
    tm.tm_min = std::stoi(stamp.substr(10, 2));
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    return t == static_cast<std::time_t>(-1) ? 0 : static_cast<std::int64_t>(t);
}

std::string feedHost(const std::string& address) {
    // Without any '/', the whole address is returned.
    return address.substr(0, address.find('/'));
}

std::string channelName(const std::string& text) {
    const size_t cut = text.find("//");
    // For example, "Site news   // a.org/rss" gives "Site news".
    return cut == std::string::npos ? text : trimmed(text.substr(0, cut));
}

std::string lookUpQuestion(const std::vector<std::string>& names) {
    const size_t n = names.size();
    std::string text = "Look up " + std::to_string(n) + " channels?" + "\r\r";
    for (size_t i = 0; i < n && i < 10; ++i) text += "-  " + names[i] + "\r";
    // Only the first ten names are listed. For example, 13 channels end with "and 3 channel more".
    if (n > 10) text += "\rand " + std::to_string(n - 10) + " channel more";
    return text;
}

std::string feedItemSaveName(const std::string& channelLink, const std::vector<std::string>& shown,
                             const std::string& title) {
    std::string link = extractLink(channelLink);
    if (startsWith(link, "http://")) link = link.substr(7);
    if (startsWith(link, "www.")) link = link.substr(4);
    std::string date;
    for (const std::string& line : shown) {
        if (!startsWith(line, "date:\t")) continue;
        // Takes seven characters from index 7 of the first "date:\t" line and turns its third one
        // into '_'. Without such a line the date part is empty.
        date = line.substr(7, 7);
        if (date.size() >= 3) date[2] = '_';
        break;
    }
    std::string name = link + "__" + date + "_" + title.substr(0, 40);
    name = replaceAll(replaceAll(name, ' ', '_'), '.', '_') + ".txt";
    // Decoding happens before fileNameSafe because decoding can bring back characters a file name
    // may not hold.
    return fileNameSafe(urlDecode(name, true, false));
}

std::vector<std::string> findFeedLinkLines(const std::string& pageHead, const TxCharList& types) {
    std::vector<std::string> lines;
    // The head is cut again, so a longer input is searched only in its first 20001 bytes.
    const std::string head = pageHead.substr(0, 20001);
    const std::string channel = types.tx_tx2TxChars(txFeedOrange, false, false);
    size_t at = 0;
    while ((at = head.find("application/rss+xml", at)) != std::string::npos) {
        const size_t href = head.find("href=\"", at);
        const size_t title = head.find("title=\"", at);
        // Moving past the 19 characters of the marker makes the next search start after this
        // match. href and title are searched from the marker forward, so they can come from a
        // later tag.
        at += 19;
        if (href == std::string::npos) break;
        const size_t hrefEnd = head.find('"', href + 6);
        if (hrefEnd == std::string::npos) break;
        const std::string address = blankControls(head.substr(href + 6, hrefEnd - href - 6));
        std::string name = "no feed title";
        // A title is used only when it comes before the href. Otherwise the name stays "no feed
        // title".
        if (title != std::string::npos && title < href) {
            const size_t titleEnd = head.find('"', title + 7);
            if (titleEnd != std::string::npos)
                name =
                    trimmed(blankControls(html2text(head.substr(title + 7, titleEnd - title - 7))));
        }
        if (address.size() <= 5 || address[0] == '/' || !startsWith(address, "http://")) continue;
        const std::string bare = address.substr(7);
        bool known = false;
        // Only the odd-index lines, which hold the addresses, are compared, so an address already
        // listed is not offered twice.
        for (size_t i = 1; i < lines.size(); i += 2)
            known = known || lines[i] == "\t#http://" + bare;
        if (known) continue;
        lines.push_back(channel + name + "   // " + bare);
        lines.push_back("\t#http://" + bare);
    }
    return lines;
}

}  // namespace quib
