// The feed operations on a parsed tree: the item list the channel update works from and the
// rendering of one item for the viewer.
#include <string>
#include <vector>

#include "html/text_conversions.h"
#include "net/xml/feed_dates.h"
#include "net/xml/xml_object.h"

namespace quib {

namespace {

// True when `part` occurs anywhere in `text`. By std::string::find, an empty `part` is always
// found.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

// RSS keeps the author as plain child content and falls back to the Dublin Core creator when
// `author` is empty or missing. Atom nests it in author/name, so the selection steps down into
// `author` and back up, which leaves current on the item for the caller's next reads.
std::string TxmlObjectMaster::author() {
    if (!m_atom) {
        std::string name = cleanTagContent("author");
        return name.empty() ? cleanTagContent("dc:creator") : name;
    }
    const TxmlObject* author = m_current->child("author");
    // Both levels are checked before selecting, so selectUp only runs after selectChild has really
    // moved down.
    if (!author || !author->child("name")) return {};
    selectChild("author");
    std::string name = cleanTagContent("name");
    selectUp();
    return name;
}

// Walks every item or entry in document order through selectFirstInDocument and
// selectNextInDocument, so current ends on the last one. Each pass pushes exactly six lines.
void TxmlObjectMaster::itemList(std::vector<std::string>& lines) {
    const std::string tag = m_atom ? "entry" : "item";
    if (!selectFirstInDocument(tag)) {
        m_ui.message("OM.itemList: tag not found = " + tag);
        return;
    }
    do {
        // date(true) gives an RSS item without dates the feed or file date. An Atom entry without
        // a date element still yields an empty line.
        lines.push_back(date(true));
        lines.push_back(cleanTagContent("category"));
        lines.push_back(cleanTagContent("title"));
        lines.push_back(extractLink(cleanTagContent("link")));
        lines.push_back(author());
        // Counts only a direct child whose stored content is non-empty. It does not gather xhtml
        // text the way getTagContent does.
        auto filled = [this](const char* name) {
            const TxmlObject* found = m_current->child(name);
            return found && !found->content().empty();
        };
        const bool hasContent =
            m_atom ? filled("summary") || filled("content") : filled("description");
        lines.push_back(hasContent ? "+" : "");
    } while (selectNextInDocument());
}

// Tries items in document order and stops at the first whose title, date and link all match. Each
// `continue` goes to the loop condition, which moves on to the next item.
bool TxmlObjectMaster::itemText(const std::string& titleAndDate, const std::string& link,
                                std::vector<std::string>& lines) {
    lines.clear();
    if (!selectFirstInDocument(m_atom ? "entry" : "item")) return false;
    // An item listed while the other daylight saving state was in effect shows its date one
    // hour apart from how it reads now.
    const int shift = daylightSavingNow() ? -1 : 1;
    bool found = false;
    std::string title, date;
    do {
        title = cleanTagContent("title");
        if (!contains(titleAndDate, title)) continue;
        date = this->date(true);
        // Example: with daylight saving now, shift is -1, so an item that now reads .25.0315:1300
        // is also found in a line that listed it as .25.0315:1200.
        if (!contains(titleAndDate, date) && !contains(titleAndDate, shiftCompactDate(date, shift)))
            continue;
        // The link gets the same cleaning itemList gave it, so a link taken from a listed line
        // compares equal.
        if (extractLink(cleanTagContent("link")) != link) continue;
        found = true;
    } while (!found && selectNextInDocument());
    if (!found) return false;

    const std::string author = this->author();
    // The fixed header. Once the item is read, the channel title and link are inserted at
    // positions 1 and 2, ahead of the underline.
    lines = {"",
             std::string(53, '_'),
             "",
             "link:\t" + link,
             "date:\t" + date,
             "author:\t" + (author.empty() ? std::string("-") : author),
             "",
             "",
             title,
             ""};
    // RSS feeds commonly put full text in content:encoded. A plain `content` child wins when both
    // exist.
    const char* contentName = m_current->child("content")           ? "content"
                              : m_current->child("content:encoded") ? "content:encoded"
                                                                    : nullptr;
    if (m_atom) {
        if (m_current->child("summary"))
            lines.insert(lines.end(), {"--- summary ---", "", cleanTagContent("summary"), ""});
        if (contentName)
            lines.insert(lines.end(), {"--- content ---", "", cleanTagContent(contentName), ""});
    } else {
        if (m_current->child("description"))
            lines.insert(lines.end(), {cleanTagContent("description"), ""});
        if (contentName) {
            // Reads the raw content rather than cleanTagContent. The CDATA wrapper goes first and
            // the characters are repaired before the HTML conversion, the reverse of
            // cleanTagContent's order.
            std::string text = removeCdata(getTagContent(contentName));
            if (m_utf8) text = repairChars(text);
            text = html2text(html2text(text));
            lines.insert(lines.end(), {"--- content ---", "", text, ""});
        }
    }
    // Runs last because it moves current to the channel or feed element. A feed without one simply
    // lacks those two lines.
    if (selectFirstQuiet(m_atom ? "feed" : "channel")) {
        lines.insert(lines.begin() + 1, cleanTagContent("title"));
        lines.insert(lines.begin() + 2, extractLink(cleanTagContent("link")));
    }
    return true;
}

}  // namespace quib
