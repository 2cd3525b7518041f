/*
 * Pure functions behind the notes window's rules: the byte cost of each character, the caption
 * texts, the edit limit check, trimming a selection for search, the drag threshold, drop planning
 * and the opening placement. They keep no state, so the window may call them in any order.
 */
#include "notes/notes_rules.h"

#include "util/cp1252.h"
#include "util/date_stamp.h"

namespace quib::notes {

int bytesOf(char32_t codePoint) {
    // A character the code page holds costs one byte. Any other character is measured by building
    // the reference that appendReference stores it as and taking that reference's length.
    if (codePointToCp1252(codePoint) >= 0) return 1;
    std::string reference;
    appendReference(reference, codePoint);
    return static_cast<int>(reference.size());
}

std::string baseCaption(const std::string& storePath) {
    const size_t slash = storePath.find_last_of('/');
    std::string name = slash == std::string::npos ? storePath : storePath.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    // The test dot > 0 keeps a name that only starts with a dot, such as ".notes", whole;
    // "a/b/list.txt" gives "hotNotes (list)".
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return "hotNotes (" + name + ")";
}

std::string caption(const std::string& base, int usedBytes) {
    return base + " - " + std::to_string(kMaxBytes - usedBytes) + " Byte free";
}

std::string onTopCaption(bool onTop) {
    return onTop ? "&OnTop = 1" : "&OnTop = 0";
}

bool editFits(int usedBytes, int removedBytes, int insertedBytes) {
    const int after = usedBytes - removedBytes + insertedBytes;
    // The second test lets an over-long text shrink or stay level: with 29010 used, 5 taken out
    // and 3 put in, the result is 29008, which is over the limit yet allowed.
    return after <= kMaxBytes || after <= usedBytes;
}

std::string searchText(const std::string& selection) {
    // Any byte up to the space counts as blank, so control characters are trimmed too; bytes of
    // 0x80 and above are kept.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    size_t begin = 0;
    size_t end = selection.size();
    while (begin < end && blank(selection[begin])) ++begin;
    while (end > begin && blank(selection[end - 1])) --end;
    return selection.substr(begin, end - begin);
}

std::string dateText(const DateTime& today) {
    return dateStamp(today);
}

bool dragStarts(int dx, int dy) {
    // On both axes a move of 6 pixels or more starts a drag; a move of 5 is still a press.
    return dx > 5 || dx < -5 || dy >= 6 || dy <= -6;
}

DropPlan foreignDrop(int point) {
    return {0, 0, point};
}

std::optional<DropPlan> ownDrop(int start, int length, int point) {
    // A point at either end of the selection counts as inside, so a drop at the selection's own
    // start or end is no change.
    if (point >= start && point <= start + length) return std::nullopt;
    // With start 10, length 4 and point 20, the four characters come out first, so the insert
    // happens at 16.
    return DropPlan{start, length, point > start ? point - length : point};
}

Placement placement(const StoreSettingsRows& rows, int desktopWidth, int desktopHeight) {
    // Centred at the design size first; the rows that hold a value then override.
    Placement p;
    // A left of 0 centres the window at its design width: a desktop 1920 wide gives (1920 - 568) /
    // 2 = 676.
    p.left = rows.notesLeft != 0 ? rows.notesLeft : (desktopWidth - kDesignWidth) / 2;
    p.top = (desktopHeight - kDesignHeight) / 2;
    if (rows.notesTop != 0) p.top = rows.notesTop;
    if (rows.notesWidth != 0) p.width = rows.notesWidth;
    if (rows.notesHeight != 0) p.height = rows.notesHeight;
    return p;
}

}  // namespace quib::notes
