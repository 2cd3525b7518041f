// The icon chooser beside the main tree: opening it, retyping the selected item through it
// (with its question and undo), its commands and its closing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <filesystem>

#include "app/edit_commands.h"
#include "app/subsystems.h"
#include "app/target_commands.h"
#include "app/ui/icon_chooser_panel.h"
#include "app/ui/main_window.h"
#include "app/ui/search_panel.h"
#include "app/ui/tree_model.h"
#include "app_ui/window_fixture.h"
#include "model/type_ids.h"
#include "platform/clipboard.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"

namespace quib {
namespace {

// Each test gets Root with alpha and beta, both of type 5, plus a third item with empty text. They
// are shown in an active main window with Root expanded and the icon chooser panel found.
class IconChooserTest : public testing::Test {
protected:
    void SetUp() override {
        // XDG_DATA_HOME is overwritten before the window starts, so data the application keeps
        // there goes into the temporary home.
        setenv("XDG_DATA_HOME", home.file(".local/share").c_str(), 1);
        const std::string path = test::homeStore(home, "chooser.quib", [](Store& store) {
            const int root = test::addItemTo(store, 0, 91, "Root");
            test::addItemTo(store, root, 5, "alpha");
            test::addItemTo(store, root, 5, "beta");
            test::addItemTo(store, root, 7, "");
        });
        window = std::make_unique<ui::MainWindow>();
        ASSERT_TRUE(window->start(path));
        window->show();
        window->activateWindow();
        // Keys and pointer ticks in these tests need a shown, active window; if it never becomes
        // active, SetUp stops here.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        tree = window->treeView();
        model = window->treeModel();
        // Root is the only top-level row; it is expanded so its children are rows in the view.
        rootIndex = model->index(0, 0, {});
        tree->expand(rootIndex);
        chooser = window->findChild<ui::IconChooserPanel*>();
        ASSERT_NE(chooser, nullptr);
    }
    void TearDown() override { window.reset(); }

    void selectRow(int row) {
        tree->setCurrentIndex(model->index(row, 0, rootIndex));
        tree->setFocus();
    }
    // nodeAt maps the view row to the stored node, so typeAt reads the item's type, while textAt
    // reads what the model displays.
    int typeAt(int row) { return model->nodeAt(model->index(row, 0, rootIndex))->type(); }
    QString textAt(int row) { return model->index(row, 0, rootIndex).data().toString(); }
    // Makes the chooser entry of `typeId` current.
    void chooseEntry(int typeId) {
        for (QTreeWidgetItemIterator it(chooser->list()); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toInt() == typeId)
                return chooser->list()->setCurrentItem(*it);
        FAIL() << "no entry for type " << typeId;
    }
    void trigger(int tag) {
        // action looks a chooser command up by its numeric tag; the ASSERT ends only this helper
        // when there is none.
        QAction* action = chooser->action(tag);
        ASSERT_NE(action, nullptr) << tag;
        action->trigger();
    }
    void triggerCaption(const QString& caption) {
        // Matches the actions on the list widget by their exact caption.
        for (QAction* a : chooser->list()->actions())
            if (a->text() == caption) return a->trigger();
        FAIL() << "no entry " << caption.toStdString();
    }

