/*
 * Tests the rules behind the colour picker: text forms of a colour, digit entry and arrow steps in
 * three-digit channel fields, the magnifier's joins and mean colour, and the caption, label and
 * background colours. Each check calls a single function with plain values and compares the
 * result.
 */
#include "colours/pecker_rules.h"

#include <gtest/gtest.h>

namespace quib {
namespace {

// The HTML text is #RRGGBB while the value text puts blue first as $BBGGRR; a null name skips the
// short-name check.
TEST(PeckerTexts, white_and_red_read_as_name_html_and_colour_value) {
    struct Case {
        Rgb colour;
        const char* name;
        const char* html;
        const char* value;
    } cases[] = {
        {{255, 255, 255}, "w765_000", "#FFFFFF", "$FFFFFF"},
        {{255, 0, 0}, "rr255_000", "#FF0000", "$0000FF"},
        {{0x12, 0x34, 0xAB}, nullptr, "#1234AB", "$AB3412"},
    };
    for (const auto& c : cases) {
        if (c.name) {
            EXPECT_EQ(shortColourName(c.colour), c.name);
        }
        EXPECT_EQ(htmlColourText(c.colour), c.html);
        EXPECT_EQ(colourValueText(c.colour), c.value);
    }
}

// A digit overwrites at the caret and the text stays three digits within 0..255. A 3 typed first
// becomes 2; a 2 in front of 75 would give 275, so the field becomes 255; a 9 making 259 also
// clamps to 255 and beeps; with the caret at 3 nothing changes.
TEST(ChannelFields, typing_keeps_three_digits_and_the_value_in_range) {
    struct Case {
        const char* before;
        int caret;
        char digit;
        const char* after;
        int caretAfter;
        bool beep;
    } cases[] = {
        {"000", 0, '3', "200", 1, false},  // above "2" at the first position counts as "2"
        {"075", 0, '2', "255", 3, false},  // "2" before a second digit above "4"
        {"045", 0, '2', "245", 1, false}, {"250", 2, '9', "255", 3, true},   // above 255
        {"100", 1, '7', "170", 2, false}, {"123", 3, '4', "123", 3, false},  // full: nothing more
    };
    for (const auto& c : cases) {
        const ChannelField field = typeDigit({c.before, c.caret, false}, c.digit);
        EXPECT_EQ(field.text, c.after) << c.before << " " << c.digit;
        EXPECT_EQ(field.caret, c.caretAfter) << c.before << " " << c.digit;
        EXPECT_EQ(field.beep, c.beep) << c.before << " " << c.digit;
    }
}

// Steps stop at 0 and 255 with a beep, and leading zeros stay, as "009" shows.
TEST(ChannelFields, arrows_step_by_one_and_beep_at_the_ends) {
    struct Case {
        const char* before;
        int step;
        const char* after;
        bool beep;
    } cases[] = {
        {"255", +1, "255", true},  {"254", +1, "255", false}, {"000", -1, "000", true},
        {"010", -1, "009", false}, {"099", +1, "100", false},
    };
    for (const auto& c : cases) {
        const ChannelField field = stepChannel({c.before, 0, false}, c.step);
        EXPECT_EQ(field.text, c.after) << c.before;
        EXPECT_EQ(field.beep, c.beep) << c.before;
    }
}

// Four equal cells join all four ways, alternating cells join none, and two equal pairs give
// exactly two joins.
TEST(Magnifier, a_uniform_area_joins_every_cell_and_a_checkerboard_none) {
    const Rgb a{10, 20, 30};
    const Rgb b{200, 100, 0};
    EXPECT_EQ(magnifierJoins({a, a, a, a}), (MagnifierJoins{true, true, true, true}));
    EXPECT_EQ(magnifierJoins({a, b, b, a}), (MagnifierJoins{}));
    EXPECT_EQ(magnifierJoins({a, a, b, b}), (MagnifierJoins{true, false, false, true}));
}

TEST(Magnifier, the_colour_is_the_mean_rounded_down) {
    // 0 + 255 + 0 + 255 = 510, and 510 / 4 = 127.5 becomes 127.
    EXPECT_EQ(meanColour({Rgb{0, 0, 0}, Rgb{255, 255, 255}, Rgb{0, 0, 0}, Rgb{255, 255, 255}}),
              (Rgb{127, 127, 127}));
    EXPECT_EQ(meanColour({Rgb{1, 2, 3}, Rgb{1, 2, 3}, Rgb{1, 2, 3}, Rgb{2, 2, 3}}), (Rgb{1, 2, 3}));
}

TEST(PeckerLook, caption_contrast_label_colours_and_background_cycle) {
    // {200, 180, 0} still takes a white caption while one more unit of green does not, so the
    // switch lies exactly there.
    EXPECT_TRUE(captionIsWhite({200, 180, 0}));
    EXPECT_FALSE(captionIsWhite({200, 181, 0}));
    EXPECT_EQ(labelColour({0, 0, 0}, {0, 0, 0}), (Rgb{192, 192, 192}));
    EXPECT_EQ(labelColour({255, 255, 255}, {0, 0, 0}), (Rgb{128, 128, 128}));
    EXPECT_EQ(labelColour({255, 255, 255}, {130, 130, 130}), (Rgb{255, 255, 255}));
    const Rgb face{240, 240, 240};
    const Rgb red{255, 0, 0};
    const Rgb white{255, 255, 255};
    struct Case {
        Rgb background;
        Rgb current;
        Rgb next;
    } cases[] = {
        {face, red, {0, 0, 0}}, {{0, 0, 0}, red, white}, {white, red, red},
        {white, white, face},   {red, red, face},        {{9, 9, 9}, red, red},
    };
    // The background cycles face, black, white, the current colour, face; when the current colour
    // is white, white goes straight to face, and an unlisted background moves to the current
    // colour.
    for (const auto& c : cases) EXPECT_EQ(nextBackground(c.background, c.current, face), c.next);
}

}  // namespace
}  // namespace quib
