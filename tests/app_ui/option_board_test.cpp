// The tree page options board in the running window: Ctrl+Shift+5 opens it on the selection,
// "save" files a new options file under the item, and the board reads that file back.
#include "app/subsystems.h"
#include "app/ui/option_board.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <functional>

#include "app/page_option_commands.h"
#include "app/ui/main_window.h"
#include "app/ui/option_previews.h"
#include "app/ui/option_view.h"
#include "app/ui/tree_model.h"
#include "app_ui/window_fixture.h"
#include "model/type_ids.h"
#include "page/t2h_options.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"

namespace quib {
namespace {

// Finds in one tab's list the entry whose UserRole data equals option number n, or null; the tests
// use the result without a check.
QListWidgetItem* itemOf(ui::ToptionBoard& board, int tab, int n) {
    QListWidget* list = board.list(tab);
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->data(Qt::UserRole).toInt() == n) return list->item(row);
    return nullptr;
}

// Collects the files named "t2h_opt__…" that end in ".i2h.txt"; rfind at 0 tests the prefix, and
// the size check keeps the suffix compare in range for short names.
std::vector<std::string> optionFilesIn(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("t2h_opt__", 0) == 0 && name.size() > 8 &&
            name.compare(name.size() - 8, 8, ".i2h.txt") == 0)
            found.push_back(entry.path().string());
    }
    return found;
}

// Fixture for the options board: Root, Page and a row under Page in an active window, with a real
// downloads folder set as the settings' down folder, where saved options files go.
class OptionBoardWindow : public ::testing::Test {
protected:
    void SetUp() override {
        storePath = test::homeStore(home, "page.quib", [this](Store& store) {
            const int root = test::addItemTo(store, 0, 91, "Root");
            pageIx = test::addItemTo(store, root, 5, "Page");
            test::addItemTo(store, pageIx, 5, "row");
        });
        ASSERT_TRUE(window.start(storePath));
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        down = home.file("downloads");
        std::filesystem::create_directories(down);
        window.core().settings().down = down;
    }
    // The page is the first child of the first top-level node.
    TreeNode* page() { return window.core().session().tree().top(0)->child(0); }
    void select(TreeNode* node) {
        window.treeView()->setCurrentIndex(window.treeModel()->indexOf(node));
        window.treeView()->setFocus();
    }
    // Presses Ctrl+Shift+5 in the tree and runs `act` on the board once it shows; the board
    // is modal, so the key press returns only after it closed. False when it never showed.
    bool openBoard(const std::function<void(ui::ToptionBoard&)>& act) {
        // An earlier board or message box may hold the activation, so the window is activated
        // again before the key press.
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        window.treeView()->setFocus();
        bool shown = false;
        QTimer timer;
        timer.setInterval(20);
        // Every 20 ms the timer looks for the board as the active modal widget; these ticks run
        // inside the board's modal loop, so act must close the board or the key click never
        // returns, and the timer stops first so act runs once.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* board = qobject_cast<ui::ToptionBoard*>(QApplication::activeModalWidget());
            if (!board) return;
            timer.stop();
            shown = true;
            act(*board);
        });
        timer.start();
        QTest::keyClick(window.treeView(), Qt::Key_5, Qt::ControlModifier | Qt::ShiftModifier);
        return shown;
    }

    test::TempDir home;
    std::string storePath;
    std::string down;
    int pageIx = 0;
    ui::MainWindow window;
};