    test::TempDir home;
    std::unique_ptr<ui::MainWindow> window;
    QTreeView* tree = nullptr;
    ui::TreeModel* model = nullptr;
    QModelIndex rootIndex;
    ui::IconChooserPanel* chooser = nullptr;
};

TEST_F(IconChooserTest, ctrl_i_opens_at_the_items_type_return_retypes_and_undo_takes_it_back) {
    // Records the text of each message box that appears, so the question can be checked.
    test::BoxAnswerer answerer;
    EXPECT_EQ(chooser->toolTip(), "iconTree  ( Strg+I )");
    EXPECT_EQ(chooser->width(), ui::IconChooserPanel::kClosedWidth);
    selectRow(0);
    QTest::keyClick(tree, Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(chooser->isOpen());
    EXPECT_EQ(chooser->width(), ui::IconChooserPanel::kOpenWidth);
    EXPECT_EQ(chooser->currentType(), 5);
    EXPECT_EQ(chooser->list()->currentItem()->text(0), "=  . ");

    chooseEntry(43);  // "! "
    QTest::keyClick(chooser->list(), Qt::Key_Return);
    EXPECT_EQ(answerer.texts, std::vector<std::string>{"Change Icon?"});
    EXPECT_EQ(typeAt(0), 43);
    EXPECT_EQ(textAt(0), "alpha");
    EXPECT_EQ(window->core().session().recorder().top(), 1);

    // The offscreen platform leaves no window active after a message box: activate again.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(typeAt(0), 5);
    EXPECT_EQ(textAt(0), "alpha");
}

// A 20 ms timer answers any modal box: it checks the "don't show" box, ticks it as tick says, and
// answers Yes or No as answerYes says. The timer fires while applyIcon waits on the box. No keeps
// the type. Yes with the tick turns the question off, so the third call asks nothing and questions
// ends at 2.
TEST_F(IconChooserTest, the_dont_show_box_turns_the_question_off_and_no_keeps_the_type) {
    int questions = 0;
    bool tick = false;
    bool answerYes = true;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Ticks with no box open do nothing.
        if (!box) return;
        ++questions;
        // An ASSERT inside the lambda returns only from the lambda.
        ASSERT_NE(box->checkBox(), nullptr);
        EXPECT_EQ(box->checkBox()->text(), "&Don't show this dialog again");
        box->checkBox()->setChecked(tick);
        box->done(answerYes ? QMessageBox::Yes : QMessageBox::No);
    });
    answer.start();
    selectRow(0);
    answerYes = false;
    EXPECT_FALSE(chooser->applyIcon(43));
    EXPECT_EQ(typeAt(0), 5);
    EXPECT_TRUE(window->core().settings().iconChangeDlg);

