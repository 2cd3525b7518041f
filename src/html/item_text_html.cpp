/*
 * Converts an item text to HTML for pages. The text is entity-encoded first, then MarkupConverter
 * walks it, turning "!b ", "!l ", "!c " and "!1 " to "!9 " openers into tags, "!/" runs into
 * closers for the most recent open tags, and, in label mode, text before "::" into italic labels.
 * Digit openers link to the item's Internet children and are counted in the result. A markup error
 * returns the encoded text with no links and a problem message; tags still open at the end give a
 * problem too.
 */
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "html/text_conversions.h"

namespace quib {

namespace {

enum class Tag { Bold, Big, Link };

// Openers beyond ten at once are refused as a markup error.
constexpr size_t kMaxOpenTags = 10;

const char* closerOf(Tag tag) {
    switch (tag) {
        case Tag::Bold:
            return "</b>";
        case Tag::Big:
            return "</big>";
        case Tag::Link:
            // A link opens with a bold tag inside the anchor, so both close together.
            return "</b></a>";
    }
    return "";
}

bool isOpenerChar(char c) {
    return c == 'b' || c == 'l' || c == 'c' || (c >= '1' && c <= '9');
}

bool isLabelSeparator(char c) {
    return c != '\0' && std::strchr("!\"#()*+/;<=>?\\", c);
}

// A child's address goes into an attribute: it must not be able to close it.
std::string attributeSafe(const std::string& address) {
    std::string out;
    for (char c : address) {
        if (c == '"')
            out += "%22";
        else if (c == '<')
            out += "%3C";
        else if (c == '>')
            out += "%3E";
        else
            out += c;
    }
    return out;
}

class MarkupConverter {
public:
    MarkupConverter(const std::string& source, const ItemMarkupContext& item, bool labelMode)
        : m_source(source), m_item(item), m_labelMode(labelMode), m_text(encodeEntities(source)) {}

    ItemHtml run() {
        size_t i = 0;
        while (i < m_text.size()) {
            // On failure the encoded text is returned unconverted, with no links counted.
            if (!step(i)) return {m_text, 0, m_problem};
        }
        ItemHtml result{m_out, m_linksUsed, {}};
        // Open tags are not closed here; the output is returned with a problem naming how many
        // remain.
        if (!m_open.empty())
            result.problem =
                "Missing " + std::to_string(m_open.size()) + " close tag(s) in =>\r\r" + m_source;
        return result;
    }

private:
    char at(size_t i) const { return i < m_text.size() ? m_text[i] : '\0'; }

    // Converts what starts at i and moves i past it; false on a markup error.
    bool step(size_t& i) {
        char c = m_text[i];
        // A closer needs a space before "!/", which close then drops from the output.
        if (c == '!' && at(i + 1) == '/' && i > 0 && m_text[i - 1] == ' ') return close(i);
        if (c == '!' && isOpenerChar(at(i + 1)) && at(i + 2) == ' ') return open(i);
        if (m_labelMode && c == ':' && at(i + 1) == ':' && i > 0 && label(i)) return true;
        m_out += c;
        ++i;
        return true;
    }

    bool fail(const std::string& message) {
        m_problem = message + m_source;
        return false;
    }

    bool close(size_t& i) {
        size_t slashes = 0;
        while (at(i + 1 + slashes) == '/') ++slashes;
        if (slashes > m_open.size())
            return fail("CLOSE TAG ERROR: to many tag close in ixText2html in =>\r\r");
        if (!m_out.empty() && m_out.back() == ' ') m_out.pop_back();
        for (size_t k = 0; k < slashes; ++k) {
            m_out += closerOf(m_open.back());
            m_open.pop_back();
        }
        i += 1 + slashes;
        return true;
    }

    bool open(size_t& i) {
        if (m_open.size() >= kMaxOpenTags)
            return fail("OPEN TAG ERROR: more then 10 tag open in ixText2html in =>\r\r");
        char kind = m_text[i + 1];
        if (kind == 'c') {
            m_out += "<br>";
        } else if (kind == 'b' || (kind != 'l' && m_item.isLink)) {
            m_out += "<b>";
            m_open.push_back(Tag::Bold);
        } else if (kind == 'l') {
            m_out += "<big>";
            m_open.push_back(Tag::Big);
        } else if (!openLink(kind - '0')) {
            return false;
        }
        // Skipping three characters also drops the space after the opener.
        i += 3;
        return true;
    }

    bool openLink(int n) {
        std::string number = std::to_string(n);
        // n runs from 1 to 9, so n - 1 indexes children once n is no larger than their count.
        if (static_cast<size_t>(n) > m_item.children.size())
            return fail("OPEN TAG ERROR: illegal child No = " + number +
                        " for txInterNet in =>\r\r");
        const ItemChild& child = m_item.children[n - 1];
        if (std::abs(child.tx) != kTxInternet)
            return fail("OPEN TAG ERROR: child No = " + number +
                        " for txInterNet is not txInterNet in =>\r\r");
        // The child's text is taken as an address without its scheme.
        m_out += "<a href=\"http://" + attributeSafe(child.text) + "\"><b>";
        m_open.push_back(Tag::Link);
        ++m_linksUsed;
        return true;
    }

    // The run before "::" back to a separator becomes an italic label; false (and nothing
    // changed) when that run is empty.
    bool label(size_t& i) {
        size_t colons = at(i + 2) == ':' ? 3 : 2;
        // The label reaches back through the output to the nearest separator and skips leading
        // spaces; ';' and '>' end it after a reference or a tag.
        size_t start = m_out.size();
        while (start > 0 && !isLabelSeparator(m_out[start - 1])) --start;
        while (start < m_out.size() && m_out[start] == ' ') ++start;
        if (start == m_out.size()) return false;
        std::string text = m_out.substr(start);
        // A label that starts exactly where the last one ended gets a non-breaking space first:
        // "A::B::" gives "<i>A</i>&nbsp;<i>B</i>".
        bool afterLabel = start == m_lastLabelEnd;
        m_out.resize(start);
        if (afterLabel) m_out += "&nbsp;";
        m_out += colons == 3 ? "<i><u>" + text + "</u></i>" : "<i>" + text + "</i>";
        m_lastLabelEnd = m_out.size();
        i += colons;
        return true;
    }

    const std::string& m_source;
    const ItemMarkupContext& m_item;
    bool m_labelMode;
    std::string m_text;
    std::string m_out;
    std::vector<Tag> m_open;
    int m_linksUsed = 0;
    // Starts at npos so the first label never counts as following another.
    size_t m_lastLabelEnd = std::string::npos;
    std::string m_problem;
};

}  // namespace

ItemHtml ixText2html(const std::string& text, const ItemMarkupContext& item, bool labelMode) {
    return MarkupConverter(text, item, labelMode).run();
}

}  // namespace quib
