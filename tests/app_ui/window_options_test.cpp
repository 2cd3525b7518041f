// The window options: each is changed through its menu entry, kept in the settings file when
// the window closes, and in force in the next window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "app/ui/main_window.h"
#include "app/ui/tree_editing.h"
#include "app/ui/tree_line_style.h"
#include "app/ui/tree_model.h"
#include "app/ui/window_options.h"
#include "app_ui/window_fixture.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"

namespace quib {
namespace {

// Returns the first child QAction whose text matches exactly, mnemonic "&" and doubled "&&"
// included. When none matches, it records a non-fatal failure and returns one shared static action
// that sits in no menu. The test then goes on, and its trigger() or isChecked() call lands on that
// action.
QAction* entry(QWidget& window, const QString& text) {
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == text) return action;
    ADD_FAILURE() << "no entry " << text.toStdString();
    static QAction none;
    return &none;
}

// Looks only at the menu bar's own entries and returns the drop-down of the one whose text equals
// title. If no entry has both that text and a menu, it returns nullptr.
QMenu* topMenu(ui::MainWindow& window, const QString& title) {
    for (QAction* action : window.menuBar()->actions())
        if (action->menu() && action->text() == title) return action->menu();
    return nullptr;
}

// Each test gets a fresh home folder and a store with "Root" at the top and "alpha" below it. A
// window started from storePath therefore shows one node at row 0 with one child.
class WindowOptionsTest : public testing::Test {
protected:
    void SetUp() override {
        // The lambda fills the store before the path is returned. The value returned for "Root" is
        // passed as the parent of "alpha".
        storePath = test::homeStore(home, "options.quib", [](Store& store) {
            int root = test::addItemTo(store, 0, 91, "Root");
            test::addItemTo(store, root, 5, "alpha");
        });
    }
    test::TempDir home;
    std::string storePath;
};

// Two windows run one after the other on the same home folder. The first flips each option through
// its menu entry and closes, which saves them. The second must start with every flipped value in
// force.
TEST_F(WindowOptionsTest, options_changed_in_the_menus_are_in_force_after_a_restart) {
    QFont chosen("DejaVu Serif", 15);
    {
        // The inner block destroys the first window before the second one opens the same store and
        // settings file.
        ui::MainWindow window;
        ASSERT_TRUE(window.start(storePath));
        // The defaults: lines, the complete menu, both menus shown, F2 ends an edit.
        auto* style = dynamic_cast<ui::TreeLineStyle*>(window.treeView()->style());
        ASSERT_NE(style, nullptr);
        EXPECT_TRUE(style->dotLines());
        EXPECT_TRUE(topMenu(window, "&Info")->menuAction()->isVisible());
        // Each trigger flips a checkable entry once, so triggering an entry a second time would
        // bring back its default. The three sound entries end with edit sounds off, the low level
        // on and the smooth tone on.
        entry(window, "&Dot Lines")->trigger();
        entry(window, "&Complete Tree Menu")->trigger();
        entry(window, "Hide Menu \"&Info\"")->trigger();
        entry(window, "Hide Menu \"&Tools && Views\"")->trigger();
        entry(window, "F2 == Edit Start/End")->trigger();
        entry(window, "Sound: editSounds")->trigger();
        entry(window, "Sound: lowEditSounds (-12 dB)")->trigger();
        entry(window, "Sound: smoothSysQ&&E")->trigger();
        // Checked before the restart, to show the entry changes the live sound choice and not only
        // the saved value.
        EXPECT_TRUE(window.qtUi().soundChoice().low);
        entry(window, "Auto&save")->trigger();
        entry(window, "Show: Time in Menu \"File\"")->trigger();
        EXPECT_FALSE(style->dotLines());
        EXPECT_FALSE(topMenu(window, "&Info")->menuAction()->isVisible());
        // The font dialog is modal, so the trigger below blocks in the dialog's event loop. This
        // timer is queued first and fires inside that loop after 50 ms. It sets the font and
        // accepts, and only then does trigger() return.
        QTimer::singleShot(50, [&chosen] {
            auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->setCurrentFont(chosen);
            dialog->accept();
        });
        entry(window, "Tree &Font ...")->trigger();
        EXPECT_EQ(window.treeView()->font().pointSize(), 15);
        // The window is brought out of any maximised state before its geometry is set. After the
        // restart only the size, 700 by 500, and the unmaximised state are compared.
        window.setWindowState(Qt::WindowNoState);
        window.setGeometry(40, 50, 700, 500);
        window.close();  // writes the settings file
    }

    ui::MainWindow window;
    ASSERT_TRUE(window.start(storePath));
    auto* style = dynamic_cast<ui::TreeLineStyle*>(window.treeView()->style());
    EXPECT_FALSE(style->dotLines());
    EXPECT_FALSE(entry(window, "&Complete Tree Menu")->isChecked());
    EXPECT_FALSE(topMenu(window, "&Info")->menuAction()->isVisible());
    EXPECT_FALSE(topMenu(window, "&Tools && Views")->menuAction()->isVisible());
    EXPECT_FALSE(entry(window, "F2 == Edit Start/End")->isChecked());
    EXPECT_FALSE(window.core().settings().f2EditStartEnd);
    EXPECT_FALSE(window.core().settings().sndx);
    EXPECT_FALSE(window.qtUi().soundChoice().edit);
    EXPECT_TRUE(window.qtUi().soundChoice().low);
    EXPECT_TRUE(window.qtUi().soundChoice().smoothSystem);
    EXPECT_TRUE(entry(window, "Sound: lowEditSounds (-12 dB)")->isChecked());
    EXPECT_FALSE(window.core().settings().autosave);
    EXPECT_TRUE(entry(window, "Show: Time in Menu \"File\"")->isChecked());
    EXPECT_EQ(window.treeView()->font().family(), chosen.family());
    EXPECT_EQ(window.treeView()->font().pointSize(), 15);
    EXPECT_FALSE(window.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window.geometry().size(), QSize(700, 500));
}

// Only the action carrying data 2201 is dropped, and the others keep their given order. The edit
// action has no data, only the F2 shortcut.
TEST(WindowOptions, the_short_tree_menu_keeps_edit_delete_and_the_clipboard) {
    QAction edit("Edit"), remove("Delete"), copy("Copy Item"), paste("Paste"), jump("treeJump");
    edit.setShortcut(QKeySequence("F2"));
    remove.setData(1030);
    copy.setData(1610);
    paste.setData(1710);
    jump.setData(2201);
    const QList<QAction*> shown =
        ui::WindowOptions::shortTreeMenu({&edit, &jump, &remove, &copy, &paste});
    EXPECT_EQ(shown, (QList<QAction*>{&edit, &remove, &copy, &paste}));
}

// The first window only turns the F2 option off and closes. The second window must read that value
// from the settings file saved at close.
TEST_F(WindowOptionsTest, with_f2_only_starting_an_edit_f2_inside_the_edit_does_not_end_it) {
    {
        ui::MainWindow window;
        ASSERT_TRUE(window.start(storePath));
        entry(window, "F2 == Edit Start/End")->trigger();
        window.close();
    }
    ui::MainWindow window;
    ASSERT_TRUE(window.start(storePath));
    window.show();
    window.activateWindow();
    // Key clicks reach the focused widget reliably only once the window is active, so the test
    // waits for that before sending keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ui::TreeModel* model = window.treeModel();
    // Selects "alpha", row 0 under the top item at row 0.
    window.treeView()->setCurrentIndex(model->index(0, 0, model->index(0, 0, {})));
    window.treeView()->setFocus();
    QTest::keyClick(window.treeView(), Qt::Key_F2);
    QLineEdit* edit = window.treeEditing()->lineEdit();
    ASSERT_NE(edit, nullptr) << "F2 did not start the edit";
    QTest::keyClick(edit, Qt::Key_F2);
    // lineEdit() returns the open editor or nullptr. Getting the same pointer back means the
    // second F2 neither ended the edit nor reopened it.
    EXPECT_EQ(window.treeEditing()->lineEdit(), edit);  // still editing
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(window.treeEditing()->lineEdit(), nullptr);
}

}  // namespace
}  // namespace quib