TEST_F(OptionBoardWindow, save_files_a_new_options_file_that_the_board_reads_back) {
    test::BoxAnswerer boxes;
    select(page());
    ASSERT_TRUE(openBoard([&](ui::ToptionBoard& board) {
        // With no options file yet, the status line says so, Use is preselected and OK keeps its
        // plain text.
        EXPECT_EQ(board.statusLine()->text().toStdString(),
                  "Status [7]  =  Flat  +  Icons  +  DotLines  +  file = no file found");
        EXPECT_TRUE(board.choice(BoardChoice::Use)->isChecked());
        EXPECT_EQ(board.okButton()->text(), "&OK");
        // Flat off on the first tab, the complete page off on the list of all options.
        itemOf(board, 0, kOptFlat)->setCheckState(Qt::Unchecked);
        // Tab 5 lists all options; unchecking complete there must uncheck it on tab 0 as well.
        board.tabs()->setCurrentIndex(5);
        itemOf(board, 5, kOptComplete)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(itemOf(board, 0, kOptComplete)->checkState(), Qt::Unchecked);
        board.choice(BoardChoice::Save)->setChecked(true);
        board.okButton()->click();
    }));

    // After OK with Save, the program's page options must equal the start values with these two
    // turned off.
    t2hOptions expected = t2hOptions::startValues();
    expected.set(kOptFlat, false);
    expected.set(kOptComplete, false);
    EXPECT_EQ(window.core().subsystems().pageOptions().options(), expected);
    const std::vector<std::string> files = optionFilesIn(down);
    ASSERT_EQ(files.size(), 1u);
    // The one new file holds the text of the expected options, and it becomes Page's first child,
    // named by its full path and typed txFile.
    EXPECT_EQ(test::readFile(files[0]), optionsFileText(expected));
    ASSERT_GT(page()->childCount(), 1);
    TreeNode* fileItem = page()->child(0);
    EXPECT_EQ(fileItem->text(), files[0]);
    EXPECT_EQ(fileItem->type(), txFile);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{
                               "New option file created and inserted\n(check right position as "
                               "first child)"});

    // Reopened on the item, the board shows the saved values, not the program's.
    window.core().subsystems().pageOptions().options() = t2hOptions::startValues();
    select(page());
    ASSERT_TRUE(openBoard([&](ui::ToptionBoard& board) {
        EXPECT_EQ(board.options(), expected);
        EXPECT_EQ(itemOf(board, 0, kOptFlat)->checkState(), Qt::Unchecked);
        EXPECT_EQ(itemOf(board, 0, kOptComplete)->checkState(), Qt::Unchecked);
        const std::string name = files[0].substr(files[0].find_last_of('/') + 1);
        // The status line now names the file by its base name, and Save is preselected with the OK
        // button reading "Sav&e".
        EXPECT_EQ(board.statusLine()->text().toStdString(),
                  "Status [3]  =  Nodes  +  Icons  +  DotLines  +  file = " + name);
        EXPECT_TRUE(board.choice(BoardChoice::Save)->isChecked());
        EXPECT_EQ(board.okButton()->text(), "Sav&e");
        itemOf(board, 0, kOptOpenFile)->setCheckState(Qt::Unchecked);
        board.okButton()->click();
    }));
    expected.set(kOptOpenFile, false);
    // A second save rewrites the same file, reports "Changes saved" and creates no further file.
    EXPECT_EQ(test::readFile(files[0]), optionsFileText(expected));
    EXPECT_EQ(boxes.texts.back(), "Changes saved");
    EXPECT_EQ(optionFilesIn(down).size(), 1u);

    // The file item itself selected: the board opens on that file too.
    select(page()->child(0));
    ASSERT_TRUE(openBoard([&](ui::ToptionBoard& board) {
        EXPECT_EQ(board.options(), expected);
        EXPECT_NE(board.statusLine()->text().indexOf("file = t2h_opt__"), -1);
        board.reject();
    }));

    // One undo takes the new item back.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    select(page());
    // One Ctrl+Z in the tree removes the inserted file item, and Page again holds only "row".
    QTest::keyClick(window.treeView(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(page()->childCount(), 1);
    EXPECT_EQ(page()->child(0)->text(), "row");
}

// Copy puts the options text on the clipboard and writes no file; a rejected board leaves the
// program options as the copy left them; a download folder that does not exist only shows a box
// and adds no item.
TEST_F(OptionBoardWindow, copy_cancel_and_a_missing_download_folder) {
    test::BoxAnswerer boxes;
    select(page());
    ASSERT_TRUE(openBoard([](ui::ToptionBoard& board) {
        itemOf(board, 1, kOptIcons)->setCheckState(Qt::Unchecked);
        board.choice(BoardChoice::Copy)->setChecked(true);
        board.okButton()->click();
    }));
    t2hOptions expected = t2hOptions::startValues();
    expected.set(kOptIcons, false);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), optionsFileText(expected));
    EXPECT_TRUE(optionFilesIn(down).empty());

    ASSERT_TRUE(openBoard([](ui::ToptionBoard& board) {
        itemOf(board, 1, kOptIcons)->setCheckState(Qt::Checked);
        board.reject();
    }));
    EXPECT_EQ(window.core().subsystems().pageOptions().options(), expected);

    window.core().settings().down = home.file("gone");
    ASSERT_TRUE(openBoard([](ui::ToptionBoard& board) {
        board.choice(BoardChoice::Save)->setChecked(true);
        board.okButton()->click();
    }));
    EXPECT_EQ(boxes.texts,
              std::vector<std::string>{"Download Directory not found:\n" + home.file("gone") +
                                       "\n\nredefine in main menu 'settings'"});
    EXPECT_EQ(page()->childCount(), 1);
}

