#include <algorithm>
#include <string>
#include <vector>

#include "html/text_conversions.h"
#include "html/text_lines.h"

namespace quib {

namespace {

struct Selection {
    size_t start;
    size_t length;
};

Selection clampedSelection(const PaneText& pane) {
    size_t start = std::min(pane.selStart, pane.text.size());
    return {start, std::min(pane.selLength, pane.text.size() - start)};
}

// Runs `convert` on the selected text, or on the whole text when nothing is selected; the
// converted part comes back selected.
template <typename Convert>
PaneText applyToSelection(const PaneText& pane, Convert convert) {
    Selection sel = clampedSelection(pane);
    if (sel.length == 0) {
        std::string text = convert(pane.text);
        return {text, std::min(sel.start, text.size()), 0};
    }
    std::string part = convert(pane.text.substr(sel.start, sel.length));
    std::string text =
        pane.text.substr(0, sel.start) + part + pane.text.substr(sel.start + sel.length);
    return {text, sel.start, part.size()};
}

template <typename Convert>
std::string eachLine(const std::string& text, Convert convert) {
    TextLines lines = splitLines(text);
    for (std::string& line : lines.lines) line = convert(line);
    return joinLines(lines);
}

bool endsWith(const std::string& text, const char* tail) {
    std::string t = tail;
    return text.size() >= t.size() && text.compare(text.size() - t.size(), t.size(), t) == 0;
}

enum class LineEnd { Plain, SoftBreak, BlankCode };

// The soft break "=" and the blank code "=20" are read from the encoded line, so an encoded
// "=3D" at the end of a line is not mistaken for a soft break.
std::string decodeQuotedPrintableText(const std::string& text) {
    TextLines lines = splitLines(text);
    std::vector<LineEnd> ends;
    for (std::string& line : lines.lines) {
        LineEnd end = endsWith(line, "=20") ? LineEnd::BlankCode
                      : endsWith(line, "=") ? LineEnd::SoftBreak
                                            : LineEnd::Plain;
        line.resize(line.size() - (end == LineEnd::BlankCode ? 3 : end == LineEnd::SoftBreak));
        line = decodeQuotedPrintableLine(line);
        ends.push_back(end);
    }
    // Joined from the last line up. The lines under construction are kept reversed, so
    // putting a line in front of its joined successor costs only the line itself.
    std::vector<std::string> reversed;
    for (size_t i = lines.lines.size(); i-- > 0;) {
        std::string line(lines.lines[i].rbegin(), lines.lines[i].rend());
        bool hasNext = !reversed.empty();
        if (ends[i] == LineEnd::SoftBreak && hasNext) {
            reversed.back() += line;
        } else if (ends[i] == LineEnd::SoftBreak) {
            reversed.push_back('=' + line);  // nothing to join: the "=" stays
        } else if (ends[i] == LineEnd::BlankCode && line.empty()) {
            if (hasNext && reversed.back().empty()) reversed.pop_back();
        } else if (ends[i] == LineEnd::BlankCode && hasNext && !reversed.back().empty()) {
            reversed.back() += ' ' + line;
        } else {
            reversed.push_back(std::move(line));
        }
    }
    lines.lines.clear();
    for (size_t i = reversed.size(); i-- > 0;)
        lines.lines.emplace_back(reversed[i].rbegin(), reversed[i].rend());
    return joinLines(lines);
}

// True when, seen from the end, a non-empty line has an empty line somewhere above it and a
// non-empty line above that.
bool hasParagraphs(const std::vector<std::string>& lines) {
    int stage = 0;
    for (size_t i = lines.size(); i-- > 0;) {
        bool empty = lines[i].empty();
        if ((stage == 0 && !empty) || (stage == 1 && empty))
            ++stage;
        else if (stage == 2 && !empty)
            return true;
    }
    return false;
}

std::string flat2HtmlText(const std::string& text) {
    TextLines lines = splitLines(text);
    std::vector<std::string>& v = lines.lines;
    bool paragraphs = hasParagraphs(v);
    std::vector<std::string> out(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        std::string line = v[i].empty() ? v[i] : encodeEntities(v[i], {false, true, false});
        if (!paragraphs) {
            out[i] = "<p>" + line + "</p>";
            continue;
        }
        bool emptyBefore = i == 0 || v[i - 1].empty();
        bool emptyAfter = i + 1 == v.size() || v[i + 1].empty();
        if (!v[i].empty())
            out[i] = (emptyBefore ? "<p>" : "") + line + (emptyAfter ? "</p>" : "<br>");
        else
            out[i] = i > 0 && emptyBefore ? "<br>" : "";
    }
    v = std::move(out);
    return joinLines(lines);
}

// Puts `snippet` in front of the selection and keeps the selected text selected.
PaneText insertSnippet(const PaneText& pane, const std::string& snippet) {
    Selection sel = clampedSelection(pane);
    std::string text = pane.text;
    text.insert(sel.start, snippet);
    return {text, sel.start + snippet.size(), sel.length};
}

}  // namespace

PaneText decodeQuotedPrintablePane(const PaneText& pane) {
    return applyToSelection(pane, decodeQuotedPrintableText);
}

PaneText decodeUtf8Pane(const PaneText& pane) {
    return applyToSelection(pane, [](const std::string& text) {
        return eachLine(text,
                        [](const std::string& line) { return repairChars(line, false, true); });
    });
}

PaneText encodeUtf8Pane(const PaneText& pane) {
    return applyToSelection(
        pane, [](const std::string& text) { return eachLine(text, encodeUtf8Latin1); });
}

PaneText flat2Html(const PaneText& pane) {
    return applyToSelection(pane, flat2HtmlText);
}

PaneText insertBullet(const PaneText& pane) {
    return insertSnippet(pane, "&bull;&nbsp;");
}

PaneText wrapBold(const PaneText& pane) {
    Selection sel = clampedSelection(pane);
    std::string text = pane.text;
    text.insert(sel.start + sel.length, "</b>");
    text.insert(sel.start, "<b>");
    return {text, sel.start + 3, sel.length};
}

PaneText insertLineBreak(const PaneText& pane) {
    return insertSnippet(pane, "<br>");
}

PaneText insertAnchor(const PaneText& pane) {
    return insertSnippet(pane, "<a name=\"...\">optional</a>");
}

PaneText insertLink(const PaneText& pane) {
    return insertSnippet(pane, "<a href=\"...\">...</a>");
}

PaneText insertLinkHttp(const PaneText& pane) {
    return insertSnippet(pane, "<a href=\"http://...\" target=\"_blank\">...</a>");
}

}  // namespace quib
