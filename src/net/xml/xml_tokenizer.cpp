/*
 * Splits text into tags for the XML parser. Each call to next() finds the next '<' and the '>'
 * after it, takes the trimmed text up to the following '<' as the tag's content, and moves m_pos
 * to the end of that content, so the scan only goes forward. The kind comes from the tag's first
 * and last characters, and the name is split from the attributes at the first blank.
 */
#include "net/xml/xml_tokenizer.h"

namespace quib {

namespace {

// Every byte up to 32 counts as blank, control characters included; bytes above 127 do not,
// because of the unsigned cast.
bool isSpace(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// Tab and line breaks split a tag like a blank: feeds break long start tags over lines.
bool isWordBreak(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string_view trimView(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isSpace(text[begin])) ++begin;
    while (end > begin && isSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

bool XmlTokenizer::next(XmlTag& tag) {
    while (m_pos < m_text.size()) {
        const size_t open = m_text.find('<', m_pos);
        if (open == std::string_view::npos) break;
        const size_t close = m_text.find('>', open + 1);
        if (close == std::string_view::npos) break;
        std::string_view inner = m_text.substr(open + 1, close - open - 1);

        // The content: up to the next '<', or past a CDATA section that follows the tag.
        size_t after = close + 1;
        while (after < m_text.size() && isSpace(m_text[after])) ++after;
        size_t end;
        // For example, "<d><![CDATA[a<b]]></d>" gives content "<![CDATA[a<b]]>", because the
        // search for '<' starts after "]]>".
        if (startsWith(m_text.substr(after), "<![")) {
            const size_t sectionEnd = m_text.find("]]>", close + 1);
            // An unterminated section, or one with no '<' after it, makes the content run to the
            // end of the text.
            end = sectionEnd == std::string_view::npos ? std::string_view::npos
                                                       : m_text.find('<', sectionEnd + 3);
        } else {
            end = m_text.find('<', close + 1);
        }
        if (end == std::string_view::npos) end = m_text.size();
        tag.content = trimView(m_text.substr(close + 1, end - close - 1));
        m_pos = end;

        tag.kind = XmlTagKind::Start;
        if (startsWith(inner, "?")) {
            tag.kind = XmlTagKind::Declaration;
            inner.remove_prefix(1);
            // "<?xml version="1.0"?>" gives the name "xml" and the attributes version="1.0".
            if (!inner.empty() && inner.back() == '?') inner.remove_suffix(1);
        } else if (startsWith(inner, "!")) {
            // Other markup keeps its '!' in the name, such as "!DOCTYPE".
            tag.kind = startsWith(inner, "!-") ? XmlTagKind::Comment : XmlTagKind::Markup;
        } else if (startsWith(inner, "/")) {
            tag.kind = XmlTagKind::Close;
            inner.remove_prefix(1);
        } else if (!inner.empty() && inner.back() == '/') {
            tag.kind = XmlTagKind::Empty;
            inner.remove_suffix(1);
        }

        size_t split = 0;
        if (startsWith(inner, "!--")) {
            // The attributes keep the closing dashes: "<!-- hi -->" gives the attributes "hi --".
            split = 3;  // "<!--text-->" is a comment too, not an element named "!--text--"
        } else {
            while (split < inner.size() && !isWordBreak(inner[split])) ++split;
        }
        tag.name = inner.substr(0, split);
        tag.attributes = trimView(inner.substr(split));
        // A tag with an empty name, such as "<>", "</>" or "< a>", is skipped and the search goes
        // on.
        if (!tag.name.empty()) return true;
    }
    // Later calls then return false at once.
    m_pos = m_text.size();
    return false;
}

}  // namespace quib
