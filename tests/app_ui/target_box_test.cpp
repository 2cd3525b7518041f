// The target box in the running window: an item dropped on it has its file moved, Ctrl+Z
// moves it back; Delete with the file kept and Ctrl+Z restores the file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <cstdlib>
#include <filesystem>

#include "app/subsystems.h"
#include "app/target_commands.h"
#include "app/ui/main_window.h"
#include "app/ui/tree_model.h"
#include "app_ui/window_fixture.h"
#include "model/type_ids.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"

namespace quib {
namespace {

// Answers the message boxes as the test says (Yes for the boxes whose text starts with one of
// `yes`, else the default button), keeping their texts.
class Answerer {
public:
    // The timer keeps ticking while QMessageBox runs its own blocking event loop, so each tick
    // finds the open box as the active modal widget. rfind(start, 0) == 0 holds only when the text
    // begins with start. For example, "Also delete the file?" answers Yes to a box whose text
    // begins with those words.
    explicit Answerer(std::vector<std::string> yes) : m_yes(std::move(yes)) {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // With no box open the tick does nothing, so the timer can run for the whole test.
            if (!box) return;
            const std::string text = box->text().toStdString();
            // Every box is recorded before it is answered, the ones answered Yes included.
            texts.push_back(text);
            for (const std::string& start : m_yes)
                if (text.rfind(start, 0) == 0) {
                    box->done(QMessageBox::Yes);
                    return;
                }
            // A box that has no default button is closed with Ok.
            box->done(box->defaultButton() ? box->standardButton(box->defaultButton())
                                           : QMessageBox::Ok);
        });
        // The timer runs until the Answerer, and the timer with it, is destroyed.
        m_timer.start();
    }
    std::vector<std::string> texts;

private:
    std::vector<std::string> m_yes;
    QTimer m_timer;
};

// files holds the source file and the target folder. home holds the store and the program's data.
// The window starts on a store whose root has a single file item naming the source.
class TargetBoxTest : public testing::Test {
protected:
    void SetUp() override {
        source = files.file("src/a.txt");
        target = files.file("dst");
        test::writeFile(source, "alpha");
        std::filesystem::create_directories(target);
        // Points the data home into the temporary home, so anything the program writes there stays
        // inside it. TearDown removes the variable again.
        setenv("XDG_DATA_HOME", home.file(".local/share").c_str(), 1);
        const std::string store = test::homeStore(home, "targets.quib", [&](Store& s) {
            const int root = test::addItemTo(s, 0, 91, "Root");
            test::addItemTo(s, root, txFile, source);
        });
        // start rather than startShown: the window is shown and activated by hand, because the key
        // clicks later need an active window.
        ASSERT_TRUE(window->start(store));
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Adding the folder also selects it in the box, as the first test checks.
        window->core().subsystems().targets().addTargetFolder(target);
        // The box is found by the start of its tooltip. If several match, the last one wins.
        for (QComboBox* b : window->findChildren<QComboBox*>())
            if (b->toolTip().startsWith("targetBox")) box = b;
        ASSERT_NE(box, nullptr);
        tree = window->treeView();
    }
    void TearDown() override {
        // The window is destroyed before the environment is restored and before the temporary
        // folders, which were declared earlier and so are destroyed later.
        window.reset();
        unsetenv("XDG_DATA_HOME");
    }
    // The first child of the first top node, which is the single file item. It dereferences
    // without checks, so the item must exist.
    TreeNode* item() { return window->core().session().tree().top(0)->child(0); }
    // The box runs the operation queued, once the drop has ended.
    void dropOnBox(TreeNode* node, Qt::KeyboardModifiers mods) {
        QMimeData data;
        // The payload is the node's data() number in text form, under the program's own item type.
        data.setData("application/x-quib-item", QByteArray::number(node->data()));
        // The window takes a drop only after the drag entered it.
        QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &data, Qt::LeftButton, mods);
        QApplication::sendEvent(box, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &data, Qt::LeftButton, mods);
        QApplication::sendEvent(box, &drop);
    }
    void backToWindow() {
        // The offscreen platform leaves no window active after a message box.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Selects the item again, so that the following key presses act on it.
        tree->setCurrentIndex(window->treeModel()->indexOf(item()));
        tree->setFocus();
    }

    test::TempDir home, files;
    std::string source, target;
    std::unique_ptr<ui::MainWindow> window = std::make_unique<ui::MainWindow>();
    QComboBox* box = nullptr;
    QTreeView* tree = nullptr;
};

