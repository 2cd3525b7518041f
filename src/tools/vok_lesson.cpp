/*
 * Turns a lesson item's definition lines into cleaned question and answer lists. readLesson keeps
 * only lines that split at " == " into two non-empty sides. It then cleans them in a fixed order:
 * the tag shared by the left sides first, on the raw texts, then each right side's trailing date
 * note, then the bracketed remarks of both sides, of which only the left ones are kept. All four
 * lists of the Lesson grow together, so index i names the same pair in each.
 */
#include "tools/vok_lesson.h"

#include <cctype>

#include "util/message_sink.h"
#include "util/text_checks.h"

namespace quib {

namespace {

const std::string kSeparator = " == ";
// Longest text kept for a side after a split or a tag cut; anything beyond it is dropped.
constexpr size_t kSideLength = 255;

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Digits directly before `end` (exclusive).
size_t digitsBefore(const std::string& text, size_t end) {
    size_t n = 0;
    while (n < end && isDigit(text[end - 1 - n])) ++n;
    return n;
}

// Where a dotted stamp (.YY.MMDD, .YY.MM, .YYYY.MMDD, .YYYY.MM) ending the text begins, or
// npos.
size_t endingStampStart(const std::string& text) {
    // Reads backwards. For "apple // .09.1018" the four day digits follow a dot, the two year
    // digits follow another dot, and that first dot's index, 9, is returned; digit runs of other
    // lengths fail.
    const size_t day = digitsBefore(text, text.size());
    if (day != 2 && day != 4) return std::string::npos;
    size_t at = text.size() - day;
    if (at == 0 || text[at - 1] != '.') return std::string::npos;
    const size_t year = digitsBefore(text, at - 1);
    if (year != 2 && year != 4) return std::string::npos;
    at = at - 1 - year;
    if (at == 0 || text[at - 1] != '.') return std::string::npos;
    return at - 1;
}

// Splits a line at its first separator; false when a side stays empty.
bool splitPair(const std::string& line, std::string& left, std::string& right) {
    const size_t at = line.find(kSeparator);
    if (at == std::string::npos) return false;
    left = trimmed(line.substr(0, at));
    // The right side is taken with at most kSideLength characters before trimming.
    right = trimmed(line.substr(at + kSeparator.size(), kSideLength));
    return !left.empty() && !right.empty();
}

// A tag shared by the first two left sides ("lesson7 apple", "lesson7 pear") comes off every
// left side that carries it.
void cutCommonPrefix(std::vector<std::string>& lefts) {
    // Needs at least two entries; readLesson calls it only with two or more pairs.
    const std::string& a = lefts[0];
    const std::string& b = lefts[1];
    size_t k = 0;
    while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
    // A shared start of fewer than five characters is taken as no tag.
    if (k < 5) return;
    // Positions count from 1 here: p stops on the blank that ends the tag.
    size_t p = k;
    while (p > 4 && (p > a.size() || a[p - 1] != ' ')) --p;
    // The blank must be the fifth character or later, or nothing is cut. E.g. "lesson7 apple" and
    // "lesson7 pear" share 8 characters, p stays at 8 on the blank, and the prefix is "lesson7".
    if (p <= 4) return;
    const std::string prefix = a.substr(0, p - 1);
    // Only the prefix characters, not the blank, are compared; the side from the blank on is then
    // trimmed, so "lesson7 apple" becomes "apple".
    for (std::string& left : lefts)
        if (left.compare(0, prefix.size(), prefix) == 0)
            left = trimmed(left.substr(p - 1, kSideLength));
}

std::string withoutClosers(std::string text) {
    for (char& c : text)
        if (c == ']') c = ' ';
    return text;
}

}  // namespace

bool cutDateNote(std::string& side) {
    // At 16 characters or fewer there is no room for a note, and this check also keeps size() - 17
    // below from wrapping.
    if (side.size() <= 16) return false;
    const size_t note = side.rfind("// ");
    // The last "// " must lie within the final 17 characters and the stamp must begin after it:
    // "apple // .09.1018" (note at 6, stamp at 9) becomes "apple".
    if (note == std::string::npos || note < side.size() - 17) return false;
    const size_t stamp = endingStampStart(side);
    if (stamp == std::string::npos || stamp < note + 3) return false;
    side = trimmed(side.substr(0, note));
    return true;
}

void takeRemarks(std::string& side, std::string& remarks) {
    std::string joined;
    size_t pos = 0;
    bool any = false;
    for (;;) {
        // A '[' with no later ']' ends the scan, and its text falls into the rest.
        const size_t open = side.find('[', pos);
        if (open == std::string::npos) break;
        const size_t close = side.find(']', open + 1);
        if (close == std::string::npos) break;
        // Text before each bracket is trimmed, with stray ']' made blanks, and appended without a
        // separator; the bracket itself goes whole into remarks.
        joined += trimmed(withoutClosers(side.substr(pos, open - pos)));
        remarks += side.substr(open, close - open + 1);
        pos = close + 1;
        any = true;
    }
    // Without a closed bracket, or with nothing before the first one, the side is left as it was.
    if (!any || joined.empty()) return;
    const std::string rest = trimmed(withoutClosers(side.substr(pos)));
    // A rest of one character, such as a lone '-', is dropped: "apple [fruit] -" gives "apple" and
    // the remark "[fruit]".
    if (rest.size() >= 2) joined += rest;
    // Dashes left at the end, as in "apple - [fruit]", come off together with the blanks before
    // them.
    while (!joined.empty() && joined.back() == '-') {
        joined.pop_back();
        joined = trimmed(joined);
    }
    side = joined;
}

bool readLesson(const std::vector<LessonLine>& lines, Lesson& lesson, MessageSink& messages) {
    lesson = Lesson();
    for (const LessonLine& line : lines) {
        std::string left, right;
        if (!splitPair(line.text, left, right)) continue;
        // The three lists are pushed together, so index i stays one pair.
        lesson.sourceLines.push_back(line);
        lesson.leftTexts.push_back(std::move(left));
        lesson.rightTexts.push_back(std::move(right));
    }
    if (lesson.size() < 2) {
        // Only exactly one pair is reported; with none the call fails silently.
        if (lesson.size() == 1) messages.message("vokTrain: - Only one item found, break");
        return false;
    }
    // The tag is cut before remarks are taken, so it is compared on the raw left texts.
    cutCommonPrefix(lesson.leftTexts);
    for (std::string& right : lesson.rightTexts) cutDateNote(right);
    // Sized first so every left side has its remarks slot, empty when it has none.
    lesson.leftRemarks.assign(lesson.leftTexts.size(), std::string());
    for (size_t i = 0; i < lesson.leftTexts.size(); ++i)
        takeRemarks(lesson.leftTexts[i], lesson.leftRemarks[i]);
    for (std::string& right : lesson.rightTexts) {
        std::string ignored;
        // Remarks of the right sides are taken out and discarded.
        takeRemarks(right, ignored);
    }
    return true;
}

}  // namespace quib
