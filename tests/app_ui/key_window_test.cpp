// The key manager in the window: its menu entries, the look-up box under the real search
// box, the clipboard, and the in-place editor's key commands with undo.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "app/command_tags.h"
#include "app/ui/key_editor_menu.h"
#include "app/ui/key_lookup_box.h"
#include "app/ui/main_window.h"
#include "app/ui/tree_editing.h"
#include "app/ui/tree_model.h"
#include "app_ui/window_fixture.h"
#include "store/store.h"
#include "store/store_fixture.h"

namespace quib {
namespace {

// Fixture for the key tests: it stores a root with three items whose texts carry keys in different
// spellings, opens that store in a shown and active main window, and gives helpers to reach items,
// tagged actions, the search box and the look-up box.
class KeyWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // The store is written under the temporary home before the window starts, so the window
        // reads it from disk; rows 0, 1 and 2 in the tests are the three items under Root, in this
        // order.
        storePath = test::homeStore(home, "keys.quib", [](Store& store) {
            int root = test::addItemTo(store, 0, 91, "Root");
            test::addItemTo(store, root, 5, "project:: kickoff");
            test::addItemTo(store, root, 5, ".26.1211 - plan:: call idea::: later");
            test::addItemTo(store, root, 5, "meeting about budget");
        });
        // Key clicks and focus checks in the tests need an active window, so set-up fails if
        // activation never comes.
        ASSERT_TRUE(window.start(storePath));
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // A row number counts among the children of the first top-level node, Root.
    TreeNode* item(int row) { return window.core().session().tree().top(0)->child(row); }
    // Finds an action by the tag held in its data, and the first match wins; it returns null when
    // no action carries the tag, which is why the tests assert non-null before triggering.
    QAction* action(int tag) {
        for (QAction* a : window.findChildren<QAction*>())
            if (a->data().toInt() == tag) return a;
        return nullptr;
    }
    // findChild gives the first QComboBox below the window, and the tests treat it as the search
    // box.
    QComboBox* searchBox() { return window.findChild<QComboBox*>(); }
    ui::KeyLookupBox* lookupBox() { return window.findChild<ui::KeyLookupBox*>("keyLookupBox"); }
    // Starts the in-place edit of `row` with `word` selected.
    QLineEdit* editWithSelection(int row, const QString& word) {
        // F2 opens the in-place editor on the current index, so the row is made current and the
        // tree focused first.
        window.treeView()->setCurrentIndex(window.treeModel()->indexOf(item(row)));
        window.treeView()->setFocus();
        QTest::keyClick(window.treeView(), Qt::Key_F2);
        QLineEdit* edit = window.treeEditing()->lineEdit();
        // The selection is set only after the editor opened, so it replaces the editor's own first
        // selection.
        if (edit) edit->setSelection(int(edit->text().indexOf(word)), int(word.size()));
        return edit;
    }

