/*
 * Tests the wallpaper code. wallpaperLayout computes canvas and picture bounds for each placement.
 * setDesktopPicture reads a picture, draws it onto a screen-sized bitmap over a background colour,
 * and either registers that bitmap with the desktop or only writes it to an output path.
 * FolderShow steps through a folder's bitmaps. The fixture bundles a temporary folder, a UI that
 * records messages, the Qt picture reader and a desktop that records its calls, so each test can
 * check files, messages and calls.
 */
#include "images/desktop_picture.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <filesystem>

#include "images/folder_show.h"
#include "pictures/qt_pictures.h"
#include "platform/desktop.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"

namespace quib {
namespace {

// A picture with a red left half and a blue right half.
std::string drawPicture(const test::TempDir& dir, const std::string& name, int w, int h) {
    // Because w / 2 rounds down, an odd width gives a red half one column narrower. Qt picks the
    // file format from the name's extension when saving.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x) image.setPixelColor(x, y, Qt::red);
    const std::string path = dir.file(name);
    EXPECT_TRUE(image.save(QString::fromStdString(path)));
    return path;
}

TEST(WallpaperLayout, places_the_picture_for_every_placement) {
    const Size picture{800, 600};
    const Size screen{1280, 1024};
    // Plain, Stretch and Tile keep the picture's own size as the canvas; the others use the
    // screen. AtTop centres horizontally: (1280 - 800) / 2 = 240. Fit scales by the smaller ratio,
    // 1.6, to 1280 x 960, and centres vertically: (1024 - 960) / 2 = 32; FitAtTop keeps it at 0.
    // With atTop60 the height is 614 of 614.4, the width about 819 in proportion, and the left
    // (1280 - 819) / 2 = 230.
    struct Case {
        Placement placement;
        bool atTop60;
        WallpaperLayout expected;
    } cases[] = {
        {Placement::Plain, false, {{800, 600}, {0, 0, 800, 600}}},
        {Placement::Stretch, false, {{800, 600}, {0, 0, 800, 600}}},
        {Placement::Tile, false, {{800, 600}, {0, 0, 800, 600}}},
        {Placement::AtTop, false, {{1280, 1024}, {240, 0, 800, 600}}},
        {Placement::Fit, false, {{1280, 1024}, {0, 32, 1280, 960}}},
        {Placement::FitAtTop, false, {{1280, 1024}, {0, 0, 1280, 960}}},
        {Placement::FitAtTop, true, {{1280, 1024}, {230, 0, 819, 614}}},  // 60 % of 1024
    };
    for (const Case& c : cases) {
        const WallpaperLayout got = wallpaperLayout(picture, screen, c.placement, c.atTop60);
        EXPECT_EQ(got.canvas, c.expected.canvas) << static_cast<int>(c.placement);
        EXPECT_EQ(got.picture, c.expected.picture) << static_cast<int>(c.placement);
    }
    // Sixty per cent high but wider than the screen: the screen's width, height in proportion.
    EXPECT_EQ(wallpaperLayout({4000, 1000}, screen, Placement::FitAtTop, true).picture,
              (Bounds{0, 0, 1280, 320}));
}

class DesktopPictureTest : public ::testing::Test {
protected:
    test::TempDir dir;
    test::TestUi ui;
    QtPictures pictures;
    RecordingDesktop desktop;
};

TEST_F(DesktopPictureTest, writes_the_bitmap_and_registers_it) {
    DesktopPictureRequest request;
    request.path = drawPicture(dir, "a.png", 400, 200);  // 640 x 320 at the top
    request.screen = {640, 480};
    request.background = {0, 255, 0};
    // Without an output path the bitmap is written as quIbWallpaper.bmp in the folder passed
    // second and handed to the desktop once, as stretched. Rows 320 to 479 keep the green
    // background.
    ASSERT_TRUE(setDesktopPicture(request, dir.path(), pictures, desktop, ui));
    const std::string wallpaper = dir.file("quIbWallpaper.bmp");
    EXPECT_EQ(desktop.calls, std::vector<std::string>{"wallpaper stretched " + wallpaper});
    const QImage written(QString::fromStdString(wallpaper), "BMP");
    ASSERT_EQ(written.size(), QSize(640, 480));
    EXPECT_EQ(written.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(written.pixelColor(630, 10), QColor(Qt::blue));
    EXPECT_EQ(written.pixelColor(320, 479), QColor(Qt::green));  // below the picture
}

TEST_F(DesktopPictureTest, an_output_path_only_writes_there) {
    DesktopPictureRequest request;
    request.path = drawPicture(dir, "a.jpg", 400, 300);
    request.screen = {640, 480};
    request.atTop60 = true;
    // With outputPath set the bitmap goes only there, still at screen size, and the desktop gets
    // no call. The test creates the show folder before the call.
    request.outputPath = dir.file("show/a.bmp");
    std::filesystem::create_directory(dir.file("show"));
    ASSERT_TRUE(setDesktopPicture(request, dir.path(), pictures, desktop, ui));
    EXPECT_TRUE(desktop.calls.empty());
    EXPECT_EQ(QImage(QString::fromStdString(request.outputPath)).size(), QSize(640, 480));
}

TEST_F(DesktopPictureTest, a_thin_selection_is_refused_and_a_broken_picture_told) {
    DesktopPictureRequest request;
    request.path = drawPicture(dir, "a.bmp", 400, 300);
    request.screen = {1280, 1024};
    request.part = Bounds{0, 0, 400, 20};  // 1280 wide -> 64 high: 3.2 times
    ASSERT_TRUE(setDesktopPicture(request, dir.path(), pictures, desktop, ui));
    request.part = Bounds{0, 0, 30, 2};  // 1280 / 30 * 2 = 85 high: 42 times
    // Somewhere between 3.2 and 42 times the scaling is refused. A refusal returns false with a
    // message and makes no desktop call.
    EXPECT_FALSE(setDesktopPicture(request, dir.path(), pictures, desktop, ui));
    EXPECT_EQ(ui.messages().back(), "Y-Scaling too large!\r\r Zoom-In + try again");

    test::writeFile(dir.file("broken.jpg"), "not a picture");
    request.path = dir.file("broken.jpg");
    request.part.reset();
    EXPECT_FALSE(setDesktopPicture(request, dir.path(), pictures, desktop, ui));
    // rfind starting at position 0 can only match at the start, so this checks that the message
    // begins with the path text. The desktop still holds just the one call from the accepted
    // request.
    EXPECT_EQ(ui.messages().back().rfind("Cannot read the picture " + request.path, 0), 0u);
    EXPECT_EQ(desktop.calls.size(), 1u);
}

// start lists the .bmp files in the order of sequence.ini, appends any names missing from it,
// writes the full list back, and ignores other files. Each tick puts the next file's bytes into
// quIbWallpaper.bmp and registers it. After finishAfterCurrent, the tick that reaches the last
// name still shows a.bmp but returns false, and the show stops running. A further tick also
// returns false.
TEST_F(DesktopPictureTest, the_folder_show_follows_the_sequence_and_stops_after_the_last) {
    const std::string show = dir.file("show");
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) test::writeFile(show + "/" + name, name);
    test::writeFile(show + "/sequence.ini", "c.bmp\r\nb.bmp\r\n");
    test::writeFile(show + "/notes.txt", "x");
    FolderShow folderShow(desktop, ui, dir.path());
    ASSERT_TRUE(folderShow.start(show));
    EXPECT_EQ(folderShow.names(), (std::vector<std::string>{"c.bmp", "b.bmp", "a.bmp"}));
    EXPECT_EQ(test::readFile(show + "/sequence.ini"), "c.bmp\r\nb.bmp\r\na.bmp\r\n");
    EXPECT_TRUE(folderShow.tick());
    EXPECT_EQ(test::readFile(dir.file("quIbWallpaper.bmp")), "c.bmp");
    EXPECT_TRUE(folderShow.tick());
    folderShow.finishAfterCurrent();
    EXPECT_FALSE(folderShow.tick());  // the last tick still shows its picture
    EXPECT_EQ(test::readFile(dir.file("quIbWallpaper.bmp")), "a.bmp");
    EXPECT_FALSE(folderShow.running());
    EXPECT_EQ(desktop.calls.size(), 3u);
    EXPECT_FALSE(folderShow.tick());
}

TEST_F(DesktopPictureTest, an_empty_show_folder_is_told) {
    FolderShow folderShow(desktop, ui, dir.path());
    // A folder without .bmp files makes start fail, with a message naming the folder.
    EXPECT_FALSE(folderShow.start(dir.path()));
    EXPECT_EQ(ui.messages().back(), "No bitmaps (.bmp) found in\r\r" + dir.path());
}

}  // namespace
}  // namespace quib
