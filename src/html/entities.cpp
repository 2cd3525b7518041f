/*
 * Converts between item texts in the Windows-1252 code page and HTML. encodeEntities writes
 * markup-reserved characters, doubled spaces, bold marks and a few code-page punctuation bytes as
 * HTML, and can link the first bare web address. decodeReference and decodeEntity turn one "&...;"
 * reference back into a code-page byte, or keep a numeric one whose character has no byte. Both
 * directions share numberValue for "#123" and "#x7B" bodies, and codePointToCp1252 for mapping
 * code points; a negative result from it means no byte exists.
 */
#include <cstring>
#include <string>

#include "html/text_conversions.h"
#include "util/cp1252.h"
#include "util/text_checks.h"

namespace quib {

namespace {

// The HTML 4 names of the Latin-1 characters 160..255, eight to a row.
// clang-format off
constexpr const char* kLatin1Names[96] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brkbar", "sect",
    "uml",    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "hibar",
    "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",  "para",   "middot",
    "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest",
    "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",
    "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",
    "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",
    "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
// clang-format on

struct NamedEntity {
    const char* name;
    char ch;
};

// Named references outside the Latin-1 block, searched only after kLatin1Names; names compare
// case-sensitively, so "Yuml" here and "yuml" there are different entries.
constexpr NamedEntity kOtherNames[] = {
    {"quot", '"'},      {"amp", '&'},      {"apos", '\''},    {"lt", '<'},
    {"gt", '>'},        {"euro", '\x80'},  {"bdquo", '\x84'}, {"hellip", '\x85'},
    {"lsquo", '\x91'},  {"rsquo", '\x92'}, {"ldquo", '\x93'}, {"rdquo", '\x94'},
    {"bull", '\x95'},   {"ndash", '\x96'}, {"mdash", '\x97'}, {"Scaron", '\x8A'},
    {"scaron", '\x9A'}, {"Yuml", '\x9F'},  {"circ", '^'},     {"tilde", '~'},
    {"brvbar", '\xA6'}, {"macr", '\xAF'}};

// The byte decodeEntity and decodeNumber return for anything they cannot map.
constexpr char kUnknown = '\x81';

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "#" followed by decimal digits or "x" and hex digits; at most 6 digits are taken, so
// the value cannot overflow.
// The code point of "#123" or "#x7B"; false when the body is not one.
bool numberValue(const std::string& body, long& value) {
    // The body starts with '#' (callers check this), so a hex marker can only be at index 1;
    // "#x7B" gives first 2 and 7*16+11 = 123.
    bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
    size_t first = hex ? 2 : 1;
    // Rejects a body with no digits, such as "#" or "#x", and one with more than six, so 0xFFFFFF
    // is the largest value.
    if (body.size() <= first || body.size() - first > 6) return false;
    value = 0;
    for (size_t i = first; i < body.size(); ++i) {
        int digit = hex ? hexDigitValue(body[i]) : (isDigit(body[i]) ? body[i] - '0' : -1);
        if (digit < 0) return false;
        value = value * (hex ? 16 : 10) + digit;
    }
    return true;
}

// A numeric reference ("&#1044;", "&#x414;") to a character other readers may show: not a
// control, a surrogate or past Unicode.
bool numericValue(const std::string& reference, char32_t& cp) {
    long value = 0;
    // Needs "&#", at least one digit and ';'; the body passed on drops '&' and ';', so "&#1044;"
    // reaches numberValue as "#1044".
    if (reference.size() < 4 || reference.compare(0, 2, "&#") != 0 || reference.back() != ';' ||
        !numberValue(reference.substr(1, reference.size() - 2), value))
        return false;
    // Controls below 32, surrogates and values past 0x10FFFF are refused, so callers never keep a
    // reference to them.
    if (value < 32 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    cp = static_cast<char32_t>(value);
    return true;
}

char decodeNumber(const std::string& body) {
    long value = 0;
    if (!numberValue(body, value)) return kUnknown;
    // Two code points are folded to the plain ASCII '^' and '~' rather than mapped.
    if (value == 710) return '^';
    if (value == 732) return '~';
    // Tab, line feed and carriage return are the only controls allowed through; any other value
    // below 32, or one the code page cannot hold, gives kUnknown.
    bool control = value < 32 && value != '\t' && value != '\n' && value != '\r';
    int mapped = control ? -1 : codePointToCp1252(static_cast<char32_t>(value));
    return mapped < 0 ? kUnknown : static_cast<char>(mapped);
}

// Writes the six punctuation bytes listed as references, numeric or named by the flag (byte 150
// gives "&#8211;" or "&ndash;"); every other byte is copied unchanged.
void appendSpecial(unsigned char c, bool numeric, std::string& out) {
    switch (c) {
        case 132:
            out += numeric ? "&#8222;" : "&bdquo;";
            break;
        case 147:
            out += numeric ? "&#8220;" : "&ldquo;";
            break;
        case 148:
            out += numeric ? "&#8221;" : "&rdquo;";
            break;
        case 149:
            out += numeric ? "&#8226;" : "&bull;";
            break;
        case 150:
            out += numeric ? "&#8211;" : "&ndash;";
            break;
        case 151:
            out += numeric ? "&#8212;" : "&mdash;";
            break;
        default:
            out += static_cast<char>(c);
            break;
    }
}

// The first `scheme` address in `text` that is not the value of an attribute.
size_t findBareAddress(const std::string& text, const char* scheme) {
    // An occurrence right after '"' is an attribute value such as an existing href, so the search
    // moves on past it.
    size_t pos = text.find(scheme);
    while (pos != std::string::npos && pos > 0 && text[pos - 1] == '"')
        pos = text.find(scheme, pos + 1);
    return pos;
}

void linkFirstAddress(std::string& text) {
    size_t start = findBareAddress(text, "http://");
    if (start == std::string::npos) start = findBareAddress(text, "https://");
    if (start == std::string::npos) return;
    // A quote or a tag ends the address too, so it cannot break out of the attribute.
    size_t end = text.find_first_of(" \"<", start);
    if (end == std::string::npos) end = text.size();
    std::string address = text.substr(start, end - start);
    // The address is written twice, as the href and, padded with spaces, as the link text.
    text.replace(start, end - start, "<a href=\"" + address + "\"> " + address + " </a>");
}

}  // namespace

std::string_view markupReference(char c, std::string_view reserved) {
    // Only characters that are both listed in reserved and among the four handled here get a
    // reference; the empty view tells the caller to copy the character.
    if (reserved.find(c) == std::string_view::npos) return {};
    switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '"':
            return "&quot;";
        default:
            return {};
    }
}

std::string escapeMarkup(std::string_view text, std::string_view reserved) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const std::string_view ref = markupReference(c, reserved);
        if (ref.empty())
            out += c;
        else
            out += ref;
    }
    return out;
}

