// The colour pecker: sampling a picture on the screen, the channel fields' keys, the memory
// panel, and the colour sample it copies.
#include "app/ui/colour_pecker.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QTest>

#include "platform/desktop.h"
#include "support/test_ui.h"

namespace quib {
namespace {

// A picture on the screen: a uniform teal area left, a one-pixel checkerboard of red and
// yellow right.
constexpr QRgb kTeal = 0xFF108080;
// The left half, x < 40, is teal. On the right, a pixel is red when x + y is odd and yellow
// otherwise, so any sample there mixes both colours.
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kYellow = 0xFFFFFF00;

class ColourPeckerTest : public testing::Test {
protected:
    void SetUp() override {
        QImage image(80, 40, QImage::Format_RGB32);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 80; ++x)
                image.setPixel(x, y, x < 40 ? kTeal : ((x + y) % 2 ? kRed : kYellow));
        picture.setPixmap(QPixmap::fromImage(image));
        picture.setWindowFlag(Qt::FramelessWindowHint);
        picture.setFixedSize(80, 40);
        picture.move(300, 300);
        picture.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&picture));
        pecker.show();
    }
    // sampleAt takes screen coordinates, so points on the picture are mapped to global ones first.
    QPoint at(int x, int y) const { return picture.mapToGlobal(QPoint(x, y)); }
    std::array<QString, 3> fields() const {
        return {pecker.fieldText(0), pecker.fieldText(1), pecker.fieldText(2)};
    }
    // The i-th QLineEdit child is taken as the field of channel i.
    QLineEdit* field(int channel) { return pecker.findChildren<QLineEdit*>().at(channel); }

    test::TestUi ui;
    RecordingDesktop desktop;
    QLabel picture;
    ui::ColourPecker pecker{ui, &desktop, false, nullptr};
};

TEST_F(ColourPeckerTest, sampling_a_uniform_area_takes_its_colour_and_joins_the_magnifier) {
    // Fields show each channel as three decimal digits ("016" for 0x10). Info 1 gives #RRGGBB, and
    // info 2 gives the same bytes in reverse order after "$".
    ASSERT_TRUE(pecker.sampleAt(at(10, 10), false));
    EXPECT_EQ(pecker.colour(), (Rgb{0x10, 0x80, 0x80}));
    EXPECT_EQ(fields(), (std::array<QString, 3>{"016", "128", "128"}));
    EXPECT_EQ(pecker.infoText(1), "#108080");
    EXPECT_EQ(pecker.infoText(2), "$808010");
    // Joined cells cover the gaps: one block of 56 x 56.
    EXPECT_EQ(pecker.magnifierCell(0).width(), 32);
    // On a uniform area the cells grow from 24 to 32 px. With cells starting at 0 and 24, they
    // reach 56 and leave no gap.
    EXPECT_EQ(pecker.magnifierCell(1).height(), 32);
    EXPECT_EQ(pecker.magnifierCell(2).top(), 24);
    EXPECT_EQ(pecker.magnifierCell(3).left(), 24);
}

TEST_F(ColourPeckerTest, sampling_a_checkerboard_gives_the_mean_and_joins_nothing) {
    // The mean of red {255, 0, 0} and yellow {255, 255, 0} is {255, 127, 0}: green 255 / 2 drops
    // the fraction. Mixed pixels keep all four cells at 24 x 24.
    ASSERT_TRUE(pecker.sampleAt(at(50, 10), true));
    EXPECT_EQ(pecker.colour(), (Rgb{255, 127, 0}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pecker.magnifierCell(i).size(), QSize(24, 24)) << i;
    EXPECT_EQ(pecker.background(), pecker.colour()) << "Ctrl sets the background too";
}

TEST_F(ColourPeckerTest, channel_keys_follow_the_digit_and_arrow_rules) {
    // Up on a field at 255 stays at 255 and beeps. A digit typed at position 0 turns "075" into
    // "255" in field 1 and "000" into "200" in field 2.
    pecker.setColour({255, 75, 0});
    QTest::keyClick(field(0), Qt::Key_Up);
    EXPECT_EQ(pecker.fieldText(0), "255");
    field(1)->setFocus();
    field(1)->setCursorPosition(0);
    QTest::keyClick(field(1), Qt::Key_2);
    EXPECT_EQ(pecker.fieldText(1), "255");
    field(2)->setCursorPosition(0);
    QTest::keyClick(field(2), Qt::Key_3);
    EXPECT_EQ(pecker.fieldText(2), "200");
    EXPECT_EQ(pecker.colour(), (Rgb{255, 255, 200}));
    ASSERT_FALSE(ui.events().empty());
    EXPECT_EQ(ui.events().front().kind, HeadlessUi::Event::Sound) << "Up at 255 beeps";
}

TEST_F(ColourPeckerTest, the_memory_panel_hides_while_it_holds_the_current_colour) {
    // The second QLabel child is the memory panel. Clicking it stores the current colour and hides
    // it; a new colour shows it again.
    auto* memory = pecker.findChildren<QLabel*>().at(1);
    ASSERT_EQ(memory->text(), "click4mem");
    EXPECT_TRUE(pecker.memoryShown());
    QTest::mouseClick(memory, Qt::LeftButton);
    EXPECT_FALSE(pecker.memoryShown());
    pecker.setColour({1, 2, 3});
    EXPECT_TRUE(pecker.memoryShown());
}

TEST_F(ColourPeckerTest, copy_puts_picture_and_sample_text_on_the_clipboard) {
    pecker.setColour({255, 0, 0});
    EXPECT_EQ(pecker.infoText(0), "rr255_000");
    // The clipboard gets two things: the text "cl-", the sample name, "--" and the three channels,
    // and a 50 x 30 image filled with the colour.
    pecker.copyColour(pecker.colour());
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->text(), "cl-rr255_000--255-000-000");
    const QImage image = qvariant_cast<QImage>(data->imageData());
    EXPECT_EQ(image.size(), QSize(50, 30));
    EXPECT_EQ(image.pixel(10, 10), kRed);
}

}  // namespace
}  // namespace quib
