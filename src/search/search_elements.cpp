/*
 * Splits an item text into the elements the element dialog offers, and builds that dialog's edit
 * line from them. searchElements puts the type chars first and then picks a splitter by type id:
 * files give path, directory, name, stem and extension; web addresses give the address, its slash
 * parts and its '&' pieces; any other type gives runs of letters. ElementList drops empty and
 * repeated parts, and take() marks each element that follows the one before it with at most one
 * byte between. ElementLine keeps its text and the end offset of the last element taken, so add
 * can choose between nothing, a blank and " .. " as the joint.
 */
#include "search/search_elements.h"

#include <algorithm>

#include "model/type_ids.h"
#include "search/search_text.h"

namespace quib {

namespace {

// The byte ranges 196–220, 223 and 228–252 count as letters along with ASCII letters and digits;
// the punctuation set applies only when asked for.
bool isElementLetter(unsigned char c, bool withPunctuation) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    if ((c >= 196 && c <= 220) || c == 223 || (c >= 228 && c <= 252)) return true;
    if (!withPunctuation) return false;
    return std::string_view("#+-./:\\_").find(static_cast<char>(c)) != std::string_view::npos;
}

class ElementList {
public:
    explicit ElementList(const std::string& text) : m_text(text) {}

    void addTypeChars(const std::string& chars) {
        if (!chars.empty()) m_list.push_back({chars, -1, -1, true, false});
    }
    // The part [start, end) of the text; empty parts and repeated texts are left out.
    void addPart(size_t start, size_t end) {
        // A part that ends past the text is dropped, and so is one equal to any earlier entry,
        // including the type chars.
        if (start >= end || end > m_text.size()) return;
        std::string part = m_text.substr(start, end - start);
        for (const SearchElement& e : m_list)
            if (e.text == part) return;
        m_list.push_back({part, static_cast<int>(start), static_cast<int>(end), false, false});
    }
    std::vector<SearchElement> take() {
        // The first entry is never adjacent, and neither is the type-chars entry (offsets -1) or
        // the element after it; for "ab cd", "cd" [3,5) follows "ab" [0,2) with gap 1 and is
        // adjacent.
        for (size_t i = 1; i < m_list.size(); ++i) {
            const SearchElement& before = m_list[i - 1];
            const SearchElement& e = m_list[i];
            const int gap = e.start - before.end;
            m_list[i].adjacent = before.end >= 0 && e.start >= 0 && gap >= 0 && gap <= 1;
        }
        return std::move(m_list);
    }

private:
    // Only a reference is held, so the text must outlive the list; searchElements keeps both in
    // one call.
    const std::string& m_text;
    std::vector<SearchElement> m_list;
};

// A doubled ending counts only when the name is longer than it: for "C:\d\Page.HTML.txt" the
// extension starts at ".HTML.txt". Otherwise it is the last dot, and a dot at the name start, a
// dot in the directory or no dot gives text.size(), i.e. an empty extension that addPart drops.
size_t extensionStart(const std::string& text, size_t nameStart) {
    const std::string lower = lowerCp1252(text);
    for (const char* doubled : {".imw.txt", ".html.txt", ".i2h.txt"}) {
        const std::string ending = doubled;
        if (lower.size() - nameStart > ending.size() &&
            lower.compare(lower.size() - ending.size(), ending.size(), ending) == 0)
            return lower.size() - ending.size();
    }
    const size_t dot = text.find_last_of('.');
    return dot == std::string::npos || dot <= nameStart ? text.size() : dot;
}

// The order sets adjacency: for "C:\d\a.txt" the parts are the whole, "C:\d", "a.txt", "a",
// ".txt"; "a.txt" is adjacent to "C:\d" (gap 1) and ".txt" to "a" (gap 0).
void fileElements(const std::string& text, ElementList& list) {
    list.addPart(0, text.size());
    const size_t slash = text.find_last_of("/\\");
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (slash != std::string::npos) list.addPart(0, slash);
    list.addPart(nameStart, text.size());
    const size_t ext = extensionStart(text, nameStart);
    list.addPart(nameStart, ext);
    list.addPart(ext, text.size());
}

void addressElements(const std::string& text, ElementList& list) {
    list.addPart(0, text.size());
    const size_t first = text.find('/');
    if (first == std::string::npos) return;
    list.addPart(0, first);
    const size_t last = text.find_last_of('/');
    list.addPart(0, last);
    size_t start = last + 1;
    list.addPart(start, text.size());
    for (size_t amp; (amp = text.find('&', start)) != std::string::npos; start = amp + 1)
        list.addPart(start, amp);
    if (start > last + 1) list.addPart(start, text.size());
}

// A text ending in non-letters leaves a last empty run (start == i) that addPart drops.
void runElements(const std::string& text, bool withPunctuation, ElementList& list) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() &&
               !isElementLetter(static_cast<unsigned char>(text[i]), withPunctuation))
            ++i;
        const size_t start = i;
        while (i < text.size() &&
               isElementLetter(static_cast<unsigned char>(text[i]), withPunctuation))
            ++i;
        list.addPart(start, i);
    }
}

}  // namespace

std::vector<SearchElement> searchElements(int type, const std::string& typeChars,
                                          const std::string& text, bool withPunctuation) {
    ElementList list(text);
    list.addTypeChars(typeChars);
    // withPunctuation only affects the run splitter; file and address texts ignore it.
    if (type == txFile)
        fileElements(text, list);
    else if (type == txInternet)
        addressElements(text, list);
    else
        runElements(text, withPunctuation, list);
    return list.take();
}

// Without any element besides the type chars the line stays empty.
void ElementLine::start(const std::vector<SearchElement>& elements) {
    m_text.clear();
    m_lastEnd = -1;
    auto first = std::find_if(elements.begin(), elements.end(),
                              [](const SearchElement& e) { return !e.isTypeChars; });
    if (first != elements.end()) put(*first);
}

void ElementLine::put(const SearchElement& element) {
    m_text = element.text;
    m_lastEnd = element.end;
}

// Type chars use the chars given to the constructor and leave m_lastEnd alone, so the next element
// still joins by its position after the last text element.
void ElementLine::add(const SearchElement& element) {
    if (element.isTypeChars) {
        m_text = m_typeChars + " .. " + m_text;
        return;
    }
    // On an empty line add acts like a click.
    if (m_text.empty()) return put(element);
    // If the last element ended at 4, one starting at 4 is appended directly, one at 5 after a
    // blank; an overlapping one, or any after setText (m_lastEnd -1), after " .. ".
    const int gap = element.start - m_lastEnd;
    const bool placed = m_lastEnd >= 0 && element.start >= 0;
    if (placed && gap == 0)
        m_text += element.text;
    else if (placed && gap == 1)
        m_text += " " + element.text;
    else
        m_text += " .. " + element.text;
    m_lastEnd = element.end;
}

// A typed line has no position in the item text, so the next add always joins with " .. ".
void ElementLine::setText(const std::string& text) {
    m_text = text;
    m_lastEnd = -1;
}

}  // namespace quib
