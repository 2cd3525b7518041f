#include "exchange/xml_finisher.h"

#include <cctype>

#include "exchange/feed_date.h"
#include "html/text_conversions.h"
#include "util/cp1252.h"
#include "util/text_checks.h"

namespace quib {

namespace {

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':' || c == '-' ||
           c == '.';
}

// "<" followed by what can begin a tag, an end tag, a comment or a declaration.
bool startsMarkup(const std::string& text, size_t at) {
    // A '<' as the last character starts no markup and stays in the text.
    if (at + 1 >= text.size()) return false;
    const char next = text[at + 1];
    return std::isalpha(static_cast<unsigned char>(next)) || next == '/' || next == '!' ||
           next == '?' || next == '_' || next == ':';
}

// The reference at `at` ("&" ... ";", at most 10 characters inside), or empty.
std::string referenceAt(const std::string& text, size_t at) {
    const size_t end = text.find(';', at + 1);
    // "&;" is rejected, and end - at > 11 limits the inside to 10 characters; "&amp;" gives at =
    // 0, end = 4 and is accepted.
    if (end == std::string::npos || end == at + 1 || end - at > 11) return {};
    // '#' is allowed only as the first inside character, so "&#38;" passes, and so does "&#x26;"
    // because 'x' is alphanumeric.
    for (size_t i = at + 1; i < end; ++i)
        if (!std::isalnum(static_cast<unsigned char>(text[i])) && !(i == at + 1 && text[i] == '#'))
            return {};
    return text.substr(at, end - at + 1);
}

std::string escapeText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const std::string ref = text[i] == '&' ? referenceAt(text, i) : std::string();
        if (ref.empty()) {
            // Text outside a reference is escaped one character at a time.
            out += escapeMarkup(std::string_view(text).substr(i, 1), kTextReserved);
            continue;
        }
        static const char* const kXml[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
        bool keep = ref[1] == '#';
        for (const char* known : kXml) keep = keep || ref == known;
        // decodeEntity returns a single char, so a named reference becomes one Windows-1252 byte
        // before it is escaped.
        const char decoded = keep ? '\0' : decodeEntity(ref);
        // A reference XML knows stays; one we do not know becomes plain text (its '&'
        // escaped), so that it cannot break the document.
        if (keep)
            out += ref;
        else if (decoded == '\x81')
            out += escapeMarkup(ref, kTextReserved);
        else
            out += escapeMarkup(std::string_view(&decoded, 1), kTextReserved);
        // Skips the rest of the reference; the loop's ++i then steps past the ';'.
        i += ref.size() - 1;
    }
    return out;
}

// The date inside its surrounding blanks and line breaks.
std::string normalisedDate(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t\r\n");
    // Text that is all blanks is returned unchanged and never reaches feedDate.
    if (begin == std::string::npos) return text;
    const size_t end = text.find_last_not_of(" \t\r\n") + 1;
    // Only the trimmed middle is rewritten; the surrounding blanks and line breaks are kept as
    // they were.
    return text.substr(0, begin) + feedDate(text.substr(begin, end - begin)) + text.substr(end);
}

class Finisher {
public:
    explicit Finisher(const std::string& text) : m_text(text) {}

    XmlFinish run() {
        // Each step advances m_at by at least one character, because textRun begins its end at
        // m_at + 1.
        while (m_at < m_text.size()) {
            if (m_text[m_at] == '<' && startsMarkup(m_text, m_at)) {
                if (!markup()) return fail();
            } else {
                textRun();
            }
        }
        if (!m_open.empty()) {
            // Only the innermost element still open is named.
            m_problem = "missing </" + m_open.back() + ">";
            return fail();
        }
        XmlFinish done;
        done.ok = true;
        // Escaping and the date rewriting work on single-byte text; the conversion to UTF-8
        // happens only here.
        done.text = cp1252ToUtf8(m_out);
        return done;
    }

private:
    XmlFinish fail() {
        XmlFinish failed;
        failed.message = m_problem;
        return failed;
    }

    std::string lineText() const { return std::to_string(m_line); }

    // Called after the line number is read, so a message names the line on which the markup
    // begins.
    void advanceTo(size_t end) {
        for (size_t i = m_at; i < end; ++i)
            if (m_text[i] == '\n') ++m_line;
        m_at = end;
    }

