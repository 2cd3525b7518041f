/*
 * Turns HTML into plain item text in one left-to-right pass of HtmlTextReader. Tags are read for
 * line breaks, list bullets, bold marks "!_" and "_!" and link addresses, then dropped; "{...}"
 * runs are dropped; references are decoded with decodeReference; all other characters are copied,
 * tabs as spaces. Each CloseFinder remembers the next '>' or '}', so no stretch of the text is
 * scanned twice.
 */
#include <cctype>
#include <cstring>
#include <string>

#include "html/text_conversions.h"
#include "util/text_checks.h"

namespace quib {

namespace {

constexpr size_t kMaxReference = 8;  // "&hellip;": longer runs are not taken for references

bool isReferenceChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '#';
}

bool isPunctuation(char c) {
    return c != '\0' && std::strchr(".,;:!?)]}'\"", c);
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool startsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// True when the tag is exactly `name` or `name` followed by attributes.
bool isTag(const std::string& lower, const char* name) {
    size_t n = std::strlen(name);
    return startsWith(lower, name) && (lower.size() == n || isBlank(lower[n]));
}

// The quoted http address of a link tag, or empty.
std::string linkAddress(const std::string& tag) {
    // Only the first 20 characters are searched for "href"; after it, '=' and blanks are skipped
    // and the value must be quoted, start with "http" and be longer than 8 characters.
    size_t href = lowerAscii(std::string_view(tag).substr(0, 20)).find("href");
    if (href == std::string::npos) return {};
    size_t pos = href + 4;
    while (pos < tag.size() && (tag[pos] == '=' || isBlank(tag[pos]))) ++pos;
    if (pos >= tag.size() || (tag[pos] != '"' && tag[pos] != '\'')) return {};
    size_t end = tag.find(tag[pos], pos + 1);
    if (end == std::string::npos) return {};
    std::string address = tag.substr(pos + 1, end - pos - 1);
    return startsWith(address, "http") && address.size() > 8 ? address : std::string();
}

// Finds the next closing character for positions that only grow, searching each stretch of
// the text once, so a text full of unclosed '<' stays linear.
struct CloseFinder {
    char close;
    size_t pos = 0;
    bool searched = false;

    size_t next(const std::string& text, size_t from) {
        // A cached position is reused while it is still at or past from; a cached npos is kept for
        // good, because no closer exists further on, so callers must pass from values that never
        // decrease.
        if (!searched || (pos != std::string::npos && pos < from)) {
            pos = text.find(close, from);
            searched = true;
        }
        return pos;
    }
};

class HtmlTextReader {
public:
    explicit HtmlTextReader(const std::string& html) : m_html(html) {}

    std::string run() {
        size_t i = 0;
        while (i < m_html.size()) i = step(i);
        // A link left open at the end of the text still gets its address written.
        flushAddress('\0');
        return m_out;
    }

private:
    char at(size_t i) const { return i < m_html.size() ? m_html[i] : '\0'; }

    size_t step(size_t i) {
        char c = m_html[i];
        if (c == '<') {
            size_t end = m_tagEnds.next(m_html, i + 1);
            // A '<' with no '>' after it, like a '{' with no '}', falls through and is copied as
            // an ordinary character.
            if (end != std::string::npos) {
                tag(m_html.substr(i + 1, end - i - 1), at(end + 1));
                return end + 1;
            }
        } else if (c == '{') {
            size_t end = m_braceEnds.next(m_html, i + 1);
            if (end != std::string::npos) return end + 1;
        } else if (c == '&') {
            return reference(i);
        }
        m_out += c == '\t' ? ' ' : c;
        return i + 1;
    }

    size_t reference(size_t i) {
        size_t end = i + 1;
        // At most seven characters may stand between '&' and ';', enough for "&hellip;" or
        // "&#x1F600;"; otherwise the '&' is copied and reading resumes right after it.
        while (end < m_html.size() && end - i < kMaxReference && isReferenceChar(m_html[end]))
            ++end;
        if (end > i + 1 && at(end) == ';') {
            m_out += decodeReference(m_html.substr(i, end - i + 1));
            return end + 1;
        }
        m_out += '&';
        return i + 1;
    }

    void tag(const std::string& tag, char next) {
        // Only the first eight characters are lowered, which is enough to tell the handled tags
        // apart.
        std::string lower = lowerAscii(std::string_view(tag).substr(0, 8));
        // The order of the tests matters: "br /" is matched before any other "br", isTag keeps
        // "br" from counting as "b", and any tag starting with 'p' ends the current line.
        if (lower == "br /" && tag.size() == 4) {
            m_out += "\r\r";
        } else if (isTag(lower, "b") || isTag(lower, "strong")) {
            m_out += "!_";
        } else if (isTag(lower, "/b") || startsWith(lower, "/stro")) {
            m_out += "_!";
        } else if (isTag(lower, "li")) {
            endLine();
            m_out += "\x95  ";
        } else if (startsWith(lower, "br")) {
            m_out += "\r\n";
        } else if (isTag(lower, "/li") || startsWith(lower, "p")) {
            endLine();
        } else if (startsWith(lower, "/p")) {
            endLine();
            // A closing paragraph leaves one empty line unless the output already ends with one.
            if (!m_out.empty() && !endsWith("\r\n\r\n")) m_out += "\r\n";
        } else if (isTag(lower, "a")) {
            flushAddress('\0');
            m_address = linkAddress(tag);
        } else if (isTag(lower, "/a")) {
            // The character after '>' decides whether a space follows the written address.
            flushAddress(next);
        }
    }

    bool endsWith(const char* tail) const {
        size_t n = std::strlen(tail);
        return m_out.size() >= n && m_out.compare(m_out.size() - n, n, tail) == 0;
    }

    void endLine() {
        if (!m_out.empty() && m_out.back() != '\n' && m_out.back() != '\r') m_out += "\r\n";
    }

    void flushAddress(char next) {
        if (m_address.empty()) return;
        m_out += " [ " + m_address + " ]";
        // A space is added only before a word, so "</a>." gives "text [ address ]." with no space
        // before the period.
        if (next != '\0' && !isPunctuation(next) && !isBlank(next) && next != '<') m_out += ' ';
        m_address.clear();
    }

    const std::string& m_html;
    std::string m_out;
    std::string m_address;  // of the open link, written after its text
    CloseFinder m_tagEnds{'>'};
    CloseFinder m_braceEnds{'}'};
};

}  // namespace

std::string html2text(const std::string& html) {
    return HtmlTextReader(html).run();
}

}  // namespace quib
