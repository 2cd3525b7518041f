// The picture panel on its own: zooming by keys within the size limits, the rubber band and
// the copy of what it selected, Return handing the picture to the image windows.
#include "app/ui/image_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/test_ui.h"

namespace quib {
namespace {

// Members are built in declaration order and destroyed in reverse. So dir and ui exist before
// panel and outlive it, and the panel is torn down before the TestUi it was given and the folder
// holding its file.
class ImagePanelTest : public testing::Test {
protected:
    // A picture of `width` × `height`, its left half red and its right half blue.
    void show(int width, int height) {
        // RGB32 has no alpha. For a width of 200, columns 0 to 99 become red and 100 to 199 stay
        // blue.
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::blue);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width / 2; ++x) image.setPixelColor(x, y, Qt::red);
        path = dir.file("picture.png");
        ASSERT_TRUE(image.save(QString::fromStdString(path)));
        // The panel gets the recording ui before loading and showing, so any sound it plays
        // afterwards lands in ui.events().
        panel.setUi(&ui);
        ASSERT_TRUE(panel.load(path));
        panel.show();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&panel, k, modifiers);
    }
    // Press, a single move and release are enough for the panel to take the band's far corner from
    // the move.
    void drag(QPoint from, QPoint to) {
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(&panel, to);
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, to);
    }
    // Keeps only the text of Sound events, in order, so a test compares the whole sequence of
    // sounds.
    std::vector<std::string> sounds() const {
        std::vector<std::string> kinds;
        for (const auto& event : ui.events())
            if (event.kind == HeadlessUi::Event::Sound) kinds.push_back(event.text);
        return kinds;
    }

    test::TempDir dir;
    test::TestUi ui;
    std::string path;
    ui::ImagePanel panel;
};

// The factor is signed: a positive value multiplies and a negative one divides. For example, -3
// turns 90 × 60 into 30 × 20.
struct ZoomCase {
    const char* name;
    QSize picture;
    std::vector<Qt::Key> keys;
    int factor;
    QSize view;
    std::vector<std::string> sounds;
};

class ImagePanelZoom : public ImagePanelTest, public testing::WithParamInterface<ZoomCase> {};

// After any zoom keys, the view rectangle sits at the origin with exactly the view's size.
TEST_P(ImagePanelZoom, keys_step_the_factor_and_the_view_size) {
    const ZoomCase& c = GetParam();
    show(c.picture.width(), c.picture.height());
    for (Qt::Key k : c.keys) key(k);
    EXPECT_EQ(panel.zoomFactor(), c.factor);
    EXPECT_EQ(panel.pixmap().size(), c.view);
    EXPECT_EQ(panel.viewRect(), QRect(QPoint(0, 0), c.view));
    EXPECT_EQ(sounds(), c.sounds);
}