TEST_F(OptionBoardWindow, a_missing_options_file_is_named_and_the_board_opens_anyway) {
    test::BoxAnswerer boxes;
    select(page());
    // The pasted "# path" line adds an item for a file that does not exist; the board still opens
    // and says "no file found", and one box names the path.
    ASSERT_TRUE(window.core().session().paster().readTreeLines({"# " + down + "/gone.i2h.txt"},
                                                               page(), true));
    select(page());
    ASSERT_TRUE(openBoard([&](ui::ToptionBoard& board) {
        EXPECT_NE(board.statusLine()->text().indexOf("no file found"), -1);
        board.reject();
    }));
    EXPECT_EQ(boxes.texts,
              std::vector<std::string>{"File not found:\n\n" + down + "/gone.i2h.txt"});
}

// Focusing an option fills the ON and OFF lines and the note; the ON line is bold while the option
// is on, and the previews show only for the option that takes them, hidden for complete and shown
// for flat.
TEST_F(OptionBoardWindow, descriptions_notes_previews_and_arrow_keys) {
    select(page());
    ASSERT_TRUE(openBoard([](ui::ToptionBoard& board) {
        board.focusOption(kOptComplete);
        EXPECT_EQ(board.focusedOption(), kOptComplete);
        EXPECT_TRUE(board.onLine()->text().startsWith("ON: "));
        EXPECT_NE(board.onLine()->styleSheet().indexOf("bold"), -1);  // complete is on
        EXPECT_EQ(board.offLine()->styleSheet(), "");
        EXPECT_TRUE(board.note()->text().startsWith("If you want to use individual"));
        EXPECT_TRUE(board.preview(0)->isHidden());
        board.focusOption(kOptIndex);
        EXPECT_EQ(board.note()->text(), "Only valid in tandem with option \"Robots Meta\"");
        board.focusOption(kOptFlat);
        EXPECT_FALSE(board.preview(0)->isHidden());
        EXPECT_EQ(board.preview(0)->pixmap().toImage(), ui::layoutPreview(7).toImage());
        EXPECT_EQ(board.preview(1)->pixmap().toImage(), ui::layoutPreview(3).toImage());

        QListWidget* list = board.list(0);
        // Left on the first tab and Right on the last one change nothing, while Right on tabs 0 to
        // 4 moves one tab on; the view button is enabled on tabs 0 and 5 and disabled on tab 4.
        QTest::keyClick(list, Qt::Key_Left);  // at the first tab: stays
        EXPECT_EQ(board.tabs()->currentIndex(), 0);
        EXPECT_TRUE(board.viewButton()->isEnabled());
        for (int tab = 1; tab < 6; ++tab) {
            QTest::keyClick(board.list(tab - 1), Qt::Key_Right);
            EXPECT_EQ(board.tabs()->currentIndex(), tab);
        }
        EXPECT_TRUE(board.viewButton()->isEnabled());   // all options
        QTest::keyClick(board.list(5), Qt::Key_Right);  // at the last: stays
        EXPECT_EQ(board.tabs()->currentIndex(), 5);
        QTest::keyClick(board.list(5), Qt::Key_Left);
        EXPECT_FALSE(board.viewButton()->isEnabled());  // page fab
        board.reject();
    }));
}

TEST(OptionView, arrow_keys_wrap_and_a_double_click_chooses) {
    ui::ToptionView view;
    // Code 3 makes cell 0 current; eight Right steps give the codes 2, 7, 6, 1, 0, 5, 4, 3 and end
    // at the start, and then Left goes back to 4.
    view.setCurrentCode(3);
    EXPECT_EQ(view.currentCell(), 0);
    // Eight steps to the right come back to the start; one to the left of the first is the last.
    std::vector<int> codes;
    for (int step = 0; step < 8; ++step) {
        QTest::keyClick(&view, Qt::Key_Right);
        codes.push_back(view.currentCode());
    }
    EXPECT_EQ(codes, (std::vector<int>{2, 7, 6, 1, 0, 5, 4, 3}));
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_EQ(view.currentCode(), 4);
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.currentCode(), 6);

    // The value starts at -2, so a choose that never set it differs from the expected 0.
    int chosen = -2;
    // choose runs its own loop, so the double click on cell 5 is queued first with a zero timer;
    // it ends that loop, and the expected result is 0.
    QTimer::singleShot(0, &view, [&view] {
        QTest::mouseDClick(&view, Qt::LeftButton, {}, view.cellRect(5).center());
    });
    chosen = view.choose(4);
    EXPECT_EQ(chosen, 0);
}

// All 28 pairs of the eight layouts must give different images, and each preview is 120 by 120
// pixels.
TEST(OptionView, previews_differ_for_every_layout) {
    for (int a = 0; a < 8; ++a)
        for (int b = a + 1; b < 8; ++b)
            EXPECT_NE(ui::layoutPreview(a).toImage(), ui::layoutPreview(b).toImage()) << a << b;
    EXPECT_EQ(ui::layoutPreview(0).size(), QSize(120, 120));
}

}  // namespace
}  // namespace quib
