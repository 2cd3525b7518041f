#pragma once
// The elements of an item text for the dialog "Suche: Elemente", and the edit line that the
// user builds from them by clicks (put) and Ctrl+clicks (add).
#include <string>
#include <vector>

namespace quib {

struct SearchElement {
    std::string text;
    int start = -1;  // byte offset in the item text; -1 for the type chars
    int end = -1;    // one past its last byte
    bool isTypeChars = false;
    // Follows the element before it in the list with at most one character between.
    bool adjacent = false;
};

// The elements of an item with type id `type`, its type chars and its stored text: for a
// file the path and its parts, for a web address the address and its parts, otherwise the
// runs of letters and digits (with `withPunctuation` also # + - . / : \ _ count as letters).
std::vector<SearchElement> searchElements(int type, const std::string& typeChars,
                                          const std::string& text, bool withPunctuation);

// The dialog's edit line.
class ElementLine {
public:
    explicit ElementLine(std::string typeChars) : m_typeChars(std::move(typeChars)) {}

    // Starts with the first element after the type chars.
    void start(const std::vector<SearchElement>& elements);
    // Click: the element becomes the line.
    void put(const SearchElement& element);
    // Ctrl+click: type chars go in front (chars + " .. " + line); another element is
    // appended with " .. ", with a blank when it is adjacent to the last one taken in the
    // text, with nothing when it directly continues it.
    void add(const SearchElement& element);
    // The user typed into the line.
    void setText(const std::string& text);
    const std::string& text() const { return m_text; }

private:
    std::string m_typeChars;
    std::string m_text;
    int m_lastEnd = -1;
};

// "Key (&+)" and "Human (&!)": the line with "+ " or "! " in front.
inline std::string keySearchText(const std::string& line) {
    return "+ " + line;
}
inline std::string humanSearchText(const std::string& line) {
    return "! " + line;
}

}  // namespace quib
