/*
 * Scans a saved article page by string search rather than parsing. PageReader takes the language
 * from the html tag, the title from the first heading after the body, then the category links and
 * the infobox links marked "++". It then walks the content from marker to marker, collecting link
 * targets, until it meets a navigation box, the references or an "External links" section. Entries
 * are link names, "=" headings and empty separators. A link without a closing quote stops the
 * scan, and its block is kept in openBlock.
 */
#include "devo/wiki_page_scan.h"

#include <array>

#include "html/text_conversions.h"
#include "util/url_codec.h"

namespace quib {

namespace {

constexpr size_t npos = std::string_view::npos;

constexpr std::string_view kLinkStart = "<a href=\"/wiki/";
constexpr std::string_view kDroppedTargets[] = {"International Standard Book Number",
                                                "Wikipedia:Citation needed", "OCLC"};

std::string underscoresToBlanks(std::string text) {
    for (char& c : text)
        if (c == '_') c = ' ';
    return text;
}

std::string withoutTags(std::string_view text) {
    // An unclosed "<" drops everything after it; a ">" outside a tag is kept as text.
    std::string out;
    bool inTag = false;
    for (char c : text) {
        if (c == '<')
            inTag = true;
        else if (c == '>' && inTag)
            inTag = false;
        else if (!inTag)
            out += c;
    }
    return out;
}

// The end of the element opened at `from` by `open`, counting the same elements nested in
// it; the text's end when it is never closed.
size_t elementEnd(std::string_view text, size_t from, std::string_view open,
                  std::string_view close) {
    int depth = 1;
    size_t pos = from + open.size();
    // For "<ul><li><ul></ul></li></ul>" from 0, the inner "<ul" raises the depth to 2, and the
    // second "</ul>" brings it to 0 and returns the position after it.
    size_t nextOpen = text.find(open, pos), nextClose = text.find(close, pos);
    while (nextClose != npos) {
        if (nextOpen < nextClose) {
            ++depth;
            pos = nextOpen + open.size();
            nextOpen = text.find(open, pos);
        } else {
            pos = nextClose + close.size();
            if (--depth == 0) return pos;
            nextClose = text.find(close, pos);
            // An open found before the new position lies inside the close just passed, so it is
            // searched again from there and not counted.
            if (nextOpen < pos) nextOpen = text.find(open, pos);
        }
    }
    return text.size();
}

// The text from the end of `marker` up to `end` (exclusive), searched from `from`.
std::string_view between(std::string_view text, size_t from, std::string_view marker,
                         std::string_view end, size_t* after = nullptr) {
    const size_t start = text.find(marker, from);
    if (start == npos) return {};
    const size_t s = start + marker.size();
    // With no `end`, the text runs to the end and `after` is the text's size; with no marker,
    // `after` is left unchanged.
    const size_t e = std::min(text.find(end, s), text.size());
    if (after) *after = e;
    return text.substr(s, e - s);
}

// The markers of the content walk, each one's next position kept so that every marker is
// searched through the text only once.
enum Marker {
    NavContent,
    Navbox,
    References,
    Section,
    Subsection,
    Paragraph,
    List,
    Numbered,
    Table
};
constexpr std::array<std::string_view, 9> kMarkers = {"<div class=\"NavContent",
                                                      "<table class=\"navbox",
                                                      "<ol class=\"references",
                                                      "<h2><span class=\"mw-headline\" id=\"",
                                                      "<h3><span class=\"mw-headline\" id=\"",
                                                      "<p>",
                                                      "<ul>",
                                                      "<ol>",
                                                      "<table"};

class MarkerCursor {
public:
    // Starting at 0 makes each marker be searched on the first call. A marker once not found stays
    // npos and is never searched again.
    explicit MarkerCursor(std::string_view text) : m_text(text) { m_next.fill(0); }

    // The first marker at or after `pos` (the first listed on a tie), or false.
    bool next(size_t pos, Marker& marker, size_t& at) {
        at = npos;
        for (size_t k = 0; k < kMarkers.size(); ++k) {
            // Positions only move forward, so only passed markers are searched again. The strict
            // "<" gives ties to the earlier marker: "<table class=\"navbox" matches both Navbox
            // and Table and is taken as Navbox.
            if (m_next[k] != npos && m_next[k] < pos) m_next[k] = m_text.find(kMarkers[k], pos);
            if (m_next[k] < at) {
                at = m_next[k];
                marker = static_cast<Marker>(k);
            }
        }
        return at != npos;
    }

private:
    std::string_view m_text;
    std::array<size_t, kMarkers.size()> m_next;
};

class PageReader {
public:
    explicit PageReader(std::string_view html) : m_html(html) {}

