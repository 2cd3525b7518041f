// The pad's tables without a store: the choose and execute decisions, the image bar, the
// zoom and the colour scheme with its settings section and names file.
#include <fstream>
#include <sstream>

#include "pad/bar_drag.h"
#include "pad/image_bar.h"
#include "pad/pad_border.h"
#include "pad/pad_choice.h"
#include "pad/pad_colors.h"
#include "pad/pad_zoom.h"
#include "settings/ini_file.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"

namespace quib::test {
namespace {

// A mostly vertical move of at least 24 switches a bar: upwards the history bar, downwards the
// image bar, so -23 is too short. A move that is not mostly vertical, including the even (-40,40),
// switches nothing and, once long enough, is not a click either.
TEST(PadBars, a_drag_up_switches_the_history_bar_a_drag_down_the_image_bar) {
    const struct {
        int dx, dy;
        BarDrag bar;
        bool click;
    } cases[] = {
        {0, 0, BarDrag::None, true},
        {5, -23, BarDrag::None, true},  // too short: still a click
        {0, -24, BarDrag::HistoryBar, false},
        {10, -60, BarDrag::HistoryBar, false},
        {0, 24, BarDrag::ImageBar, false},
        {-30, 80, BarDrag::ImageBar, false},
        {60, -40, BarDrag::None, false},  // mostly sideways: neither bar, nor a click
        {-40, 40, BarDrag::None, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        EXPECT_EQ(barForDrag(c.dx, c.dy), c.bar);
        EXPECT_EQ(isClickMove(c.dx, c.dy), c.click);
    }
}

// A plain click extends the edge opposite the clicked side, and Shift alone changes nothing. Ctrl
// extends both edges on that side's axis. Ctrl with Shift gives the first field true and no edges,
// on any side.
TEST(PadBorder, a_click_on_a_border_line_extends_the_window_away_from_it) {
    const int horizontal = padEdgeLeft | padEdgeRight, vertical = padEdgeTop | padEdgeBottom;
    const struct {
        PadSide side;
        bool ctrl, shift;
        PadBorderCommand want;
    } cases[] = {
        {PadSide::Left, false, false, {false, padEdgeRight}},
        {PadSide::Right, false, false, {false, padEdgeLeft}},
        {PadSide::Top, false, false, {false, padEdgeBottom}},
        {PadSide::Bottom, false, false, {false, padEdgeTop}},
        {PadSide::Left, false, true, {false, padEdgeRight}},  // Shift alone changes nothing
        {PadSide::Left, true, false, {false, horizontal}},
        {PadSide::Right, true, false, {false, horizontal}},
        {PadSide::Top, true, false, {false, vertical}},
        {PadSide::Bottom, true, false, {false, vertical}},
        {PadSide::Bottom, true, true, {true, 0}},
        {PadSide::Left, true, true, {true, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.side) << c.ctrl << c.shift);
        EXPECT_EQ(borderClick(c.side, c.ctrl, c.shift), c.want);
    }
}

// The history flag wins over everything. Without it, a missing selection is refused, and a
// selection equal to the one already chosen is executed. Otherwise, children, a link or a picture
// target open a level. A bare shared leaf, a video or launch target alone, or nothing at all is
// refused.
TEST(PadChoice, the_choose_table) {
    const struct {
        bool history;
        int selected, chosen, flags;
        PadDecision want;
    } cases[] = {
        {true, -1, -1, 0, {PadStep::GoHistory, ""}},
        {false, -1, -1, 0, {PadStep::Refuse, "ERROR - Auswahl: content_selected <= 0"}},
        {false, 2, 2, 0, {PadStep::Execute, ""}},
        {false,
         2,
         -1,
         padSharedLeaf,
         {PadStep::Refuse, "Sorry, upLinks may supported in furture versions"}},
        {false, 2, -1, padSharedLeaf | padHasChildren, {PadStep::OpenLevel, ""}},
        {false, 2, -1, padIsLink, {PadStep::OpenLevel, ""}},
        {false, 2, -1, padPictureTarget, {PadStep::OpenLevel, ""}},
        {false, 2, -1, padVideoTarget, {PadStep::Refuse, "Item is empty and unique"}},
        {false, 2, -1, padLaunchTarget, {PadStep::Refuse, "Item is empty and unique"}},
        {false, 2, 1, 0, {PadStep::Refuse, "Item is empty and unique"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selected << "/" << c.chosen << "/" << c.flags);
        EXPECT_EQ(decideChoose(c.history, c.selected, c.chosen, c.flags), c.want);
    }
}

// The exists callback stands in for the file system. Entries without a launch target, even a
// picture that is gone, go to the tree selection. A launch target is launched if the path exists,
// file or folder, and a web address is launched although exists rejects it. A missing file is
// refused, with or without the music-cover flag.
TEST(PadChoice, the_execute_table) {
    auto exists = [](const std::string& p) { return p == "/here.jpg" || p == "/folder"; };
    const struct {
        int flags;
        const char* target;
        PadDecision want;
    } cases[] = {
        {0, "", {PadStep::GoTreeSelect, ""}},
        {padPictureTarget, "/gone.jpg", {PadStep::GoTreeSelect, ""}},
        {padLaunchTarget, "/here.jpg", {PadStep::Launch, ""}},
        {padLaunchTarget, "/folder", {PadStep::Launch, ""}},
        {padLaunchTarget, "http://example.org", {PadStep::Launch, ""}},
        {padLaunchTarget, "/gone.jpg", {PadStep::Refuse, "FILE NOT EXISTS"}},
        {padMusicCover | padLaunchTarget, "/gone.jpg", {PadStep::Refuse, "FILE NOT EXISTS"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(decideExecute(c.flags, c.target, exists), c.want);
    }
}

PadLevel levelWithPictures(int count) {
    PadLevel level;
    level.entries.push_back(
        {"/a/page", nullptr, 1, 0, false, padLaunchTarget, "http://x.org/a.jpg"});
    level.entries.push_back({"notes.txt", nullptr, 2, 0, false, padLaunchTarget, "/a/notes.txt"});
    for (int i = 0; i < count; ++i)
        level.entries.push_back(
            {"p", nullptr, 10 + i, 0, false, padLaunchTarget, "/a/p" + std::to_string(i) + ".JPG"});
    return level;
}

// Only the first 500 pictures are kept, and the returned text reports the 100 left out. entries()
// maps each picture to its entry index, so the first picture is entry 2. Collecting exactly 500
// returns no text and resets the missed count.
TEST(ImageBar, six_hundred_pictures_preview_five_hundred_and_report_the_rest) {
    ImageBar bar;
    EXPECT_EQ(bar.collect(levelWithPictures(600)),
              "imageBar can not preview more than 500 images (miss = 100)");
    EXPECT_EQ(bar.pictures().size(), 500u);
    EXPECT_EQ(bar.pictures().front(), "/a/p0.JPG");
    EXPECT_EQ(bar.entries().front(), 2);
    EXPECT_EQ(bar.collect(levelWithPictures(500)), "");
    EXPECT_EQ(bar.missed(), 0);
}

// With three pictures, prior from the start wraps to 2, then next wraps to 0 and moves on to 1.
// Once reversed, the show steps backwards from 1: to 0, then wraps to 2.
TEST(ImageBar, steps_are_cyclic_and_the_show_runs_backwards_when_reversed) {
    ImageBar bar;
    bar.collect(levelWithPictures(3));
    EXPECT_EQ(bar.prior(), 2);
    EXPECT_EQ(bar.next(), 0);
    EXPECT_EQ(bar.next(), 1);
    bar.setReverse(true);
    EXPECT_EQ(bar.showStep(), 0);
    EXPECT_EQ(bar.showStep(), 2);
}

// When no entry has a picture, the level's own picture is the only one, mapped to entry -1. An
// empty bar also answers next() with -1.
TEST(ImageBar, the_level_picture_shows_alone_when_no_entry_has_one) {
    PadLevel level = levelWithPictures(0);
    level.picture = "/music/cover.jpg";
    ImageBar bar;
    bar.collect(level);
    ASSERT_EQ(bar.pictures().size(), 1u);
    EXPECT_EQ(bar.entries().front(), -1);
    EXPECT_EQ(ImageBar().next(), -1);
}

// From 100, a coarse zoom in gives 125 and a fine zoom out gives 120. With the wheel reversed,
// this wheel call lowers the zoom by 5, to 115. setPercent clamps to kMax. A new picture resets
// the zoom to 100 unless it is fixed, in which case 200 stays.
TEST(PadZoom, steps_presets_limits_and_the_reversed_wheel) {
    PadZoom zoom;
    zoom.zoomIn(false);
    EXPECT_EQ(zoom.percent(), 125);
    zoom.zoomOut(true);
    EXPECT_EQ(zoom.percent(), 120);
    zoom.setReversed(true);
    zoom.wheel(true, true);
    EXPECT_EQ(zoom.percent(), 115);
    zoom.setPercent(99999);
    EXPECT_EQ(zoom.percent(), PadZoom::kMax);
    zoom.pictureChanged();
    EXPECT_EQ(zoom.percent(), 100);
    zoom.setPercent(200);
    zoom.setFixed(true);
    zoom.pictureChanged();
    EXPECT_EQ(zoom.percent(), 200);
}

// The "$" form takes six or eight hex digits, but the top byte must be 00, so "$01000000" is
// refused, as are non-hex digits and an empty text. Writing always gives eight digits with a
// leading "$00".
TEST(PadColour, colour_texts_read_and_written) {
    EXPECT_EQ(parsePadColour("$00956134"), 0x956134u);
    EXPECT_EQ(parsePadColour("$956134"), 0x956134u);
    EXPECT_EQ(parsePadColour("clWhite"), 0xFFFFFFu);
    EXPECT_EQ(parsePadColour("$00GG0000"), std::nullopt);
    EXPECT_EQ(parsePadColour("$01000000"), std::nullopt);
    EXPECT_EQ(parsePadColour(""), std::nullopt);
    EXPECT_EQ(padColourText(0x36322E), "$0036322E");
}

class PadColorsTest : public testing::Test {
protected:
    // Reads the file's raw bytes so the tests can check the "\r\n" line ends exactly.
    std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
    TempDir dir;
    TestUi ui;
    IniFile ini;
};

// With an empty settings section, load writes four colours and selection 0 and creates the names
// file. A colour with no name, such as the one in use here, is labelled by its colour text.
TEST_F(PadColorsTest, a_first_start_writes_the_four_defaults_and_the_names_file) {
    PadColors colors(ini, dir.file("quIb.ini"), dir.file("colorNames.txt"), ui);
    colors.load();
    EXPECT_EQ(ini.readInteger("padColors", "colorCnt", 0), 4);
    EXPECT_EQ(ini.readInteger("padColors", "colorSel", -1), 0);
    EXPECT_EQ(ini.readString("padColors", "color1", ""), "$0036322E");
    EXPECT_EQ(ini.readString("padColors", "color4", ""), "$004A4B3D");
    EXPECT_EQ(colors.inUse(), 0x36322Eu);
    EXPECT_EQ(read(dir.file("colorNames.txt")),
              "$00956134=padWin 01\r\n$006C4F2B=padWin 02\r\n$00514D42=padWin 03\r\n"
              "$004A4B3D=padWin 04\r\n");
    EXPECT_EQ(colors.label(0x6C4F2B), "padWin 02");
    EXPECT_EQ(colors.label(0x36322E), "$0036322E");
}

// An empty ini path is passed. Selection 7 is beyond the three colours and falls back to 0. An
// unparsable or absent colour line becomes kMissing in the menu, so the colour in use is kMissing
// too.
TEST_F(PadColorsTest, an_out_of_range_selection_and_bad_colour_lines_take_the_defaults) {
    ini.writeInteger("padColors", "colorCnt", 3);
    ini.writeInteger("padColors", "colorSel", 7);
    ini.writeString("padColors", "color1", "not a colour");
    ini.writeString("padColors", "color2", "$00FF0000");
    PadColors colors(ini, "", dir.file("colorNames.txt"), ui);
    colors.load();
    EXPECT_EQ(colors.selected(), 0);
    ASSERT_EQ(colors.menu().size(), 3u);
    EXPECT_EQ(colors.menu()[0], PadColors::kMissing);
    EXPECT_EQ(colors.menu()[1], 0xFF0000u);
    EXPECT_EQ(colors.menu()[2], PadColors::kMissing);  // missing line
    EXPECT_EQ(colors.inUse(), PadColors::kMissing);
}

// Twelve colours is the maximum: four defaults plus eight picked. Each picked colour goes in
// front, so the last one, 8, becomes color1. The thirteenth is refused with a message. Choosing 11
// saves the selection and, as padColor, the colour at index 11, which is the fourth default pushed
// to the end.
TEST_F(PadColorsTest, twelve_colours_refuse_a_new_one_and_choosing_rewrites_the_section) {
    PadColors colors(ini, dir.file("quIb.ini"), dir.file("colorNames.txt"), ui);
    colors.load();
    for (PadColour c = 1; c <= 8; ++c) ASSERT_TRUE(colors.insertPicked(c));
    EXPECT_EQ(ini.readInteger("padColors", "colorCnt", 0), 12);
    EXPECT_EQ(ini.readString("padColors", "color1", ""), "$00000008");
    EXPECT_FALSE(colors.insertPicked(0x123456));
    EXPECT_EQ(ui.messages().back(), "No More Menu Colors Available - delete one first");
    colors.choose(11);
    IniFile saved;
    ASSERT_TRUE(saved.load(dir.file("quIb.ini")));
    EXPECT_EQ(saved.readInteger("padColors", "colorSel", -1), 11);
    EXPECT_EQ(saved.readString("padColors", "padColor", ""), "$004A4B3D");
}

// A name held by another colour is refused. Giving a colour its own current name again succeeds,
// and the names file is rewritten with the new name.
TEST_F(PadColorsTest, renaming_a_colour_refuses_a_name_another_colour_has) {
    PadColors colors(ini, "", dir.file("colorNames.txt"), ui);
    colors.load();
    EXPECT_EQ(colors.rename(0x6C4F2B, "padWin 03"), PadColors::Rename::NameUsed);
    EXPECT_EQ(colors.rename(0x6C4F2B, "Deep Blue"), PadColors::Rename::Done);
    EXPECT_EQ(colors.rename(0x6C4F2B, "Deep Blue"), PadColors::Rename::Done);
    EXPECT_EQ(colors.label(0x6C4F2B), "Deep Blue");
    EXPECT_NE(read(dir.file("colorNames.txt")).find("$006C4F2B=Deep Blue\r\n"), std::string::npos);
}

}  // namespace
}  // namespace quib::test
