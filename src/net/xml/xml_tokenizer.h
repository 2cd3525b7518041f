#pragma once
// The forward-only tag reader under the XML parser. It knows no grammar: a tag is whatever
// stands between a '<' and the next '>', its name is the first word, the rest is kept as raw
// attribute text, and the content is the trimmed text up to the next '<'. A CDATA section
// right after a tag is taken whole, wrapper included, so that '<' inside it stays content.
// Entities are never decoded and no DTD is read.
#include <cstddef>
#include <string_view>

namespace quib {

enum class XmlTagKind : unsigned char {
    Start,        // <name ...>
    Empty,        // <name ... />
    Close,        // </name>
    Declaration,  // <?name ...?>
    Comment,      // <!-- ... -->, named "!--"
    Markup,       // any other <!...>, such as <!DOCTYPE ...>
};

// One tag. The views point into the text given to the tokenizer.
struct XmlTag {
    XmlTagKind kind = XmlTagKind::Start;
    std::string_view name;        // without the '?' and '/' markers
    std::string_view attributes;  // the rest of the tag text, trimmed
    std::string_view content;     // trimmed; for a CDATA section the raw section and its tail
};

class XmlTokenizer {
public:
    // The text must outlive the tokenizer and the tags it hands out.
    explicit XmlTokenizer(std::string_view text) : m_text(text) {}

    // The next tag with a non-empty name; false at the end of the text (also when the last
    // '<' has no '>'). Each byte of the text is looked at a bounded number of times.
    bool next(XmlTag& tag);

private:
    std::string_view m_text;
    size_t m_pos = 0;
};

// The view without the blanks and control characters (codes up to 32) at both ends.
std::string_view trimView(std::string_view text);

}  // namespace quib