    WikiPageScan read() {
        // 12 is the marker's length; the next two characters are taken as the language code.
        if (const size_t lang = m_html.find("<html lang=\""); lang != npos)
            m_scan.language = std::string(m_html.substr(lang + 12, 2));
        readTitle();
        // An open link among the categories stops the scan before the content is read.
        if (readCategories()) readContent();
        return std::move(m_scan);
    }

private:
    void readTitle() {
        const size_t body = m_html.find("<body class=\"mediawiki");
        if (body == npos) return;
        size_t idEnd = 0;
        between(m_html, body, "<h1 id=\"", "\">", &idEnd);
        // An id without its closing quote leaves idEnd at the text's size, and no title is set.
        if (idEnd >= m_html.size()) return;
        const std::string_view heading = between(m_html, idEnd, "\">", "</h1>");
        m_scan.title = repairChars(underscoresToBlanks(withoutTags(heading)));
    }

    bool readCategories() {
        size_t div = m_html.find("<div id='catlinks'");
        if (div == npos) div = m_html.find("<div id=\"catlinks\"");
        if (div == npos) return true;
        const size_t list = m_html.find("<ul>", div);
        if (list == npos) return true;
        const size_t end = std::min(m_html.find("</ul>", list), m_html.size());
        if (!links(m_html.substr(list, end - list), "")) return false;
        // This empty entry closes the categories and becomes a blank item in the output.
        m_scan.entries.emplace_back();
        return true;
    }

    bool readContent() {
        const size_t content = m_html.find("<div id=\"mw-content-text\"");
        if (content == npos) return true;
        // Links in the infobox are marked "++". The walk below skips every table it meets, this
        // one included.
        if (const size_t box = m_html.find("<table class=\"infobox", content); box != npos) {
            m_scan.entries.push_back("= Infobox =");
            const size_t end = elementEnd(m_html, box, "<table", "</table>");
            if (!links(m_html.substr(box, end - box), "++")) return false;
        }
        m_scan.entries.emplace_back();
        m_scan.entries.push_back("= " + m_scan.title + " =");
        return walk(content);
    }

    // Section by section up to the navigation boxes, the references or "External links".
    bool walk(size_t pos) {
        MarkerCursor cursor(m_html);
        Marker marker = NavContent;
        size_t at;
        while (cursor.next(pos, marker, at)) {
            switch (marker) {
                case NavContent:
                case Navbox:
                case References:
                    return true;
                case Section:
                case Subsection: {
                    const size_t id = at + kMarkers[marker].size();
                    pos = std::min(m_html.find('"', id), m_html.size());
                    const std::string heading = headingText(m_html.substr(id, pos - id));
                    // Only an h2 "External links" ends the walk; an h3 of that name is kept as a
                    // subsection.
                    if (marker == Section && heading == "External links") return true;
                    m_scan.entries.push_back(marker == Section ? "= " + heading + " ="
                                                               : "=== " + heading + " ===");
                    break;
                }
                case Paragraph: {
                    // A paragraph without "</p>" runs to the text's end, which ends the walk. A
                    // separator follows only a paragraph that gave a link.
                    pos = std::min(m_html.find("</p>", at), m_html.size());
                    const size_t before = m_scan.entries.size();
                    if (!links(m_html.substr(at, pos - at), "")) return false;
                    if (m_scan.entries.size() > before) m_scan.entries.emplace_back();
                    break;
                }
                case List:
                    // elementEnd counts nested lists, so an inner list is read with its parent and
                    // not met again.
                    pos = elementEnd(m_html, at, "<ul", "</ul>");
                    if (!links(m_html.substr(at, pos - at), "")) return false;
                    break;
                case Numbered:
                    pos = elementEnd(m_html, at, "<ol", "</ol>");
                    if (!links(m_html.substr(at, pos - at), "")) return false;
                    break;
                case Table:
                    pos = elementEnd(m_html, at, "<table", "</table>");
                    break;
            }
        }
        return true;
    }

    // A heading id: "_" for blanks and "." for "%" of the percent-escapes.
    static std::string headingText(std::string_view id) {
        // For example, the id "Ohm.27s_law" becomes "Ohm%27s law" and then "Ohm's law".
        std::string text(id);
        for (char& c : text) {
            if (c == '_')
                c = ' ';
            else if (c == '.')
                c = '%';
        }
        return urlDecode(text, false, false);
    }

    bool links(std::string_view block, std::string_view mark) {
        if (wikiLinkTargets(block, mark, m_scan.entries)) return true;
        // The whole block is kept so the message can show where the open link was.
        m_scan.openBlock = std::string(block);
        return false;
    }

    std::string_view m_html;
    WikiPageScan m_scan;
};

}  // namespace

bool wikiLinkTargets(std::string_view block, std::string_view mark, std::vector<std::string>& out) {
    for (size_t at = block.find(kLinkStart); at != npos; at = block.find(kLinkStart, at)) {
        at += kLinkStart.size();
        const size_t end = block.find('"', at);
        if (end == npos) return false;
        std::string target =
            urlDecode(underscoresToBlanks(std::string(block.substr(at, end - at))), false, false);
        bool dropped = false;
        // Names are compared after decoding, so "International_Standard_Book_Number" in an address
        // is dropped too.
        for (std::string_view drop : kDroppedTargets) dropped = dropped || target == drop;
        if (!dropped) out.push_back(std::string(mark) + target);
        at = end + 1;
    }
    return true;
}

WikiPageScan scanWikiPage(std::string_view html) {
    return PageReader(html).read();
}

}  // namespace quib