TEST_F(TargetBoxTest, the_box_lists_the_folders_and_selects_the_one_added) {
    ASSERT_GT(box->count(), 0);
    EXPECT_EQ(box->currentText().toStdString(), target);
    EXPECT_EQ(window->core().subsystems().targets().selectedFolder(), target);
}

TEST_F(TargetBoxTest, characters_typed_into_the_box_go_to_the_search_box) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_G);
    QComboBox* search = nullptr;
    for (QComboBox* b : window->findChildren<QComboBox*>())
        if (b != box && b->isEditable()) search = b;
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->currentText(), "g");
    EXPECT_EQ(box->currentText().toStdString(), target);
}

TEST_F(TargetBoxTest, an_item_dropped_on_the_box_moves_its_file_and_ctrl_z_moves_it_back) {
    // With no Yes prefixes, each box gets its default button. The move's confirmation is the only
    // box expected.
    Answerer answers({});
    dropOnBox(item(), Qt::NoModifier);
    // The move runs once the drop has ended; the item then names the moved file.
    QTest::qWaitFor([&] { return item()->text() == target + "/a.txt"; });
    EXPECT_EQ(answers.texts, std::vector<std::string>{"MOVE file to:\n\n" + target});
    EXPECT_EQ(test::readFile(target + "/a.txt"), "alpha");
    EXPECT_FALSE(std::filesystem::exists(source));
    EXPECT_EQ(item()->text(), target + "/a.txt");

    backToWindow();
    // Ctrl+Z on the tree undoes the move. The file returns to the source and the item's text
    // returns with it.
    QTest::keyClick(tree, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(test::readFile(source), "alpha");
    EXPECT_FALSE(std::filesystem::exists(target + "/a.txt"));
    EXPECT_EQ(item()->text(), source);
}

// A text payload instead of the item type: the dropped address becomes a new item rather than a
// moved file. The new item takes row 0 and the file item moves down to row 1.
TEST_F(TargetBoxTest, a_web_address_dropped_on_the_box_goes_into_the_tree_at_the_selection) {
    backToWindow();
    QMimeData data;
    data.setText("https://example.org/page");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
    // The address goes in once the drop has ended.
    QTest::qWaitFor([&] { return window->core().session().tree().top(0)->childCount() == 2; });
    TreeNode* root = window->core().session().tree().top(0);
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->type(), txInternet);
    EXPECT_EQ(root->child(1)->text(), source);
}

TEST_F(TargetBoxTest, delete_keeps_the_file_and_ctrl_z_restores_it) {
    // Only the box that begins with this text is answered Yes. The delete confirmation gets its
    // default button, which makes two boxes in all.
    Answerer answers({"Also delete the file?"});
    backToWindow();
    QTest::keyClick(tree, Qt::Key_Delete);
    ASSERT_EQ(answers.texts.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(source));
    EXPECT_EQ(window->core().session().tree().top(0)->childCount(), 0);
    // The file is gone from the source, but one deletion folder keeps it, and the undo restores it
    // from there.
    const auto kept = window->core().subsystems().targets().deletedFiles().deletionFolders();
    ASSERT_EQ(kept.size(), 1u);

    // backToWindow is not used here: it calls item(), and that child no longer exists after the
    // delete.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(test::readFile(source), "alpha");
    EXPECT_EQ(item()->text(), source);
}

}  // namespace
}  // namespace quib
