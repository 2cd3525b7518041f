// Copy and paste through the desktop's clipboard, and drops on the tree.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include "app/ui/main_window.h"
#include "app/ui/tree_drag_drop.h"
#include "app/ui/tree_model.h"
#include "app_ui/window_fixture.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"
#include "util/cp1252.h"

namespace quib {
namespace {

// The store holds Root with children alpha (itself with one child) and beta. The window must be
// active before any key click reaches the tree view.
class ClipboardViewTest : public testing::Test {
protected:
    void SetUp() override {
        storePath = test::homeStore(home, "clip.quib", [](Store& store) {
            int root = test::addItemTo(store, 0, 91, "Root");
            int alpha = test::addItemTo(store, root, 5, "alpha");
            test::addItemTo(store, alpha, 5, "alpha child");
            test::addItemTo(store, root, 5, "beta");
        });
        ASSERT_TRUE(window.start(storePath));
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    TreeNode* root() { return window.core().session().tree().top(0); }
    // Setting the current index and focusing the view makes the next key click act on that node.
    void select(TreeNode* node) {
        window.treeView()->setCurrentIndex(window.treeModel()->indexOf(node));
        window.treeView()->setFocus();
    }
    // Texts of Root's direct children, in order, so inserts and moves show up as changes in
    // position.
    std::vector<std::string> topTexts() {
        std::vector<std::string> out;
        for (int i = 0; i < root()->childCount(); ++i) out.push_back(root()->child(i)->text());
        return out;
    }

    test::TempDir home;
    std::string storePath;
    ui::MainWindow window;
};

// Pasting with beta selected puts the three lines between alpha and beta. The ". " of the last
// line does not stay in the item's text.
TEST_F(ClipboardViewTest, shift_insert_pastes_the_clipboard_text_as_items) {
    QApplication::clipboard()->setText("first\r\nwww.example.org\r\n. note");
    select(root()->child(1));  // beta
    QTest::keyClick(window.treeView(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(topTexts(), (std::vector<std::string>{"alpha", "first", "www.example.org",
                                                    "note", "beta"}));
    EXPECT_EQ(root()->child(2)->type(), 85);
}

TEST_F(ClipboardViewTest, ctrl_insert_puts_the_typed_item_text_on_the_clipboard) {
    select(root()->child(0));
    QTest::keyClick(window.treeView(), Qt::Key_Insert, Qt::ControlModifier);
    // The copied text carries the ". " prefix before the item text, just as dragData does for beta
    // below.
    EXPECT_EQ(QApplication::clipboard()->text(), ". alpha");
}

TEST_F(ClipboardViewTest, ctrl_t_copies_the_sub_tree_as_indented_text) {
    select(root()->child(0));
    QTest::keyClick(window.treeView(), Qt::Key_T, Qt::ControlModifier);
    // The platform's line ends: a Linux editor or terminal shows no stray CR.
    EXPECT_EQ(QApplication::clipboard()->text(), ". alpha\n\t. alpha child");
}

TEST_F(ClipboardViewTest, a_drop_from_the_tree_moves_and_text_from_outside_is_pasted) {
    TreeNode* alpha = root()->child(0);
    TreeNode* beta = root()->child(1);
    // A drop of the tree's own data that names beta moves beta in front of alpha. Outside text
    // dropped with Shift becomes alpha's first child.
    std::unique_ptr<QMimeData> own(window.dragDrop()->dragData(beta));
    EXPECT_EQ(own->text(), ". beta");
    ASSERT_TRUE(window.dragDrop()->drop(own.get(), alpha, beta, Qt::NoModifier));
    EXPECT_EQ(topTexts(), (std::vector<std::string>{"beta", "alpha"}));

    QMimeData outside;
    outside.setText("dropped line");
    ASSERT_TRUE(window.dragDrop()->drop(&outside, alpha, nullptr, Qt::ShiftModifier));
    EXPECT_EQ(alpha->child(0)->text(), "dropped line");
}

TEST_F(ClipboardViewTest, text_and_files_in_any_script_paste_drop_and_copy_back_unchanged) {
    // Each pasted character is stored as a decimal &#N; reference. The last character becomes the
    // single reference &#128578;, above 65535, rather than two halves.
    const QString moscow = QString::fromUtf8("\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0");
    const QString tokyo = QString::fromUtf8("\xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x99\x82");
    QApplication::clipboard()->setText(moscow + "\r\n" + tokyo);
    select(root()->child(1));  // beta
    QTest::keyClick(window.treeView(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(topTexts(),
              (std::vector<std::string>{"alpha", "&#1052;&#1086;&#1089;&#1082;&#1074;&#1072;",
                                        "&#26481;&#20140; &#128578;", "beta"}));
    // Copying the first pasted item turns the references back into the original characters, with
    // no prefix added.
    select(root()->child(1));
    QTest::keyClick(window.treeView(), Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), moscow);

    // A file named in Cyrillic dropped from a file manager becomes a file item of its path.
    const std::string osPath = home.file("\xD0\xB7\xD0\xB0\xD0\xBC.txt");
    test::writeFile(osPath, "x");
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(osPath))});
    // After the paste, child 0 is alpha again. The dropped file becomes a child item whose own
    // children include one whose text toOsPath maps back to the exact OS path.
    ASSERT_TRUE(window.dragDrop()->drop(&files, root()->child(0), nullptr, Qt::ShiftModifier));
    ASSERT_GT(root()->child(0)->childCount(), 0);
    // The recognised item, and below it the file item of the path.
    TreeNode* item = root()->child(0)->child(0);
    window.treeView()->expand(window.treeModel()->indexOf(root()->child(0)));
    window.treeView()->expand(window.treeModel()->indexOf(item));
    bool found = false;
    for (int i = 0; i < item->childCount(); ++i)
        found = found || toOsPath(item->child(i)->text()) == osPath;
    EXPECT_TRUE(found);
    // The item's text holds the file name as references, followed by " (txt)".
    EXPECT_NE(item->text().find("&#1079;&#1072;&#1084; (txt)"), std::string::npos) << item->text();
}

// Paste as File is Ctrl+Shift+#: on an American keyboard Shift+3 gives the '#', and the key
// arrives as Ctrl+Shift+#, which the entry takes.
TEST_F(ClipboardViewTest, ctrl_shift_hash_as_an_american_keyboard_sends_it_reaches_paste_as_file) {
    // The action is found by its text and enabled by force, so the count only shows whether the
    // key combination reached it once; BoxAnswerer closes whatever the paste then shows.
    QAction* pasteAsFile = nullptr;
    for (QAction* a : window.treeView()->actions())
        if (a->text() == "Paste as File") pasteAsFile = a;
    ASSERT_NE(pasteAsFile, nullptr);
    int triggered = 0;
    QObject::connect(pasteAsFile, &QAction::triggered, [&triggered] { ++triggered; });
    pasteAsFile->setEnabled(true);
    select(root()->child(0));
    test::BoxAnswerer boxes;  // whatever the paste asks or says
    QTest::keyClick(window.treeView(), Qt::Key_NumberSign, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(triggered, 1);
}

}  // namespace
}  // namespace quib
