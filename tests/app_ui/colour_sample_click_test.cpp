// A double click on a colour sample item in the main tree opens the colour pecker with the
// item's colour; a file item, an item without a sample and a Ctrl double click do not.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTreeView>

#include "app/ui/colour_pecker.h"
#include "app/ui/main_window.h"
#include "app/ui/tree_model.h"
#include "app_ui/window_fixture.h"
#include "images/colour_sample.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"

namespace quib {
namespace {

// kOrange appears both inside a path (row 0) and as a bare item text (row 2). Because the same
// sample text is in both, what the item is, not whether its text holds a colour, decides if the
// pecker opens.
const std::string kOrange = colourSampleText({255, 128, 0});

class ColourSampleClickTest : public testing::Test {
protected:
    void SetUp() override {
        // The rows under Root, in order, are: 0, a path that contains the sample; 1, a text with
        // no sample; 2, the sample itself. The case table below addresses the items by these row
        // numbers.
        const std::string path = test::homeStore(home, "samples.quib", [](Store& store) {
            const int root = test::addItemTo(store, 0, 91, "Root");
            test::addItemTo(store, root, 83, "/tmp/" + kOrange + ".bmp");
            test::addItemTo(store, root, 5, "no colour here");
            test::addItemTo(store, root, 5, kOrange);
        });
        // openTreeWindow fills window, tree, model and rootIndex. An ASSERT failing here ends the
        // test before any of those members is used while still null.
        ASSERT_TRUE(test::openTreeWindow(path, window, tree, model, rootIndex));
    }
    void TearDown() override { window.reset(); }

    void doubleClick(int row, Qt::KeyboardModifiers modifiers) {
        const QModelIndex index = model->index(row, 0, rootIndex);
        tree->scrollTo(index);
        const QPoint at = tree->visualRect(index).center();
        // The single click first makes the row current. The double click then lands on the same
        // point, as a user's second click would.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, modifiers, at);
        // Pending events are handled before the caller looks for a pecker, so a pecker opened by
        // the click is already visible.
        QApplication::processEvents();
    }
    ui::ColourPecker* shownPecker() const {
        // findChild searches every descendant of the window. A pecker that exists but is hidden
        // counts as not shown, so a dialog left over from an earlier case does not pass as opened.
        auto* pecker = window->findChild<ui::ColourPecker*>();
        return pecker && pecker->isVisible() ? pecker : nullptr;
    }

    test::TempDir home;
    std::unique_ptr<ui::MainWindow> window;
    QTreeView* tree = nullptr;
    ui::TreeModel* model = nullptr;
    QModelIndex rootIndex;
};

TEST_F(ColourSampleClickTest, only_a_plain_double_click_on_a_sample_item_opens_the_pecker) {
    struct Case {
        int row;
        Qt::KeyboardModifiers modifiers;
    } refused[] = {{0, Qt::NoModifier}, {1, Qt::NoModifier}, {2, Qt::ControlModifier}};
    // All cases share one window. A pecker opened by a refused case would still be shown for the
    // next check, so the one accepted double click comes after the loop.
    for (const Case& c : refused) {
        doubleClick(c.row, c.modifiers);
        EXPECT_EQ(shownPecker(), nullptr) << c.row;
    }
    doubleClick(2, Qt::NoModifier);
    ui::ColourPecker* pecker = shownPecker();
    ASSERT_NE(pecker, nullptr);
    EXPECT_EQ(pecker->fieldText(0), "255");
    EXPECT_EQ(pecker->fieldText(1), "128");
    // Each channel is shown as three digits, so the 0 of the blue channel reads "000".
    EXPECT_EQ(pecker->fieldText(2), "000");
}

}  // namespace
}  // namespace quib
