// The notes window's rules without a window: caption, limit, search text, date, drag and
// drop, placement.
#include "notes/notes_rules.h"

#include <gtest/gtest.h>

namespace quib::notes {
namespace {

// The caption uses the file name without its directory and without only the last ".quib", so
// "my.old.store.quib" gives "my.old.store" and "plain" stays as it is. Free bytes are 29000 minus
// used, and they go negative for an over-long text: 29000 - 29500 = -500.
TEST(NotesCaption, counts_free_bytes_from_the_store_name) {
    struct Case {
        std::string path;
        int used;
        std::string caption;
    };
    const Case cases[] = {
        {"/home/u/diary.quib", 0, "hotNotes (diary) - 29000 Byte free"},
        {"/home/u/my.old.store.quib", 1000, "hotNotes (my.old.store) - 28000 Byte free"},
        {"plain", 29000, "hotNotes (plain) - 0 Byte free"},
        {"/a/b/long.quib", 29500, "hotNotes (long) - -500 Byte free"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(caption(baseCaption(c.path), c.used), c.caption) << c.path;
}

// The menu caption shows the on-top state as 0 or 1 after the text.
TEST(NotesCaption, on_top_item_shows_the_state) {
    EXPECT_EQ(onTopCaption(false), "&OnTop = 0");
    EXPECT_EQ(onTopCaption(true), "&OnTop = 1");
}

// A character in the code page costs one byte, é and € included. Any other character costs the
// length of its decimal reference: U+1F600 is 128512, and "&#128512;" is nine characters.
TEST(NotesLimit, a_character_outside_the_code_page_counts_as_its_reference) {
    EXPECT_EQ(bytesOf(U'a'), 1);
    EXPECT_EQ(bytesOf(U'\u00e9'), 1);  // é
    EXPECT_EQ(bytesOf(U'\u20ac'), 1);  // € is 0x80
    EXPECT_EQ(bytesOf(U'\u0414'), 7);  // Д: "&#1044;"
    EXPECT_EQ(bytesOf(U'\U0001F600'), 9);
}

// An edit fits if the size after it, used - removed + inserted, stays within 29000, as in 28999 +
// 1. Otherwise it fits only if the text does not grow: at 29500, -10 +10 fits, while -10 +11 and
// 28990 + 20 = 29010 are refused.
TEST(NotesLimit, edits_fit_within_the_limit_and_never_grow_an_over_long_text) {
    struct Case {
        int used, removed, inserted;
        bool fits;
    };
    const Case cases[] = {
        {0, 0, 29000, true}, {28999, 0, 1, true},   {29000, 0, 1, false},
        {29000, 5, 5, true}, {28990, 0, 20, false}, {29500, 0, 1, false},
        {29500, 1, 0, true}, {29500, 10, 10, true}, {29500, 10, 11, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editFits(c.used, c.removed, c.inserted), c.fits)
            << c.used << " -" << c.removed << " +" << c.inserted;
}

// Blanks and control characters are stripped from both ends only, so "blue sky" keeps its inner
// space. A selection made only of blanks gives an empty search text.
TEST(NotesFind, search_text_drops_blanks_and_control_characters_around) {
    struct Case {
        std::string selection, text;
    };
    const Case cases[] = {
        {"  sky  ", "sky"}, {"\t\r\nblue sky\r\n", "blue sky"}, {"sky", "sky"}, {" \t ", ""},
        {"\x01x\x1f", "x"},
    };
    for (const Case& c : cases) EXPECT_EQ(searchText(c.selection), c.text) << c.selection;
}

// The stamp is "." + two-digit year + "." + month and day, with the time ignored: 2007-10-06
// 13:45:10 gives ".07.1006".
TEST(NotesDate, dotted_date_stamp_without_time) {
    EXPECT_EQ(dateText({2007, 10, 6, 13, 45, 10}), ".07.1006");
    EXPECT_EQ(dateText({2026, 1, 31, 0, 0, 0}), ".26.0131");
}

// A drag starts only when either offset is more than 5 in size, in either direction: 6 and -6
// start one, while (5,5) and (-5,-5) do not.
TEST(NotesDrag, starts_past_five_pixels_across_or_six_down) {
    struct Case {
        int dx, dy;
        bool starts;
    };
    const Case cases[] = {{5, 0, false}, {6, 0, true},  {-6, 0, true}, {0, 5, false},
                          {0, 6, true},  {0, -6, true}, {5, 5, false}, {-5, -5, false}};
    for (const Case& c : cases) EXPECT_EQ(dragStarts(c.dx, c.dy), c.starts) << c.dx << "," << c.dy;
}

// Dropping a selection on itself, from its start to its end inclusive, does nothing. Past its end,
// the drop point moves back by the length once the text is taken out: 20 - 5 = 15, and 4 - 3 = 1.
// Before its start, the point is kept. A foreign drop removes nothing and inserts at the point.
TEST(NotesDrop, own_selection_moves_with_the_point_corrected) {
    struct Case {
        int start, length, point;
        std::optional<DropPlan> plan;
    };
    const Case cases[] = {
        {10, 5, 12, std::nullopt},         // inside itself: nothing
        {10, 5, 10, std::nullopt},         // at its own start
        {10, 5, 15, std::nullopt},         // at its own end
        {10, 5, 20, DropPlan{10, 5, 15}},  // further on: the point moves back
        {10, 5, 3, DropPlan{10, 5, 3}},    // before it: the point stays
        {0, 3, 4, DropPlan{0, 3, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ownDrop(c.start, c.length, c.point), c.plan)
            << c.start << "+" << c.length << " at " << c.point;
    EXPECT_EQ(foreignDrop(7), (DropPlan{0, 0, 7}));
}

// A zero width or height takes the design size, 568 by 322. A zero left or top centres on the 1280
// by 800 screen using the design size, not the stored one: (1280 - 568) / 2 = 356 and (800 - 322)
// / 2 = 239. So left stays 356 even with a stored width of 700.
TEST(NotesPlacement, rows_of_zero_centre_at_the_design_size) {
    auto rows = [](int l, int t, int w, int h) {
        StoreSettingsRows r;
        r.notesLeft = l;
        r.notesTop = t;
        r.notesWidth = w;
        r.notesHeight = h;
        return r;
    };
    struct Case {
        StoreSettingsRows rows;
        Placement placement;
    };
    const Case cases[] = {
        {rows(0, 0, 0, 0), {356, 239, 568, 322}},       {rows(0, 50, 0, 0), {356, 50, 568, 322}},
        {rows(0, 0, 700, 500), {356, 239, 700, 500}},   {rows(100, 80, 0, 0), {100, 80, 568, 322}},
        {rows(100, 80, 640, 480), {100, 80, 640, 480}},
    };
    for (const Case& c : cases) {
        const Placement p = placement(c.rows, 1280, 800);
        EXPECT_EQ(p, c.placement) << c.rows.notesLeft << " " << c.rows.notesTop << " "
                                  << c.rows.notesWidth << " " << c.rows.notesHeight;
    }
}

}  // namespace
}  // namespace quib::notes
