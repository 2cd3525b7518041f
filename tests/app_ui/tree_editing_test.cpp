// Editing in the window: the in-place editor, the edit keys, undo and the recorder's view.
#include "app/ui/tree_editing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <filesystem>

#include "app/ui/main_window.h"
#include "app/ui/qt_ui.h"
#include "app/ui/search_panel.h"
#include "app/ui/tree_model.h"
#include "app_ui/window_fixture.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"
#include "util/date_stamp.h"

namespace quib {
namespace {

// Answers every message box with its default button and closes the recorder's view, keeping
// what they showed.
class DialogCloser {
public:
    // Each 20 ms tick closes any message box with its default button. The recorder's view is found
    // by its object name; its text is copied and the dialog accepted. Any other modal widget is
    // left open.
    DialogCloser() {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                boxes.push_back(box->text().toStdString());
                box->done(box->defaultButton() ? box->standardButton(box->defaultButton())
                                               : QMessageBox::Ok);
            } else if (auto* dialog = qobject_cast<QDialog*>(modal);
                       dialog && dialog->objectName() == "editRecorderView") {
                // Assumes the view has a plain-text child. findChild would give null otherwise.
                view = dialog->findChild<QPlainTextEdit*>()->toPlainText().toStdString();
                dialog->accept();
            }
        });
        m_timer.start();
    }
    std::vector<std::string> boxes;
    std::string view;

private:
    QTimer m_timer;
};