    test::TempDir home;
    std::string storePath;
    ui::MainWindow window;
};

// Two boxes are expected: the second reports count 3, one for each clipboard line, and each line
// ends in CR LF; project:: stands alone, while plan:: and idea::: each come with the other, as in
// the item that holds both.
TEST_F(KeyWindowTest, the_key_manager_fills_the_clipboard_and_the_search_box_looks_keys_up) {
    ASSERT_NE(action(kTagKeyManager), nullptr);
    ASSERT_NE(action(kTagKeyManagerUpdate), nullptr);
    ASSERT_NE(lookupBox(), nullptr);
    test::BoxAnswerer answerer;  // OK to the first-run box and to the count
    action(kTagKeyManager)->trigger();
    ASSERT_EQ(answerer.texts.size(), 2u);
    EXPECT_EQ(answerer.texts[1], "copy at clipboard, count = 3");
    EXPECT_EQ(QApplication::clipboard()->text(),
              "==:::orphan  -  project::\r\n"
              "==:::united  -  idea::: .. plan::\r\n"
              "==:::united  -  plan:: .. idea:::\r\n");

    QLineEdit* line = searchBox()->lineEdit();
    // The message boxes took the activation, so the window is activated again before focus goes to
    // the search line.
    window.activateWindow();  // back from the message boxes
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    line->setFocus();
    ASSERT_TRUE(line->hasFocus());
    EXPECT_FALSE(lookupBox()->isVisible());
    QTest::keyClicks(line, "pr");
    EXPECT_FALSE(lookupBox()->isVisible());  // two characters are not looked up
    // The third character makes "pro", which is looked up and matches only the line for project::.
    QTest::keyClick(line, Qt::Key_O);
    ASSERT_TRUE(lookupBox()->isVisible());
    EXPECT_EQ(lookupBox()->shownText(), "==:::orphan  -  project::");
    EXPECT_FALSE(lookupBox()->noMatch());
    EXPECT_TRUE(line->hasFocus());  // typing goes on in the search box
    // The box stays at most 268 pixels high and starts at the search box's global left edge, so it
    // opens right under it.
    EXPECT_LE(lookupBox()->height(), 268);
    EXPECT_EQ(lookupBox()->geometry().left(), searchBox()->mapToGlobal(QPoint(0, 0)).x());

    // With "prox" nothing matches, so noMatch is set while the last hit stays shown; Backspace
    // goes back to "pro" and clears the flag.
    QTest::keyClicks(line, "x");
    EXPECT_TRUE(lookupBox()->noMatch());
    EXPECT_EQ(lookupBox()->shownText(), "==:::orphan  -  project::");  // kept, in red
    QTest::keyClick(line, Qt::Key_Backspace);
    EXPECT_FALSE(lookupBox()->noMatch());

    // Picked keys go into the search box, joined as AND terms.
    lookupBox()->pick(" project:: ");
    lookupBox()->pick("idea:::");
    EXPECT_EQ(searchBox()->currentText(), "project:: .. idea:::");

    // Escape hides the box, and the unchanged count shows that no further message box came up.
    QTest::keyClick(line, Qt::Key_Escape);
    EXPECT_FALSE(lookupBox()->isVisible());
    EXPECT_EQ(answerer.texts.size(), 2u);
}

// Each case runs the whole round in the live editor (select, command, commit) and then needs one
// Ctrl+Z to bring back the old text, so the command and the commit must form a single undo step.
TEST_F(KeyWindowTest, the_editor_commands_change_the_edit_text_and_commit_as_one_undoable_edit) {
    CoreAccess core = window.core().access();
    // The row is under Root, selected is the word selected in the editor, and stored is the item
    // text after the commit; for example row 2 with AddEndAsKey on "budget" stores "meeting about
    // budget  // budget::".
    const struct {
        int row;
        KeyEditCommand command;
        QString selected;
        std::string stored;
    } cases[] = {
        {2, KeyEditCommand::UseAsKey, "budget", "meeting about budget::"},
        {2, KeyEditCommand::AddEndAsKey, "budget", "meeting about budget  // budget::"},
        {2, KeyEditCommand::AddLeadAsKey, "budget", "budget::  -  meeting about budget"},
        {1, KeyEditCommand::AddLeadAsKey, "later",
         ".26.1211 - later::  -  plan:: call idea::: later"},
        {0, KeyEditCommand::AddEndAsKey, "project::", "project:: kickoff  // project::"},
    };
    for (const auto& c : cases) {
        // The loop shares one test body, so each failure is labelled with the text its case
        // expects.
        SCOPED_TRACE(c.stored);
        // The text is read before editing, to compare it after the undo.
        const std::string before = item(c.row)->text();
        QLineEdit* edit = editWithSelection(c.row, c.selected);
        ASSERT_NE(edit, nullptr);
        ui::keyEditCommand(edit, c.command, core);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(item(c.row)->text(), c.stored);  // a commit trims the text
        // Return has closed the editor, so the undo key goes to the tree view.
        QTest::keyClick(window.treeView(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(item(c.row)->text(), before);
    }
}

TEST_F(KeyWindowTest, the_in_place_editor_menu_offers_the_key_commands) {
    QLineEdit* edit = editWithSelection(2, "budget");
    ASSERT_NE(edit, nullptr);
    QStringList offered;
    // sendEvent returns only when the context menu closes, so this 50 ms timer runs inside the
    // menu's own loop: it records every entry, closes the menu, then triggers the chosen entry.
    QTimer::singleShot(50, [&offered] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions()) {
            offered << a->text();
            if (a->text() == "use as key (::)") chosen = a;
        }
        menu->close();
        if (chosen) chosen->trigger();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &event);
    EXPECT_TRUE(offered.contains("use as key (::)"));
    EXPECT_TRUE(offered.contains("add end as key"));
    EXPECT_TRUE(offered.contains("add lead as key"));
    // The command leaves the in-place edit running with the same editor.
    ASSERT_EQ(window.treeEditing()->lineEdit(), edit);  // the edit goes on
    // The live editor text is untrimmed, with its leading part and trailing space; only a commit
    // trims, as the other test shows.
    EXPECT_EQ(edit->text(), ".   meeting about budget:: ");
}

// Without the item named in the message, Key-List shows exactly one box, and the answerer collects
// its text.
TEST_F(KeyWindowTest, key_list_without_its_item_says_so) {
    test::BoxAnswerer answerer;
    ASSERT_NE(action(kTagKeyList), nullptr);
    action(kTagKeyList)->trigger();
    EXPECT_EQ(answerer.texts, std::vector<std::string>{"Key-List = \"~keys // quIb\" not found"});
}

}  // namespace
}  // namespace quib
