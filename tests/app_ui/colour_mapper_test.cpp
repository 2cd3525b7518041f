// The colour mapper on a pad's colours: clicks on its own drawing, the menu buttons with their
// questions and refusals, and the changed flag the pad reads afterwards.
#include "app/ui/colour_mapper.h"

#include <gtest/gtest.h>

#include <QTest>

#include "colours/colour_map_file.h"
#include "pad/pad_colors.h"
#include "settings/ini_file.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"

namespace quib {
namespace {

// The map bitmap holds four areas in the order red, blue, red, blue. colorNames.txt names only
// $000000C8, the packed form of kRed, so a blue area has no name.
const Rgb kRed{200, 0, 0};
const Rgb kBlue{0, 0, 200};

class ColourMapperTest : public testing::Test {
protected:
    void SetUp() override {
        test::writeFile(dir.file("map.bmp"), colourMapBitmap({kRed, kBlue, kRed, kBlue}));
        test::writeFile(dir.file("colorNames.txt"), "$000000C8=deep red\r\n");
        colors.load();
        mapper.setFiles(dir.file("map.bmp"), dir.file("colorNames.txt"));
        mapper.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mapper));
    }
    // PadColour packs red in the low byte, then green, then blue. For example, 0x0000C8 unpacks to
    // {200, 0, 0}, which is kRed.
    Rgb inUse() const {
        const PadColour c = colors.inUse();
        return {int(c & 255), int(c >> 8 & 255), int(c >> 16 & 255)};
    }
    // Cell i of the four map areas, 5 px in from the left and top of its quarter. For example,
    // cell 1 is at map.left + map.width / 4 + 5.
    QPoint inMap(int cell) const {
        const PixelRect map = mapper.layout().mapArea;
        return {map.left + cell * map.width / 4 + 5, map.top + 5};
    }

    test::TempDir dir;
    test::TestUi ui;
    IniFile ini;
    PadColors colors{ini, dir.file("settings.ini"), dir.file("colorNames.txt"), ui};
    int padRepaints = 0;
    // The callback stands for the pad's repaint, and the tests count its calls.
    ui::ColourMapper mapper{colors, ui, [this] { ++padRepaints; }, nullptr};
};

TEST_F(ColourMapperTest, a_grid_line_gives_its_colour_and_black_does_nothing) {
    const PixelRect grid = mapper.layout().menuGrid;
    const Rgb before = inUse();
    // x = 2 falls on the black border; the colour in use stays the same and no repaint is asked
    // for.
    mapper.clickAt(2, grid.top + 40);  // the black border beside the grid
    EXPECT_EQ(inUse(), before);
    EXPECT_EQ(padRepaints, 0);
    // The right border line: no cell, so no frame around the colour in use covers it.
    mapper.clickAt(grid.left + grid.width, grid.top + 10);
    EXPECT_EQ(mapper.chosen(), kGridColour);
    EXPECT_EQ(inUse(), kGridColour) << "the pad tries the colour at once";
    EXPECT_EQ(padRepaints, 1);
}

TEST_F(ColourMapperTest, a_map_click_frames_and_names_the_area_and_add_puts_it_first) {
    const QPoint red = inMap(0);
    mapper.clickAt(red.x(), red.y());
    EXPECT_EQ(mapper.chosen(), kRed);
    EXPECT_FALSE(mapper.mapFrame().empty());
    // The title names the clicked area from colorNames.txt, or "noName" when no entry matches.
    EXPECT_EQ(mapper.windowTitle(), "ColorMapper / deep red");
    // After Yes to the add question, kRed (packed 0x0000C8) becomes the first menu colour and the
    // menu frame moves to index 0.
    ui.answerNext(Answer::Yes);
    mapper.addMenu();
    EXPECT_EQ(colors.menu().front(), 0x0000C8u);
    EXPECT_EQ(mapper.menuFrameIndex(), 0);
    const QPoint blue = inMap(1);
    mapper.clickAt(blue.x(), blue.y());
    EXPECT_EQ(mapper.windowTitle(), "ColorMapper / noName");
}

TEST_F(ColourMapperTest, four_colours_refuse_a_delete_and_the_last_of_five_goes_alone) {
    ASSERT_EQ(colors.menu().size(), 4u);
    const PixelRect last = menuCell(mapper.layout(), 3);
    mapper.clickAt(last.left + 5, last.top + 5);
    ASSERT_EQ(mapper.menuFrameIndex(), 3);
    // Even after Yes, four colours is the minimum: the delete is refused with a message and the
    // menu keeps its four colours.
    ui.answerNext(Answer::Yes);
    mapper.deleteMenu();
    EXPECT_EQ(colors.menu().size(), 4u);
    EXPECT_EQ(ui.messages().back(), "Minimum Menu Colors reached");

    // insertPicked adds a fifth colour. Framing cell 4 and deleting then removes that one alone,
    // leaving the first four of the five in order.
    ASSERT_TRUE(colors.insertPicked(0x123456));
    const std::vector<PadColour> five = colors.menu();
    mapper.resetColour();
    const PixelRect fifth = menuCell(mapper.layout(), 4);
    mapper.clickAt(fifth.left + 5, fifth.top + 5);
    ASSERT_EQ(mapper.menuFrameIndex(), 4);
    ui.answerNext(Answer::Yes);
    mapper.deleteMenu();
    EXPECT_EQ(colors.menu(), std::vector<PadColour>(five.begin(), five.begin() + 4));
    mapper.reject();
    // The menu changed, so the flag read after reject is set. The next test shows that a click
    // followed by resetColour leaves it clear.
    EXPECT_TRUE(mapper.changed());
}

TEST_F(ColourMapperTest, closing_without_a_change_leaves_the_flag_clear) {
    const QPoint red = inMap(0);
    mapper.clickAt(red.x(), red.y());
    mapper.resetColour();
    mapper.reject();
    EXPECT_FALSE(mapper.changed());
}

}  // namespace
}  // namespace quib
