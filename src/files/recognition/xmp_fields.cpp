// A scan for two elements, not an XML parser: a packet is read only for these, and a packet
// that is not well formed still gives what it plainly states.
#include "files/recognition/xmp_fields.h"

#include <cstdint>

#include "util/utf8.h"

namespace quib {

namespace {

bool isNameEnd(char c) {
    return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Where the start tag `<name` ends (after its '>'), from `from` on; npos when there is none.
// `empty` tells a tag closed in itself ("<name/>").
size_t afterStartTag(std::string_view text, std::string_view name, size_t from, bool& empty) {
    std::string open = "<";
    open += name;
    for (size_t at = text.find(open, from); at != std::string_view::npos;
         at = text.find(open, at + 1)) {
        const size_t end = at + open.size();
        if (end >= text.size() || !isNameEnd(text[end])) continue;
        const size_t close = text.find('>', end);
        if (close == std::string_view::npos) return close;
        empty = text[close - 1] == '/';
        return close + 1;
    }
    return std::string_view::npos;
}

// The text between `<name ...>` and `</name>`, searched from `from`; false without one.
bool elementContent(std::string_view text, std::string_view name, size_t from,
                    std::string_view& content) {
    bool empty = false;
    const size_t start = afterStartTag(text, name, from, empty);
    if (start == std::string_view::npos) return false;
    if (empty) {
        content = {};
        return true;
    }
    std::string close = "</";
    close += name;
    const size_t end = text.find(close, start);
    if (end == std::string_view::npos) return false;
    content = text.substr(start, end - start);
    return true;
}

bool referenceAt(std::string_view text, size_t at, std::string& out, size_t& length) {
    const size_t semicolon = text.find(';', at);
    if (semicolon == std::string_view::npos || semicolon - at > 10) return false;
    const std::string_view name = text.substr(at + 1, semicolon - at - 1);
    length = semicolon - at + 1;
    static constexpr struct {
        std::string_view name;
        char c;
    } kNamed[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& named : kNamed)
        if (name == named.name) return out += named.c, true;
    if (name.size() < 2 || name[0] != '#') return false;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    uint32_t cp = 0;
    for (size_t i = hex ? 2 : 1; i < name.size(); ++i) {
        const char c = name[i];
        const int digit = c >= '0' && c <= '9'          ? c - '0'
                          : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                        : -1;
        if (digit < 0 || cp > 0x10FFFF) return false;
        cp = cp * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
    }
    if (cp == 0 || cp > 0x10FFFF) return false;
    appendUtf8(out, cp);
    return true;
}

std::string decoded(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        size_t length = 0;
        if (text.compare(i, 9, "<![CDATA[") == 0) {
            const size_t end = text.find("]]>", i + 9);
            const size_t stop = end == std::string_view::npos ? text.size() : end;
            out += text.substr(i + 9, stop - i - 9);
            i = end == std::string_view::npos ? text.size() : end + 2;
        } else if (text[i] == '&' && referenceAt(text, i, out, length)) {
            i += length - 1;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string field(std::string_view packet, std::string_view name) {
    std::string_view content;
    if (!elementContent(packet, name, 0, content)) return {};
    std::string_view item;
    if (elementContent(content, "rdf:li", 0, item)) return decoded(item);
    // A field without a list holds its text directly.
    return content.find('<') == std::string_view::npos ? decoded(content) : std::string();
}

}  // namespace

XmpFields xmpFields(std::string_view packet) {
    return {field(packet, "dc:title"), field(packet, "dc:creator")};
}

}  // namespace quib
