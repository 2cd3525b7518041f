#include <string>

#include "html/combining_marks.h"
#include "html/text_conversions.h"

namespace quib {

namespace {

// Puts the mark on the letter just written when it has a precomposed form.
void applyMark(const CombiningMark& mark, bool letterBefore, std::string& out) {
    if (!letterBefore || !composeMark(mark, out)) out += mark.spacing;
}

std::string foldCombiningMarks(const std::string& text, bool removeControls) {
    std::string out;
    out.reserve(text.size());
    bool letterBefore = false;  // the last byte of `out` was copied from the text
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == 0xCC && i + 1 < text.size()) {
            auto next = static_cast<unsigned char>(text[i + 1]);
            if (const CombiningMark* mark = findCombiningMark(next)) {
                applyMark(*mark, letterBefore, out);
                letterBefore = false;
                ++i;
                continue;
            }
        }
        if (removeControls && c <= 13) {
            if (c != '\r') continue;
            c = ' ';
        }
        out += static_cast<char>(c);
        letterBefore = true;
    }
    return out;
}

void simplifyTypography(std::string& text) {
    for (char& ch : text) {
        switch (static_cast<unsigned char>(ch)) {
            case 96:
            case 130:
            case 145:
            case 146:
            case 180:
                ch = '\'';
                break;
            case 132:
            case 147:
            case 148:
                ch = '"';
                break;
            case 150:
            case 151:
                ch = '-';
                break;
            default:
                break;
        }
    }
}

}  // namespace

// Text taken as UTF-8 has its marks folded (or kept) by the decoder already; what is left here
// are the marks of text taken as it is.
std::string repairChars(const std::string& text, bool skipDecoding, bool removeControls) {
    std::string out =
        foldCombiningMarks(skipDecoding ? text : decodeUtf8Latin1(text), removeControls);
    simplifyTypography(out);
    return out;
}

}  // namespace quib
