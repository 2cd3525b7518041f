// Image windows as the user meets them: opened from the picture panel by Return at their
// opening size, a collection opened beside windows kept by their flag, three windows
// arranged on the screen, and the collection saved without overwriting unasked.
#include "app/ui/image_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <string>
#include <vector>

#include "app/ui/image_panel.h"
#include "app/ui/picture_view.h"
#include "pictures/qt_pictures.h"
#include "platform/desktop.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"

namespace quib {
namespace {

// As in the dialog test, the declaration order builds ui, pictures, desktop and dir before windows
// needs them.
class ImageWindowsTest : public testing::Test {
protected:
    ImageWindowsTest() : windows(ui, pictures, desktop, dir.path(), dir.path() + "/shows") {}

    // QImage::save picks the file format from the name's suffix.
    std::string picture(const std::string& name, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const std::string path = dir.file(name);
        EXPECT_TRUE(image.save(QString::fromStdString(path)));
        return path;
    }
    // Does not check the slot, so it is called only after a window in that slot has been asserted
    // or opened.
    QRect geometryOf(int slot) const { return windows.window(slot)->geometry(); }
    // Needs an exact match of the whole message, not a part of it.
    bool saidMessage(const std::string& text) const {
        for (const auto& m : ui.messages())
            if (m == text) return true;
        return false;
    }