    answerYes = true;
    tick = true;
    EXPECT_TRUE(chooser->applyIcon(43));
    EXPECT_FALSE(window->core().settings().iconChangeDlg);
    selectRow(1);
    EXPECT_TRUE(chooser->applyIcon(26));  // no question any more
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(typeAt(1), 26);
}

// With the question turned off, both cases are refused without any box and without changing the
// type. The recorder staying at 0 shows a refusal leaves no undo step.
TEST_F(IconChooserTest, refusals_leave_the_item_as_it_is) {
    test::BoxAnswerer answerer;
    window->core().settings().iconChangeDlg = false;
    struct Case {
        int row;
        int type;
        std::vector<std::string> boxes;
    } cases[] = {
        {2, 43, {}},      // a blank line only beeps
        {0, txFile, {}},  // "alpha" is no file
    };
    for (const Case& c : cases) {
        answerer.texts.clear();
        selectRow(c.row);
        const int before = typeAt(c.row);
        EXPECT_FALSE(chooser->applyIcon(c.type)) << c.row;
        EXPECT_EQ(typeAt(c.row), before) << c.row;
        EXPECT_EQ(answerer.texts, c.boxes) << c.row;
    }
    EXPECT_EQ(window->core().session().recorder().top(), 0);
}

TEST_F(IconChooserTest, ctrl_shift_i_repeats_the_last_choice_on_the_next_item) {
    window->core().settings().iconChangeDlg = false;
    selectRow(0);
    QTest::keyClick(tree, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(typeAt(1), 5);  // nothing chosen yet: only a beep
    ASSERT_TRUE(chooser->applyIcon(18));
    QTest::keyClick(tree, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tree->currentIndex(), model->index(1, 0, rootIndex));
    EXPECT_EQ(typeAt(1), 18);
    // The last sibling has no next one.
    selectRow(2);
    trigger(3120);
    EXPECT_EQ(tree->currentIndex(), model->index(2, 0, rootIndex));
    EXPECT_EQ(typeAt(2), txBlankLine);
}

// Tag 930 copies the current entry's id text to the session clipboard, and Ctrl+Insert in the list
// does so too. Tag 931 and F3 in the list put that id in front of the search box text. The info
// entry puts it in brackets.
TEST_F(IconChooserTest, the_id_commands_fill_the_clipboard_and_the_search_box) {
    test::BoxAnswerer answerer;
    selectRow(0);
    QTest::keyClick(tree, Qt::Key_I, Qt::ControlModifier);
    chooseEntry(85);
    trigger(930);
    EXPECT_EQ(window->core().session().clipboard().text(), "#http://");
    chooseEntry(5);
    chooser->list()->setFocus();
    QTest::keyClick(chooser->list(), Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(window->core().session().clipboard().text(), ". ");
    chooseEntry(85);
    QComboBox* box = window->searchPanel()->searchBox();
    box->setCurrentText("host");
    trigger(931);
    EXPECT_EQ(box->currentText(), "#http://host");
    // F3 searches elsewhere; in the chooser it is the same command.
    box->setCurrentText("x");
    chooser->list()->setFocus();
    QTest::keyClick(chooser->list(), Qt::Key_F3);
    EXPECT_EQ(box->currentText(), "#http://x");
    triggerCaption("Icon Info  (quib-help)");
    EXPECT_EQ(box->currentText(), "[#http://]");
}

TEST_F(IconChooserTest, the_picture_follows_the_flags_and_is_saved_into_the_target_folder) {
    test::BoxAnswerer answerer;
    selectRow(0);
    QTest::keyClick(tree, Qt::Key_I, Qt::ControlModifier);
    chooseEntry(26);
    // Decodes the PNG bytes held by the session clipboard; an empty buffer gives a null image,
    // whose size would fail the checks.
    auto picture = [&] {
        const std::string png = window->core().session().clipboard().picturePng();
        return QImage::fromData(reinterpret_cast<const uchar*>(png.data()),
                                static_cast<int>(png.size()), "PNG");
    };
    triggerCaption("Copy to clipboard");
    // By default the picture is 16x16 with a transparent corner; after toggling both flags it is
    // 20x20 with an opaque one.
    EXPECT_EQ(picture().size(), QSize(16, 16));
    EXPECT_EQ(picture().pixelColor(0, 0).alpha(), 0);
    triggerCaption("Flag:  16x16 / not 20x20");
    triggerCaption("Flag:  transparent");
    triggerCaption("Copy to clipboard");
    EXPECT_EQ(picture().size(), QSize(20, 20));
    EXPECT_EQ(picture().pixelColor(0, 0).alpha(), 255);

    // addTargetFolder also selects the folder, which the ASSERT checks before saving.
    const std::string target = home.file("icons out");
    std::filesystem::create_directories(target);
    ASSERT_TRUE(window->core().subsystems().targets().addTargetFolder(target));
    ASSERT_EQ(window->core().subsystems().targets().selectedFolder(), target);
    triggerCaption("Save to targetBox-DIR");
    // The saved file is named after the chosen type id.
    const std::string saved = target + "/quibIcon_26.png";
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_EQ(QImage(QString::fromStdString(saved)).size(), QSize(20, 20));
    // The file is there now: replacing it asks, and the default answer keeps it.
    std::filesystem::resize_file(saved, 3);
    triggerCaption("Save to targetBox-DIR");
    ASSERT_EQ(answerer.texts.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(saved), 3u);
}

// The list has 18 groups: group 1 starts expanded and group 3 collapsed. Tag 600 expands all and
// tag 601 collapses all. After that, pointer ticks decide closing: far, inside, far does not close
// yet, but one more tick outside starts it.
TEST_F(IconChooserTest, expand_and_collapse_all_then_the_pointer_outside_closes_the_chooser) {
    selectRow(0);
    QTest::keyClick(tree, Qt::Key_I, Qt::ControlModifier);
    QTreeWidget* list = chooser->list();
    ASSERT_EQ(list->topLevelItemCount(), 18);
    EXPECT_TRUE(list->topLevelItem(1)->isExpanded());
    EXPECT_FALSE(list->topLevelItem(3)->isExpanded());
    trigger(600);
    EXPECT_TRUE(list->topLevelItem(17 - 3)->isExpanded());
    trigger(601);
    EXPECT_FALSE(list->topLevelItem(1)->isExpanded());

    tree->setFocus();  // the pointer is what counts once the keys are elsewhere
    const QPoint far = chooser->mapToGlobal(QPoint(chooser->width() + 200, 5));
    const QPoint inside = chooser->mapToGlobal(QPoint(3, 3));
    // The ticks are fed positions by hand, so nothing depends on the real pointer.
    chooser->watchTick(far);
    chooser->watchTick(inside);
    chooser->watchTick(far);
    EXPECT_FALSE(chooser->closing());
    chooser->watchTick(far);
    EXPECT_TRUE(chooser->closing());
    // The panel shrinks over time, so the test waits until it reaches the closed width before
    // checking isOpen.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return chooser->width() == ui::IconChooserPanel::kClosedWidth; }));
    EXPECT_FALSE(chooser->isOpen());
}

}  // namespace
}  // namespace quib
