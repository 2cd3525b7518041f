// The image bank: every type picture at every size and screen density, plain and linked; the
// pad's own pictures and cursors; file icons handed out as image indexes.
#include "app/ui/image_bank.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "settings/data_folders.h"
#include "support/temp_dir.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"

namespace quib {
namespace {

// Builds the icon folder from the program data folder. Most bank tests load from it, so if the
// data folder is missing, the first test fails at its loaded() assertion and prints this path.
QString iconFolder() {
    return QString::fromStdString(toOsPath(findProgramData())) + "/icons";
}

// Covers 4 sizes × 2 ratios × ids 1 to 165, which is 1320 combinations, each drawn plain and
// linked. A pixmap measures size × ratio pixels: 32 at ratio 2 is 64 × 64 with device pixel ratio
// 2, so it still paints at 32 logical pixels.
TEST(ImageBank, every_type_id_has_a_picture_at_every_size_and_density) {
    const ui::ImageBank bank(iconFolder());
    ASSERT_TRUE(bank.loaded()) << iconFolder().toStdString();
    const int sizes[] = {16, 20, 32, 48};
    for (int size : sizes) {
        for (int ratio : {1, 2}) {
            for (int id = 1; id <= 165; ++id) {
                const QPixmap plain = bank.typePixmap(id, size, false, ratio);
                const QPixmap linked = bank.typePixmap(id, size, true, ratio);
                // Tags every failure below with its id, size and ratio, so one bad picture among
                // the 1320 can be found.
                SCOPED_TRACE(testing::Message() << "id " << id << " size " << size << "x" << ratio);
                ASSERT_EQ(plain.width(), size * ratio);
                ASSERT_EQ(plain.height(), size * ratio);
                EXPECT_EQ(plain.devicePixelRatio(), ratio);
                ASSERT_EQ(linked.size(), plain.size());
                // QPixmap has no equality, so the pixels are compared through QImage. The linked
                // picture only has to differ somewhere from the plain one.
                EXPECT_NE(linked.toImage(), plain.toImage()) << "the link mark is not drawn";
            }
        }
    }
}

// 16 and 20 are the tree sizes and 32 and 40 their doubles. They are checked for ids at both ends
// of the range and inside it, with overlay values -1 and 1.
TEST(ImageBank, the_tree_icon_holds_both_tree_sizes_and_their_doubles) {
    const ui::ImageBank bank(iconFolder());
    for (int id : {1, 5, 83, 165}) {
        for (int overlay : {-1, 1}) {
            const QList<QSize> sizes = bank.icon(id, overlay).availableSizes();
            for (int pixels : {16, 20, 32, 40})
                EXPECT_TRUE(sizes.contains(QSize(pixels, pixels))) << id << " " << pixels;
        }
    }
}

TEST(ImageBank, ids_and_sizes_it_does_not_draw_give_no_picture) {
    const ui::ImageBank bank(iconFolder());
    const struct {
        int id, size, ratio;
    } cases[] = {{0, 16, 1}, {166, 16, 1}, {-5, 20, 1}, {5, 24, 1}, {5, 64, 1}, {5, 16, 3}};
    for (const auto& c : cases) {
        EXPECT_TRUE(bank.typePixmap(c.id, c.size, false, c.ratio).isNull())
            << c.id << " " << c.size << " " << c.ratio;
    }
    EXPECT_TRUE(bank.icon(0, -1).isNull());
    // The first file icon index gives nothing while no file icon has been added.
    EXPECT_TRUE(bank.icon(ui::ImageBank::kFileIconBase, -1).isNull());
    EXPECT_FALSE(bank.has(166));
}

// A folder with no pictures: loaded() is false and every lookup answers null or false instead of
// failing.
TEST(ImageBank, a_folder_without_pictures_gives_an_empty_bank) {
    test::TempDir empty;
    const ui::ImageBank bank(QString::fromStdString(empty.path()));
    EXPECT_FALSE(bank.loaded());
    EXPECT_TRUE(bank.icon(5, -1).isNull());
    EXPECT_TRUE(bank.typePixmap(5, 32, false).isNull());
    EXPECT_FALSE(bank.has(5));
}

TEST(ImageBank, pad_pictures_and_cursors_are_drawn_at_both_densities) {
    // An empty folder is passed, so pad pictures and cursors must be drawn in code and cannot
    // depend on icon files.
    const ui::ImageBank bank(QString{});
    for (ui::PadPicture which :
         {ui::PadPicture::GoTree, ui::PadPicture::Minimize, ui::PadPicture::ListMode,
          ui::PadPicture::IconMode, ui::PadPicture::Settings, ui::PadPicture::ScrollerTrack,
          ui::PadPicture::ScrollerThumb, ui::PadPicture::ScrollerLess,
          ui::PadPicture::ScrollerMore}) {
        for (int ratio : {1, 2}) {
            const QImage picture = bank.padPicture(which, ratio).toImage();
            ASSERT_EQ(picture.width(), 16 * ratio);
            // Something is painted: not every pixel is transparent.
            bool painted = false;
            // The scan stops at the first pixel whose alpha is not zero.
            for (int y = 0; y < picture.height() && !painted; ++y)
                for (int x = 0; x < picture.width() && !painted; ++x)
                    painted = qAlpha(picture.pixel(x, y)) != 0;
            EXPECT_TRUE(painted) << static_cast<int>(which);
        }
    }
    // Called without a ratio, the two mode pictures must still differ pixel for pixel.
    EXPECT_NE(bank.padPicture(ui::PadPicture::ListMode).toImage(),
              bank.padPicture(ui::PadPicture::IconMode).toImage());
    for (ui::PadCursor which : {ui::PadCursor::Scroller, ui::PadCursor::Zoom}) {
        const QCursor cursor = bank.padCursor(which);
        // Each cursor is 32 pixels wide with its hot spot at the centre, 16 × 16.
        EXPECT_EQ(cursor.pixmap().width(), 32);
        EXPECT_EQ(cursor.hotSpot(), QPoint(16, 16));
    }
}

// Writes a 32 × 32 red icon with Qt's ICO writer. The bank is not const here because addFileIcon
// adds to it. The index returned lies at or above kFileIconBase, and has() and icon() then accept
// it.
TEST(ImageBank, an_icon_file_becomes_a_file_icon_index) {
    test::TempDir dir;
    const std::string ico = dir.file("tool.ico");
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(ico), "ICO"));
    ui::ImageBank bank(iconFolder());
    const int first = bank.addFileIcon(ico);
    ASSERT_GE(first, ui::ImageBank::kFileIconBase);
    EXPECT_TRUE(bank.has(first));
    EXPECT_FALSE(bank.icon(first, -1).isNull());
    // A file that is not there, and a kind no one knows, keep the plain file icon.
    EXPECT_EQ(bank.addFileIcon(dir.file("missing")), -1);
    EXPECT_EQ(bank.addExtensionIcon(".zq9x"), -1);
}

}  // namespace
}  // namespace quib