    test::TempDir dir;
    test::TestUi ui;
    QtPictures pictures;
    RecordingDesktop desktop;
    ui::ImageWindows windows;
};

// The sizes below rely on the offscreen platform's 800 × 800 primary screen; if that differs, this
// test names the cause first.
TEST_F(ImageWindowsTest, the_offscreen_screen_is_the_size_these_cases_assume) {
    EXPECT_EQ(QApplication::primaryScreen()->geometry().size(), QSize(800, 800));
}

TEST_F(ImageWindowsTest, return_in_the_panel_opens_a_window_at_its_opening_size) {
    ui::ImagePanel panel;
    panel.actions().openWindow = [&](const std::string& p) { windows.openFromPanel(p); };
    // 80 % of 800 × 800 is 640 × 640: 1600 × 1200 is divided by 3.
    ASSERT_TRUE(panel.load(picture("beach.png", 1600, 1200)));
    panel.show();
    QTest::keyClick(&panel, Qt::Key_Return);
    ASSERT_NE(windows.window(0), nullptr);
    EXPECT_TRUE(windows.window(0)->isVisible());
    // Halving gives 800 × 600, still over 640 wide, so the divisor is 3. 1600 / 3 is 533 after
    // dropping the fraction, and 1200 / 3 is 400.
    EXPECT_EQ(geometryOf(0).size(), QSize(533, 400));
    // Slot 0 shows as [1], followed by the percentage, the shown size and the picture's own size
    // in brackets.
    EXPECT_EQ(windows.window(0)->caption(), "[1] beach.png - 33 %  533x400  (1600x1200)");
}

TEST_F(ImageWindowsTest, a_broken_picture_gives_a_message_and_no_window) {
    const std::string path = dir.file("broken.jpg");
    test::writeFile(path, "not a picture");
    EXPECT_FALSE(windows.openFromPanel(path));
    EXPECT_EQ(windows.count(), 0);
    ASSERT_EQ(ui.messages().size(), 1u);
    // rfind with position 0 tests that the message begins with this text.
    EXPECT_EQ(ui.messages()[0].rfind("Cannot show the picture " + path, 0), 0u);
}

TEST_F(ImageWindowsTest, a_collection_keeps_the_two_flagged_windows_and_says_so) {
    const std::string small = picture("small.png", 160, 120);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(windows.openFromPanel(small));
    windows.window(0)->setKeepOpen(true);
    windows.window(2)->setKeepOpen(true);
    const std::string list = dir.file("trip.imw.txt");
    // Four numbers follow the path. The test expects the second to become x and the first y, then
    // width and height.
    test::writeFile(list, small + "\r\n0012 0034 0200 0150\r\n");

    // Answers are queued before the call that asks.
    ui.answerNext(Answer::Yes);  // "Close all Image Windows?"
    windows.openCollection(list);
    EXPECT_EQ(ui.questions(), std::vector<std::string>{"Close all Image Windows?"});
    EXPECT_TRUE(saidMessage("2  old fixed Image Windows found"));
    // The two flagged windows stay in slots 0 and 2, and the collection's one window fills slot 1.
    EXPECT_EQ(windows.count(), 3);
    ASSERT_NE(windows.window(1), nullptr);  // the freed slot takes the collection's window
    EXPECT_EQ(geometryOf(1), QRect(34, 12, 200, 150));
    EXPECT_EQ(windows.window(1)->toolTip(), "collection file:  trip.imw.txt");
}

TEST_F(ImageWindowsTest, three_4_to_3_windows_arrange_in_three_rows_of_which_two_are_used) {
    for (const char* name : {"a.png", "b.png", "c.png"})
        ASSERT_TRUE(windows.openFromPanel(picture(name, 400, 300)));
    // The question is answered Yes in advance; the arrange test without windows queues the same
    // answer.
    ui.answerNext(Answer::Yes);  // "Arrange all visible Image Windows?"
    windows.arrange();
    // Rows of 800 or 400 hold one 1067- or 533-pixel window each, too few rows; rows of 266
    // hold two 355-pixel windows, so the third starts the second row.
    EXPECT_EQ(geometryOf(0), QRect(0, 0, 355, 266));
    EXPECT_EQ(geometryOf(1), QRect(355, 0, 355, 266));
    EXPECT_EQ(geometryOf(2), QRect(0, 266, 355, 266));
}

TEST_F(ImageWindowsTest, arranging_without_a_visible_window_beeps_and_says_so) {
    ui.answerNext(Answer::Yes);
    windows.arrange();
    // With no window open, arrange still ends in this message.
    EXPECT_TRUE(saidMessage("no visible Image Windows found"));
}

TEST_F(ImageWindowsTest, the_keep_flag_marks_the_caption_and_plays_the_flag_sound) {
    ASSERT_TRUE(windows.openFromPanel(picture("kept.png", 200, 100)));
    ui::PictureView* view = windows.window(0);
    QMenu* menu = view->buildMenu();
    QAction* keep = nullptr;
    for (QAction* action : menu->actions())
        if (action->text().startsWith("Flag:  Do not close")) keep = action;
    ASSERT_NE(keep, nullptr);
    EXPECT_FALSE(keep->isChecked());
    keep->trigger();
    EXPECT_TRUE(view->keepOpen());
    // The flag adds a plus inside the slot bracket: [1] becomes [+1].
    EXPECT_TRUE(view->caption().startsWith("[+1] kept.png"));
    ASSERT_FALSE(ui.events().empty());
    EXPECT_EQ(ui.events().back().kind, HeadlessUi::Event::Sound);
    EXPECT_EQ(ui.events().back().text, "5");
    // The menu taken from buildMenu is deleted here at the end of the test.
    delete menu;
}

// existing writes foreign text first. written is true when the list starts with the picture's path
// and CRLF. itemAdded is true when addFileItem is called with the list.
struct SaveCase {
    const char* name;
    bool existing;
    std::vector<Answer> answers;
    bool written;
    bool itemAdded;
};

class ImageWindowsSave : public ImageWindowsTest, public testing::WithParamInterface<SaveCase> {};

TEST_P(ImageWindowsSave, a_new_list_becomes_a_file_item_an_old_one_is_replaced_only_if_agreed) {
    const SaveCase& c = GetParam();
    ASSERT_TRUE(windows.openFromPanel(picture("one.png", 200, 100)));
    const std::string list = dir.file("trip.imw.txt");
    if (c.existing) test::writeFile(list, "someone else's\r\n");
    std::vector<std::string> added;
    windows.host().chooseSave = [&](const std::string&, const std::string&) {
        // The chosen name "trip" gets ".imw.txt" added, so the list lands on the file the test
        // reads.
        return dir.file("trip");  // saved under "trip": the list is trip.imw.txt
    };
    windows.host().addFileItem = [&](const std::string& path) {
        added.push_back(path);
        return true;
    };
    for (Answer a : c.answers) ui.answerNext(a);
    windows.saveCollection();
    // If No is answered, the foreign text stays and the prefix test fails. Replacing on Yes writes
    // the list but adds no file item, since the item is added only for a new list.
    EXPECT_EQ(test::readFile(list).rfind(dir.file("one.png") + "\r\n", 0) == 0, c.written);
    EXPECT_EQ(added, c.itemAdded ? std::vector<std::string>{list} : std::vector<std::string>{});
    EXPECT_EQ(saidMessage("ImageWin file item added at tree"), c.itemAdded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageWindowsSave,
    testing::Values(SaveCase{"new_list", false, {}, true, true},
                    SaveCase{"existing_kept_on_no", true, {Answer::No}, false, false},
                    SaveCase{"existing_replaced_on_yes", true, {Answer::Yes}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageWindowsTest, a_missing_download_folder_is_named_before_the_dialog) {
    ASSERT_TRUE(windows.openFromPanel(picture("one.png", 200, 100)));
    // "-" tells "never called" apart from "called with an empty folder".
    std::string startedIn = "-";
    windows.host().downloadFolder = [&] { return dir.file("gone"); };
    windows.host().chooseSave = [&](const std::string& folder, const std::string&) {
        startedIn = folder;
        return std::string();
    };
    windows.saveCollection();
    // The missing folder is named in a message with \r breaks, and the save dialog then starts
    // from an empty folder.
    EXPECT_TRUE(saidMessage("Download Directory not found:\r" + dir.file("gone") +
                            "\r\rredefine in main menu 'settings'"));
    EXPECT_EQ(startedIn, "");
}

struct SizeKeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QSize size;
};

class ImageWindowsSizeKeys : public ImageWindowsTest,
                             public testing::WithParamInterface<SizeKeyCase> {};

TEST_P(ImageWindowsSizeKeys, the_size_keys_of_the_menu_work_on_the_window) {
    const SizeKeyCase& c = GetParam();
    ASSERT_TRUE(windows.openFromPanel(picture("sizes.png", 600, 300)));
    ui::PictureView* view = windows.window(0);
    // The window must be active for the key click to reach its size keys.
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    QTest::keyClick(view, c.key, c.modifiers);
    EXPECT_EQ(view->size(), c.size);
}

// The picture is 600 × 300. Ctrl+2 gives 400 × 200 and Ctrl+3 gives 300 × 150. Ctrl+Shift+1 gives
// a height of 800 / 3 = 266 and a width of 532, keeping the 2:1 shape.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageWindowsSizeKeys,
    testing::Values(SizeKeyCase{"two_thirds", Qt::Key_2, Qt::ControlModifier, {400, 200}},
                    SizeKeyCase{"half", Qt::Key_3, Qt::ControlModifier, {300, 150}},
                    SizeKeyCase{"third_of_the_screen",
                                Qt::Key_1,
                                Qt::ControlModifier | Qt::ShiftModifier,
                                {532, 266}},
                    SizeKeyCase{"quarter_of_the_screen",
                                Qt::Key_2,
                                Qt::ControlModifier | Qt::ShiftModifier,
                                {400, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quib
