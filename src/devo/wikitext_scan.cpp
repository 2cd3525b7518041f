/*
 * Walks raw wikitext once, character by character, in a Scanner whose position, brace depth,
 * bracket depth and infobox flag carry state from one step to the next. Each step does one of
 * three things. It skips a construct that yields nothing (a comment, source block, reference,
 * reference list or external link) by jumping past its end. Otherwise it updates a depth counter,
 * or, at the outermost level, records a link target, heading, infobox line or main-article
 * argument. The scanner calls cleanWikitext on headings and infobox lines.
 */
#include "devo/wikitext_scan.h"

#include <cctype>

namespace quib {

namespace {

constexpr size_t npos = std::string_view::npos;
// How far the rest of an infobox's line is read: a page made of one endless line must not
// make every infobox read it all.
constexpr size_t kInfoboxLineLimit = 1000;

// The templates whose first argument names the main article of a section.
constexpr std::string_view kMainTemplates[] = {"{{main|",
                                               "{{siehe auch|",
                                               "{{Article d\xC3\xA9taill\xC3\xA9|",
                                               "{{article d\xC3\xA9taill\xC3\xA9|",
                                               "{{ap|",
                                               "{{vedi anche|",
                                               "{{artigo principal|"};
// Compared by value in openTemplate: only this template may open with a "prefixo" argument, which
// mainArticle passes over.
constexpr std::string_view kPortugueseMain = "{{artigo principal|";

// i may be at most the text's size (compare throws past it); a word running past the end just
// fails to match.
bool at(std::string_view text, size_t i, std::string_view word) {
    return text.compare(i, word.size(), word) == 0;
}

// A template name as the wiki reads it: the first letter in either case.
bool nameAt(std::string_view text, size_t i, std::string_view lowerName) {
    // Only the first letter is folded, so lowerName must be non-empty and lower case: "Refend" and
    // "refend" match "refend", "REFEND" does not.
    if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != lowerName[0])
        return false;
    return at(text, i + 1, lowerName.substr(1));
}

// The position just after the first `word` from `from`, or the text's end.
size_t after(std::string_view text, std::string_view word, size_t from) {
    // An unclosed construct therefore swallows the rest of the text instead of failing.
    const size_t at = text.find(word, from);
    return at == npos ? text.size() : at + word.size();
}

// A "<ref" element: self-closing when its start tag ends in "/>", else up to "</ref".
size_t refEnd(std::string_view text, size_t i) {
    // The search starts after "<ref"; "<ref name=a/>" ends just after "/>", "<ref>x</ref>" just
    // after "</ref", leaving ">" to an ordinary step.
    const size_t close = text.find('>', i + 4);
    if (close == npos) return text.size();
    if (text[close - 1] == '/') return close + 1;
    return after(text, "</ref", close + 1);
}

// From "{{refbegin" to the "}}" of the next "refend" template.
size_t refListEnd(std::string_view text, size_t i) {
    // 10 is the length of "{{refbegin" and 8 that of "{{refend"; templates in between are passed
    // without depth counting.
    size_t from = i + 10;
    while (true) {
        const size_t open = text.find("{{", from);
        if (open == npos) return text.size();
        if (nameAt(text, open + 2, "refend")) return after(text, "}}", open + 8);
        from = open + 2;
    }
}

// The end of a heading starting at i: the end of its closing "=" run, or its line's end when
// it has none.
size_t headingEnd(std::string_view text, size_t i) {
    // Three runs: the opening "="s, the text up to the next "=" or newline, the closing "="s; "==
    // Life ==\nX" ends at the newline.
    size_t j = i;
    while (j < text.size() && text[j] == '=') ++j;
    while (j < text.size() && text[j] != '=' && text[j] != '\n') ++j;
    while (j < text.size() && text[j] == '=') ++j;
    return j;
}

std::string upperFirst(std::string_view text) {
    // Only the first byte is raised, so a first letter written in several UTF-8 bytes keeps its
    // case.
    std::string out(text);
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

std::string trimmed(std::string_view text) {
    // Spaces, tabs and carriage returns go from both ends; a text made only of them becomes empty.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r") - first + 1));
}

class Scanner {
public:
    explicit Scanner(std::string_view text) : m_text(text) {}

    // Meant for one call: m_scan is moved out at the end.
    WikitextScan run() {
        while (m_pos < m_text.size()) step();
        return std::move(m_scan);
    }

private:
    void step() {
        const std::string_view t = m_text;
        const size_t i = m_pos;
        // Only the first character is switched on; each case checks its full marker, and anything
        // else advances one character.
        switch (t[i]) {
            case '<':
                if (at(t, i, "<!--")) return jump(after(t, ">", i + 4));
                if (at(t, i, "<sou")) return jump(after(t, "</source", i + 4));
                if (at(t, i, "<ref")) return jump(refEnd(t, i));
                break;
            case '[':
                if (at(t, i, "[http")) return jump(after(t, "]", i + 5));
                if (at(t, i, "[[")) return openLink();
                break;
            case ']':
                if (at(t, i, "]]")) return closeLink();
                break;
            case '{':
                if (at(t, i, "{{")) return openTemplate();
                break;
            case '}':
                if (at(t, i, "}}")) return closeTemplate();
                break;
            case '=':
                // Any "==" starts a heading, wherever it stands in a line.
                if (at(t, i, "==")) return heading();
                break;
        }
        ++m_pos;
    }

    void jump(size_t to) { m_pos = to; }

    void openLink() {
        // Only the outermost "[[" marks a target start; nested links only raise the depth.
        if (++m_brackets == 1) m_linkStart = m_pos + 2;
        m_pos += 2;
    }

    void closeLink() {
        if (m_brackets == 1) {
            // The target includes any label: "[[paris|city]]" gives "Paris|city".
            const std::string target = upperFirst(m_text.substr(m_linkStart, m_pos - m_linkStart));
            m_scan.entries.push_back(m_infobox ? "++" + target : target);
        }
        // A stray "]]" leaves the depth at zero instead of making it negative.
        if (m_brackets > 0) --m_brackets;
        m_pos += 2;
    }

    void openTemplate() {
        const size_t i = m_pos;
        // At a deeper level "{{refbegin" is an ordinary template.
        if (m_braces == 0 && nameAt(m_text, i + 2, "refbegin")) return jump(refListEnd(m_text, i));
        // Only a top-level template can open an infobox or name a main article.
        if (++m_braces == 1) {
            // The trailing blank is required: "{{Infobox person" matches, "{{Infobox|" does not.
            if (nameAt(m_text, i + 2, "infobox ")) openInfobox();
            for (std::string_view name : kMainTemplates)
                if (at(m_text, i, name)) mainArticle(i + name.size(), name == kPortugueseMain);
        }
        m_pos += 2;
    }

    void closeTemplate() {
        // Leaving the infobox adds two empty entries and stops the "++" marks.
        if (m_braces > 0 && --m_braces == 0 && m_infobox) {
            m_scan.entries.insert(m_scan.entries.end(), 2, std::string());
            m_infobox = false;
        }
        m_pos += 2;
    }

    void openInfobox() {
        const size_t start = m_pos + 2;
        // The line begins with the template name, e.g. "{{Infobox person" gives "== Infobox person
        // ==".
        std::string_view line = m_text.substr(start, kInfoboxLineLimit);
        line = line.substr(0, line.find('\n'));
        m_scan.entries.push_back("== " + cleanWikitext(std::string(line)) + " ==");
        // Later infoboxes still add their line but not their class.
        if (m_scan.infoboxClass.empty()) {
            const std::string_view rest = line.substr(8);
            m_scan.infoboxClass =
                trimmed(rest.substr(0, std::min(rest.find('|'), rest.find("}}"))));
        }
        m_infobox = true;
    }

    // The first argument from `from`, up to "|" or "}}"; an argument naming a link is not one.
    void mainArticle(size_t from, bool skipPrefix) {
        // "{{artigo principal|prefixo=x|Lisboa}}" records "Lisboa"; with no "|" after "prefixo",
        // nothing is recorded.
        if (skipPrefix && at(m_text, from, "prefixo")) {
            const size_t bar = argumentEnd(from);
            if (bar >= m_text.size() || m_text[bar] != '|') return;
            from = bar + 1;
        }
        const std::string_view argument = m_text.substr(from, argumentEnd(from) - from);
        // The argument keeps its case and never gets "++", even inside an infobox.
        if (!argument.empty() && argument[0] != '[') m_scan.entries.emplace_back(argument);
    }

    size_t argumentEnd(size_t from) const {
        size_t j = from;
        while (j < m_text.size() && m_text[j] != '|' && !at(m_text, j, "}}")) ++j;
        return j;
    }

    void heading() {
        // Scanning resumes after the heading, so a link inside it is never taken as a target.
        const size_t end = headingEnd(m_text, m_pos);
        m_scan.entries.push_back(cleanWikitext(std::string(m_text.substr(m_pos, end - m_pos))));
        m_pos = end;
    }

    // A view: the scanned text must outlive the scanner.
    std::string_view m_text;
    size_t m_pos = 0;
    int m_braces = 0;
    int m_brackets = 0;
    // Just after the outermost "[["; read when the depth falls from 1.
    size_t m_linkStart = 0;
    // Set by openInfobox, cleared when the brace depth returns to zero.
    bool m_infobox = false;
    WikitextScan m_scan;
};

void eraseAll(std::string& text, std::string_view word) {
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    // The search restarts after each match: "'''" with "''" leaves "'".
    for (size_t at = text.find(word); at != npos; at = text.find(word, from)) {
        out.append(text, from, at - from);
        from = at + word.size();
    }
    out.append(text, from);
    text = std::move(out);
}

// Every "[[target|text]]" becomes "text"; links without a "|" are left for the brackets rule.
void linkTexts(std::string& text) {
    std::string out;
    size_t from = 0;
    // The bar counts only when it comes before the link's "]]".
    for (size_t open = text.find("[["); open != npos; open = text.find("[[", from)) {
        const size_t close = text.find("]]", open + 2);
        const size_t bar = text.find('|', open + 2);
        // An unclosed "[[" stops the rewriting; the rest is copied unchanged.
        if (close == npos) break;
        out.append(text, from, open - from);
        // "[[Paris|the city]] and [[Rome]]" becomes "the city and [[Rome]]"; eraseAll later leaves
        // "Rome".
        if (bar < close)
            out.append(text, bar + 1, close - bar - 1);
        else
            out.append(text, open, close + 2 - open);
        from = close + 2;
    }
    out.append(text, from);
    text = std::move(out);
}

}  // namespace

WikitextScan scanWikitext(std::string_view text) {
    return Scanner(text).run();
}

std::string cleanWikitext(std::string text) {
    // Only the first template, through the first "}}" after it, is removed; an unclosed one takes
    // the rest of the text.
    if (const size_t open = text.find("{{"); open != npos) {
        const size_t close = text.find("}}", open + 2);
        text.erase(open, close == npos ? npos : close + 2 - open);
    }
    if (size_t open = text.find('<'); open != npos) {
        const size_t close = text.find('>', open + 1);
        // A blank just before the tag goes with it: "== Life <br> ==" becomes "== Life ==".
        if (open > 0 && text[open - 1] == ' ') --open;
        text.erase(open, close == npos ? npos : close + 1 - open);
    }
    // Labels are taken before the brackets are erased; erasing first would lose the "|" split.
    linkTexts(text);
    eraseAll(text, "[[");
    eraseAll(text, "]]");
    eraseAll(text, "''");
    return text;
}

}  // namespace quib