std::string encodeEntities(const std::string& text, const EntityOptions& options) {
    // Brackets are percent-escaped only when query mode is on and the text holds a '?'.
    bool query = options.queryMode && text.find('?') != std::string::npos;
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    char32_t cp = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == ' ') {
            // A space followed by another becomes a non-breaking space, so a run keeps its width
            // but can still wrap at its last space: three spaces give two nbsp and one plain
            // space.
            out += next == ' ' ? (options.numeric ? "&#160;" : "&nbsp;") : " ";
        } else if (c == '!' && next == '_') {
            out += "<b>";
            ++i;
        } else if (c == '_' && next == '!') {
            out += "</b>";
            ++i;
        } else if (size_t kept = c == '&' ? referenceAt(text, i, cp) : 0; kept > 0) {
            out.append(text, i, kept);  // a character outside the code page, valid HTML as it is
            i += kept - 1;
        } else if (const std::string_view ref = markupReference(text[i], kTextReserved);
                   !ref.empty()) {
            out += ref;
        } else if (query && (c == '[' || c == ']')) {
            out += c == '[' ? "%5B" : "%5D";
        } else {
            appendSpecial(c, options.numeric, out);
        }
    }
    if (options.autoLink) linkFirstAddress(out);
    return out;
}

std::string decodeReference(const std::string& reference) {
    char32_t cp = 0;
    // A numeric reference to a character the code page cannot hold goes to appendReference rather
    // than being folded to one byte; everything else becomes one byte.
    if (numericValue(reference, cp) && codePointToCp1252(cp) < 0) {
        std::string kept;
        appendReference(kept, cp);
        return kept;
    }
    return std::string(1, decodeEntity(reference));
}

char decodeEntity(const std::string& reference) {
    // The size check keeps body non-empty, so body[0] is safe; "&;" is refused.
    if (reference.size() < 3 || reference.front() != '&' || reference.back() != ';')
        return kUnknown;
    std::string body = reference.substr(1, reference.size() - 2);
    if (body[0] == '#') return decodeNumber(body);
    // A name's index gives its byte: "eacute" is entry 73, so 160 + 73 = 233.
    for (int i = 0; i < 96; ++i)
        if (body == kLatin1Names[i]) return static_cast<char>(160 + i);
    for (const NamedEntity& entity : kOtherNames)
        if (body == entity.name) return entity.ch;
    return kUnknown;
}

}  // namespace quib
