// The "Image Show ..." dialog over a folder of bitmaps: Start makes the first bitmap the
// wallpaper and the show runs, Stop ends it, a folder without bitmaps says so and starts
// nothing.
#include "app/ui/image_show_dialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "app/ui/image_windows.h"
#include "pictures/qt_pictures.h"
#include "platform/desktop.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"

namespace quib {
namespace {

class ImageShowDialogTest : public testing::Test {
protected:
    // Members are declared so that ui, pictures, desktop and dir exist before windows, and windows
    // before dialog, which is built on it. The shows folder given here is what prepare() later
    // reports.
    ImageShowDialogTest()
        : windows(ui, pictures, desktop, dir.path(), dir.path() + "/shows"),
          dialog(windows, nullptr) {}

    // Creates the "show" folder and writes one 64 × 48 bitmap per name. With no names it leaves an
    // empty folder. EXPECT is used because ASSERT cannot return from a function that returns a
    // value.
    QString folderWith(const std::vector<std::string>& names) {
        const QString folder = QString::fromStdString(dir.file("show"));
        QDir().mkpath(folder);
        for (const std::string& name : names) {
            QImage image(64, 48, QImage::Format_RGB32);
            image.fill(Qt::darkGreen);
            EXPECT_TRUE(image.save(folder + "/" + QString::fromStdString(name), "BMP"));
        }
        return folder;
    }

    test::TempDir dir;
    test::TestUi ui;
    QtPictures pictures;
    RecordingDesktop desktop;
    ui::ImageWindows windows;
    ui::ImageShowDialog dialog;
};

TEST_F(ImageShowDialogTest, start_shows_the_first_bitmap_and_stop_ends_the_show) {
    dialog.setFolder(folderWith({"a.bmp", "b.bmp"}));
    dialog.setShortCycle(false);
    ASSERT_TRUE(dialog.start());
    EXPECT_TRUE(windows.folderShow().running());
    // Start makes exactly one desktop call, and its text names the wallpaper.
    ASSERT_EQ(desktop.calls.size(), 1u);
    EXPECT_NE(desktop.calls[0].find("wallpaper"), std::string::npos);
    dialog.stop();
    EXPECT_FALSE(windows.folderShow().running());
}

TEST_F(ImageShowDialogTest, a_folder_without_bitmaps_says_so_and_starts_nothing) {
    dialog.setFolder(folderWith({}));
    EXPECT_FALSE(dialog.start());
    EXPECT_FALSE(windows.folderShow().running());
    // Nothing reaches the desktop, and the user gets exactly one message.
    EXPECT_TRUE(desktop.calls.empty());
    EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(ImageShowDialogTest, it_starts_in_the_image_show_folder) {
    dialog.prepare();
    // prepare() sets the folder to the shows path the windows were built with.
    EXPECT_EQ(dialog.folder().toStdString(), dir.path() + "/shows");
}

}  // namespace
}  // namespace quib