// Equal acts like Plus. From 1, Plus goes to 2, then 3, and Minus goes to -2, then -3. Either key
// from ±2 lands on 1, never on 0 or -1. In the last case the first Plus gives 2800 × 200; the next
// would make 4200 wide, so it is refused with sound "0" and the factor stays 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImagePanelZoom,
    testing::Values(
        ZoomCase{"in_twice", {100, 80}, {Qt::Key_Plus, Qt::Key_Equal}, 3, {300, 240}, {}},
        ZoomCase{"out_to_a_half_then_a_third",
                 {90, 60},
                 {Qt::Key_Minus, Qt::Key_Minus},
                 -3,
                 {30, 20},
                 {}},
        ZoomCase{"in_from_a_half_is_full_size",
                 {90, 60},
                 {Qt::Key_Minus, Qt::Key_Plus},
                 1,
                 {90, 60},
                 {}},
        ZoomCase{"out_from_double_is_full_size",
                 {90, 60},
                 {Qt::Key_Plus, Qt::Key_Minus},
                 1,
                 {90, 60},
                 {}},
        ZoomCase{"backspace_returns_to_full_size",
                 {90, 60},
                 {Qt::Key_Minus, Qt::Key_Minus, Qt::Key_Backspace},
                 1,
                 {90, 60},
                 {}},
        // 4000 × 3000 would pass the sum of 6000: a beep, the view stays.
        ZoomCase{
            "double_of_2000_by_1500_refused", {2000, 1500}, {Qt::Key_Plus}, 1, {2000, 1500}, {"0"}},
        ZoomCase{"wider_than_4000_refused",
                 {1400, 100},
                 {Qt::Key_Plus, Qt::Key_Plus},
                 2,
                 {2800, 200},
                 {"0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// When selected, view is the band's rectangle as viewRect reports it; otherwise it is the whole
// view.
struct BandCase {
    const char* name;
    QPoint from, to;
    bool selected;
    QRect view;
};

class ImagePanelBand : public ImagePanelTest, public testing::WithParamInterface<BandCase> {};

// A band must span more than five pixels both ways. From (10,10) to (16,16) it is QRect(10,10,7,7)
// because both end pixels count: 16 − 10 + 1 = 7. An upward drag from (150,60) to (90,20) becomes
// (90,20,61,41). A made selection plays "5" once.
TEST_P(ImagePanelBand, a_drag_over_five_pixels_both_ways_selects) {
    const BandCase& c = GetParam();
    show(200, 100);
    drag(c.from, c.to);
    EXPECT_EQ(panel.hasSelection(), c.selected);
    EXPECT_EQ(panel.viewRect(), c.view);
    EXPECT_EQ(sounds(), c.selected ? std::vector<std::string>{"5"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImagePanelBand,
    testing::Values(
        BandCase{"five_across_is_too_little", {10, 10}, {15, 40}, false, {0, 0, 200, 100}},
        BandCase{"five_down_is_too_little", {10, 10}, {60, 15}, false, {0, 0, 200, 100}},
        BandCase{"six_both_ways_selects", {10, 10}, {16, 16}, true, {10, 10, 7, 7}},
        BandCase{"upwards_is_normalised", {150, 60}, {90, 20}, true, {90, 20, 61, 41}}),
    [](const auto& info) { return std::string(info.param.name); });

// The band (190,20) to (230,50) holds 41 × 31 view pixels. Copy pixel (0,0) is view x 190, which
// is red, and (40,30) is view x 230, which is blue, so the copy comes from the doubled view, not
// the picture. "5" marks the selection and "4" the copy.
TEST_F(ImagePanelTest, ctrl_c_copies_the_selection_cut_from_the_view) {
    show(200, 100);
    key(Qt::Key_Plus);  // the view is 400 × 200: red to x 199, blue from 200
    drag({190, 20}, {230, 50});
    key(Qt::Key_C, Qt::ControlModifier);
    const QImage copy = QApplication::clipboard()->image();
    EXPECT_EQ(copy.size(), QSize(41, 31));
    EXPECT_EQ(copy.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(copy.pixelColor(40, 30), QColor(Qt::blue));
    EXPECT_EQ(sounds(), (std::vector<std::string>{"5", "4"}));
}

// With no band at factor 1, the whole 120 × 70 picture goes to the clipboard.
TEST_F(ImagePanelTest, ctrl_c_at_full_size_without_selection_copies_the_picture) {
    show(120, 70);
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(120, 70));
}

// One QMimeData carries both an image and text. The image is expected at 50 × 30, not the 41 × 81
// band, and the text is compared as it stands.
TEST_F(ImagePanelTest, ctrl_o_copies_picture_and_sample_text_together) {
    show(200, 100);
    drag({150, 10}, {190, 90});  // the picked pixel (151, 11) is blue
    key(Qt::Key_O, Qt::ControlModifier);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data->hasImage());
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), QSize(50, 30));
    EXPECT_EQ(data->text(), "cl-bb255_160--000-000-255");
}

// A window entry "shown" stands for the loaded picture's path, which is not known when the cases
// are built.
struct OpenCase {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    std::vector<std::string> windows;
    int executed;
};

class ImagePanelReturn : public ImagePanelTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(ImagePanelReturn, return_opens_a_window_ctrl_return_executes) {
    const OpenCase& c = GetParam();
    std::vector<std::string> windows;
    int executed = 0;
    panel.actions().openWindow = [&](const std::string& p) { windows.push_back(p); };
    panel.actions().executeFile = [&] { ++executed; };
    show(40, 30);
    key(Qt::Key_Return, c.modifiers);
    std::vector<std::string> expected;
    // Replaces "shown" with the fixture's path; any other entry is kept as is.
    for (const auto& w : c.windows) expected.push_back(w == "shown" ? path : w);
    EXPECT_EQ(windows, expected);
    EXPECT_EQ(executed, c.executed);
}

// Return alone hands the path to openWindow and executes nothing. Ctrl+Return calls executeFile
// once and opens no window.
INSTANTIATE_TEST_SUITE_P(Cases, ImagePanelReturn,
                         testing::Values(OpenCase{"plain", Qt::NoModifier, {"shown"}, 0},
                                         OpenCase{"with_ctrl", Qt::ControlModifier, {}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quib