class TreeEditingTest : public testing::Test {
protected:
    void SetUp() override {
        // HOME is redirected and XDG_CONFIG_HOME removed, so the program's settings land in the
        // temporary home.
        setenv("HOME", home.path().c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        storePath = home.file("Documents/quIb - db-files/editing.quib");
        std::filesystem::create_directories(home.file("Documents/quIb - db-files"));
        test::TestUi ui;
        Store store(ui);
        ASSERT_TRUE(store.DB_open(storePath));
        // Fills the item record (parent px, type tx, stored string) and creates the item. A child
        // is appended to its parent's list by reading the list, adding the new index and writing
        // it back, so children keep the order they were added in.
        auto add = [&](int px, int tx, const std::string& text) {
            store.ixRec() = {0, px, tx, store.sx_putString(text)};
            int ix = store.ix_New();
            // px 0 marks a top item, which has no parent list to change.
            if (px) {
                store.ix_Space_Read(px);
                store.spaceList().add(ix);
                store.ix_Space_Write(px);
            }
            return ix;
        };
        int root = 0;
        test::writeTree(store, [&] {
            root = add(0, 1, "Root");
            add(root, 5, "alpha");
            add(root, 5, "beta");
        });
        // The root is stored as the selected item before the store is closed.
        store.settingsRows().selected = root;
        store.DB_close();

        // openTreeWindow fills window, tree, model and rootIndex.
        ASSERT_TRUE(test::openTreeWindow(storePath, window, tree, model, rootIndex));
    }
    void TearDown() override { window.reset(); }

    QString textAt(int row) {
        return model->data(model->index(row, 0, rootIndex), Qt::DisplayRole).toString();
    }
    void selectRow(int row) { tree->setCurrentIndex(model->index(row, 0, rootIndex)); }
    // Null while no editor is open, which several tests check.
    QLineEdit* lineEdit() { return window->treeEditing()->lineEdit(); }

    test::TempDir home;
    std::string storePath;
    std::unique_ptr<ui::MainWindow> window;
    QTreeView* tree = nullptr;
    ui::TreeModel* model = nullptr;
    QModelIndex rootIndex;
};

TEST_F(TreeEditingTest, ctrl_period_makes_a_note_line_enter_commits_and_ctrl_z_undoes_it) {
    DialogCloser closer;
    // Ctrl+. inserts a new line above the current row. Beta moves from row 1 to row 2 while the
    // editor is open.
    selectRow(1);  // beta
    QTest::keyClick(tree, Qt::Key_Period, Qt::ControlModifier);
    ASSERT_NE(lineEdit(), nullptr);
    EXPECT_TRUE(lineEdit()->hasFocus());
    EXPECT_TRUE(lineEdit()->text().startsWith(".   ."));
    EXPECT_TRUE(lineEdit()->text().endsWith(" -"));
    // The editor text is a four-character prefix followed by the note. Everything after the prefix
    // is selected, so typed text replaces it.
    EXPECT_EQ(lineEdit()->selectedText(), lineEdit()->text().mid(4));
    ASSERT_EQ(model->rowCount(rootIndex), 3);
    EXPECT_EQ(textAt(2), "beta");

    QTest::keyClicks(lineEdit(), "call Anna");
    // Return commits and closes the editor. The item shows the typed text without the prefix,
    // while the status line quotes it with its ". " mark.
    QTest::keyClick(lineEdit(), Qt::Key_Return);
    EXPECT_EQ(lineEdit(), nullptr);
    EXPECT_EQ(textAt(1), "call Anna");
    EXPECT_EQ(window->statusPanel(3), "(1)(1/0) last edit: NEW: \". call Anna\"");

    // Undoing a new item deletes it, which raises one confirmation box. Its default answer goes
    // ahead, and the status line reports the undo.
    QTest::keyClick(tree, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(closer.boxes, std::vector<std::string>{"Delete the item:\n\n. call Anna"});
    ASSERT_EQ(model->rowCount(rootIndex), 2);
    EXPECT_EQ(textAt(0), "alpha");
    EXPECT_EQ(textAt(1), "beta");
    EXPECT_EQ(window->statusPanel(3), "(0)(0/1) last edit: <none> by undo");
}

TEST_F(TreeEditingTest, f2_shows_the_edit_text_and_escape_leaves_the_item_as_it_was) {
    selectRow(0);
    // F2 opens the editor with the prefix ".   " and the item's text. Only the text part is
    // selected.
    QTest::keyClick(tree, Qt::Key_F2);
    ASSERT_NE(lineEdit(), nullptr);
    EXPECT_EQ(lineEdit()->text(), ".   alpha");
    EXPECT_EQ(lineEdit()->selectedText(), "alpha");
    EXPECT_EQ(textAt(0), ".   alpha");  // the node shows the edit text meanwhile
    // Escape restores the item and records nothing: the recorder's top stays 0.
    QTest::keyClick(lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(lineEdit(), nullptr);
    EXPECT_EQ(textAt(0), "alpha");
    EXPECT_EQ(window->core().session().recorder().top(), 0);
}

TEST_F(TreeEditingTest, a_retyped_prefix_changes_the_icon_type_and_the_view_lists_the_change) {
    DialogCloser closer;
    selectRow(0);
    QTest::keyClick(tree, Qt::Key_F2);
    ASSERT_NE(lineEdit(), nullptr);
    // The prefix's mark is changed from "." to "!". On Return the item's type changes with it.
    lineEdit()->setText("!   alpha");
    QTest::keyClick(lineEdit(), Qt::Key_Return);
    EXPECT_EQ(model->nodeAt(model->index(0, 0, rootIndex))->type(), 43);
    // Ctrl+E opens the recorder's view. The closer copies its text, which lists the change under
    // the old text.
    QTest::keyClick(tree, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(closer.view,
              "----  < unDo >  ---------------------------------------\nCHANGE: \". alpha\"");
}

TEST_F(TreeEditingTest, typed_text_in_any_script_is_shown_stored_as_references_and_kept) {
    DialogCloser closer;
    // Polish, Russian, Japanese, an emoji, a combining mark and Greek.
    const QString typed = QString::fromUtf8(
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA, \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0, "
        "\xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x99\x82 q\xCC\x83 \xCE\xB1");
    selectRow(0);
    QTest::keyClick(tree, Qt::Key_F2);
    ASSERT_NE(lineEdit(), nullptr);
    QTest::keyClick(lineEdit(), Qt::Key_End);
    test::typeText(lineEdit(), " " + typed);
    QTest::keyClick(lineEdit(), Qt::Key_Return);
    // The model shows the text as typed, while the node stores it in its own form, checked next.
    EXPECT_EQ(textAt(0), "alpha " + typed);

    const TreeNode* node = model->nodeAt(model->index(0, 0, rootIndex));
    ASSERT_NE(node, nullptr);
    // Each character outside Windows-1252 becomes a decimal reference "&#N;", while one inside it
    // stays a single byte. A character beyond 16 bits still becomes one reference, and the
    // combining mark gets its own reference after its base letter.
    EXPECT_EQ(node->text(),
              "alpha &#321;\xF3"
              "d&#378;, &#1052;&#1086;&#1089;&#1082;&#1074;&#1072;, "
              "&#26481;&#20140; &#128578; q&#771; &#945;");
}

// The editor takes no more than a text may hold, counted as it is stored (a character outside
// Windows-1252 as its reference), so that nothing is cut on the way back from a tree text.
TEST_F(TreeEditingTest, the_editor_refuses_more_than_a_stored_text_may_hold) {
    DialogCloser closer;
    // The cost of one character as stored. The reference "&#1052;" is 2 + 4 digits + 1 = 7 bytes.
    const struct {
        QString character;
        size_t bytes;                                            // as stored
    } cases[] = {{"x", 1}, {QString::fromUtf8("\xD0\x9C"), 7}};  // "M" in Cyrillic: "&#1052;"
    for (const auto& c : cases) {
        selectRow(0);
        QTest::keyClick(tree, Qt::Key_F2);
        ASSERT_NE(lineEdit(), nullptr);
        QTest::keyClick(lineEdit(), Qt::Key_End);
        // 300 characters is past the limit in both cases.
        test::typeText(lineEdit(), c.character.repeated(300));
        // toCore gives the stored form, so size() counts stored bytes.
        const std::string held = ui::toCore(lineEdit()->text());
        // The editor stops at 250 bytes at most, and at most one character short of that. For "x"
        // the size lies in (249, 250]; for a 7-byte reference it lies in (243, 250].
        EXPECT_LE(held.size(), 250u) << c.bytes;
        EXPECT_GT(held.size(), 250u - c.bytes) << c.bytes;
        QTest::keyClick(lineEdit(), Qt::Key_Return);
        const TreeNode* node = model->nodeAt(model->index(0, 0, rootIndex));
        ASSERT_NE(node, nullptr);
        // Stored as the editor held it: its end is the item's text, nothing cut.
        ASSERT_GE(held.size(), node->text().size());
        EXPECT_EQ(held.substr(held.size() - node->text().size()), node->text()) << c.bytes;
        EXPECT_EQ(node->text().rfind("alpha", 0), 0u);
    }
}

TEST_F(TreeEditingTest, the_delete_key_asks_and_ctrl_shift_z_redoes_an_undone_delete) {
    DialogCloser closer;
    selectRow(1);
    QTest::keyClick(tree, Qt::Key_Delete);
    // Delete asks once, and the closer confirms with the default button.
    EXPECT_EQ(closer.boxes, std::vector<std::string>{"Delete the item:\n\nbeta"});
    ASSERT_EQ(model->rowCount(rootIndex), 1);
    // The offscreen platform leaves no window active after a message box: activate again.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(tree, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(model->rowCount(rootIndex), 2);
    EXPECT_EQ(textAt(1), "beta");
    // Ctrl+Shift+Z redoes the undone delete, so the row goes again.
    QTest::keyClick(tree, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(model->rowCount(rootIndex), 1);
}

}  // namespace
}  // namespace quib

namespace quib {
namespace {

// "Complete Tree Menu" off leaves a short menu: edit, delete and the clipboard entries.
TEST_F(TreeEditingTest, the_short_tree_menu_is_visibly_shorter_than_the_complete_one) {
    selectRow(0);
    // The single-shot fires inside the menu's own event loop. It collects the texts of the visible
    // entries that are not separators, then closes the menu. If no menu is up, the list stays
    // empty.
    auto shownEntries = [this] {
        QStringList entries;
        QTimer::singleShot(50, [&entries] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (QAction* action : menu->actions())
                if (!action->isSeparator() && action->isVisible()) entries << action->text();
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                tree->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(tree->viewport(), &event);
        // The pop-up menu took activation, so the window is made active again before the next
        // call.
        QApplication::setActiveWindow(window.get());
        return entries;
    };
    // The setting is read when the menu is built, so switching it before each call yields the two
    // menus.
    window->core().settings().treeMenu = true;
    const QStringList complete = shownEntries();
    window->core().settings().treeMenu = false;
    const QStringList shortMenu = shownEntries();
    EXPECT_GT(complete.size(), 10) << complete.join(" | ").toStdString();
    EXPECT_LE(shortMenu.size(), 6) << shortMenu.join(" | ").toStdString();
    EXPECT_TRUE(shortMenu.contains("Delete") && shortMenu.contains("&Paste"))
        << shortMenu.join(" | ").toStdString();
    // Every entry of the short menu must also appear in the complete one.
    for (const QString& entry : shortMenu)
        EXPECT_TRUE(complete.contains(entry)) << entry.toStdString();
}

TEST_F(TreeEditingTest, ctrl_d_types_the_dotted_date_in_the_editor_and_the_search_box) {
    // Computed before the keys are sent, and compared with what Ctrl+D types.
    const QString today = QString::fromStdString(dateStamp(localNow()));
    selectRow(0);
    QTest::keyClick(tree, Qt::Key_F2);
    ASSERT_NE(lineEdit(), nullptr);
    QTest::keyClick(lineEdit(), Qt::Key_End);
    QTest::keyClick(lineEdit(), Qt::Key_D, Qt::ControlModifier);
    // In the editor Ctrl+D inserts at the cursor, here after the text once End has been pressed.
    EXPECT_EQ(lineEdit()->text(), ".   alpha" + today);
    // Escape leaves the item unchanged, so only the search box is changed next.
    QTest::keyClick(lineEdit(), Qt::Key_Escape);
    QLineEdit* search = window->searchPanel()->searchBox()->lineEdit();
    search->setFocus();
    QTest::keyClick(search, Qt::Key_D, Qt::ControlModifier);
    // The search box starts empty, so it then holds only the date.
    EXPECT_EQ(search->text(), today);
}

TEST_F(TreeEditingTest, the_context_menu_offers_undo_only_when_there_is_something_to_undo) {
    selectRow(0);
    // An ASSERT inside this lambda returns only from the lambda. seen changes only if an "un&do"
    // entry is found, so each call starts seen at the opposite of the expected value, and a
    // missing entry fails the check.
    auto stateOfUndo = [this](bool& seen) {
        QTimer::singleShot(50, [this, &seen] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction* action : menu->actions())
                if (action->text() == "un&do") seen = action->isEnabled();
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                tree->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(tree->viewport(), &event);
    };
    bool undoEnabled = true;
    stateOfUndo(undoEnabled);
    EXPECT_FALSE(undoEnabled);
    // The pop-up took activation, so the window and the tree get it back before the key presses.
    QApplication::setActiveWindow(window.get());  // back from the pop-up menu
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Period, Qt::ControlModifier);  // a new note line
    ASSERT_NE(lineEdit(), nullptr);
    QTest::keyClicks(lineEdit(), "call Anna");
    QTest::keyClick(lineEdit(), Qt::Key_Return);
    // The committed note puts one edit on the recorder, so undo now has something to act on.
    ASSERT_GT(window->core().session().recorder().top(), 0);
    undoEnabled = false;
    stateOfUndo(undoEnabled);
    EXPECT_TRUE(undoEnabled);
}

}  // namespace
}  // namespace quib