    void textRun() {
        size_t end = m_at + 1;
        while (end < m_text.size() && !(m_text[end] == '<' && startsMarkup(m_text, end))) ++end;
        std::string escaped = escapeText(m_text.substr(m_at, end - m_at));
        // Only text whose innermost open element is pubDate or lastBuildDate is rewritten.
        if (!m_open.empty() && (m_open.back() == "pubDate" || m_open.back() == "lastBuildDate"))
            escaped = normalisedDate(escaped);
        m_out += escaped;
        advanceTo(end);
    }

    // Copies the markup up to and including `terminator`; false when it never comes.
    bool copyUntil(const std::string& terminator, const std::string& missing) {
        const size_t end = m_text.find(terminator, m_at + 1);
        if (end == std::string::npos) {
            m_problem = "miss \"" + missing + "\" in Line: " + lineText();
            return false;
        }
        m_out.append(m_text, m_at, end + terminator.size() - m_at);
        advanceTo(end + terminator.size());
        return true;
    }

    bool markup() {
        if (m_text.compare(m_at, 4, "<!--") == 0) return copyUntil("-->", "-->");
        // A CDATA section without its end is reported as a missing ">".
        if (m_text.compare(m_at, 9, "<![CDATA[") == 0) return copyUntil("]]>", ">");
        // Any other "<!" or "<?" markup is copied up to the first '>', and quotes are not
        // considered.
        if (m_text[m_at + 1] == '!' || m_text[m_at + 1] == '?') return copyUntil(">", ">");
        return tag();
    }

    bool tag() {
        size_t end = m_at + 1;
        char quote = 0;
        // Inside quotes, '>' and '<' do not end the tag. An unquoted '<' stops the scan, and the
        // tag is then reported as missing its ">".
        for (; end < m_text.size(); ++end) {
            const char c = m_text[end];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>' || c == '<') {
                break;
            }
        }
        if (end >= m_text.size() || m_text[end] != '>') {
            m_problem = "miss \">\" in Line: " + lineText();
            return false;
        }
        const bool closing = m_text[m_at + 1] == '/';
        size_t nameEnd = m_at + (closing ? 2 : 1);
        while (nameEnd < end && isNameChar(m_text[nameEnd])) ++nameEnd;
        const std::string name =
            m_text.substr(m_at + (closing ? 2 : 1), nameEnd - m_at - (closing ? 2 : 1));
        if (closing) {
            if (m_open.empty() || m_open.back() != name) {
                // A mismatched end tag reports the element that was expected; with nothing open,
                // it reports the end tag's own name.
                m_problem = "missing </" + (m_open.empty() ? name : m_open.back()) + ">";
                return false;
            }
            m_open.pop_back();
        } else if (m_text[end - 1] != '/') {
            m_open.push_back(name);
        }
        m_out.append(m_text, m_at, end + 1 - m_at);
        advanceTo(end + 1);
        return true;
    }

    // A reference to the caller's string, so the Finisher must not outlive it; finishXml keeps its
    // joined text alive across run().
    const std::string& m_text;
    size_t m_at = 0;
    int m_line = 1;
    std::string m_out;
    std::vector<std::string> m_open;
    std::string m_problem;
};

size_t findIgnoringCase(const std::string& text, const std::string& word) {
    // Both strings are lowered, so the match ignores ASCII case.
    return lowerAscii(text).find(lowerAscii(word));
}

}  // namespace

XmlFinish finishXml(const std::vector<std::string>& lines) {
    // With no lines, the first line is empty and fails the encoding check below.
    std::string first = lines.empty() ? std::string() : lines[0];
    const size_t iso = findIgnoringCase(first, "ISO-8859-1");
    if (iso != std::string::npos) {
        // "ISO-8859-1" is exactly 10 characters, so encoding="iso-8859-1" becomes
        // encoding="UTF-8".
        first.replace(iso, 10, "UTF-8");
    } else if (findIgnoringCase(first, "UTF-8") == std::string::npos) {
        XmlFinish failed;
        failed.message = "miss \"ISO-8859-1\" or \"UTF-8\" in Line: 1\r\r" + first;
        return failed;
    }
    std::string text = first;
    for (size_t i = 1; i < lines.size(); ++i) text += "\r\n" + lines[i];
    return Finisher(text).run();
}

}  // namespace quib
