/*
 * Tests the main window's search panel against a store built in a private home folder. F3 or
 * Return in the box searches, hits arrive 50 rows at a time with the parent list in step, Esc
 * closes them and gives back the layout, and choosing a hit selects its item in the tree. Each
 * test builds a fresh window with open(), which needs the store file written by SetUp, and type()
 * replaces the box's text by key clicks. Further tests cover highlight ranges for text outside the
 * code page, the result model under QAbstractItemModelTester, the link button, the empty result,
 * and text dropped on the box.
 */
#include "app/ui/search_panel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <filesystem>

#include "app/ui/icon_set.h"
#include "app/ui/main_window.h"
#include "app/ui/search_result_model.h"
#include "app_ui/window_fixture.h"
#include "model/type_ids.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"

namespace quib {
namespace {


// Fixture: writes a store with a root, a folder of 120 numbered beds, one more bed directly under
// the root and a text with character references. Each test then opens it in its own window.
class SearchPanelTest : public testing::Test {
protected:
    void SetUp() override {
        // HOME points at the temporary folder and XDG_CONFIG_HOME is cleared, so the settings and
        // the Documents store folder are the test's own.
        setenv("HOME", home.path().c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        std::filesystem::create_directories(home.file("Documents/quIb - db-files"));
        storePath = home.file("Documents/quIb - db-files/search.quib");
        test::TestUi ui;
        Store store(ui);
        ASSERT_TRUE(store.DB_open(storePath));
        int root = 0;
        // The 120 beds plus the root's "garden bed 7" give 121 hits for "garden bed". For "garden
        // bed 7" they give 12: beds 7 and 70 to 79 in the folder, plus the root's one.
        test::writeTree(store, [&] {
            root = add(store, 0, txQuibIcon, "Root");
            folder = add(store, root, txNote, "Garden folder");
            for (int i = 0; i < 120; ++i)
                add(store, folder, txNote, "garden bed " + std::to_string(i));
            // An item under the root with a negated type id. The link-button test counts 11 of 12
            // hits after Ctrl+Shift+L.
            add(store, root, -txNote, "garden bed 7");
            // The text is stored with character references; the code-page test expects it to be
            // found and shown as the word typed into the box.
            add(store, root, txNote, "Moscow: &#1052;&#1086;&#1089;&#1082;&#1074;&#1072; (city)");
        });
        // The root is saved as the selected item, so the window opens on it.
        store.settingsRows().selected = root;
        store.DB_close();
    }

    // Writes one item record. For a non-zero parent it appends the new index to the parent's child
    // list by reading, extending and writing back the parent's space. A px of 0 gives a top-level
    // item. Returns the new index.
    static int add(Store& store, int px, int tx, const std::string& text) {
        store.ixRec() = {0, px, tx, store.sx_putString(text)};
        int ix = store.ix_New();
        if (px) {
            store.ix_Space_Read(px);
            store.spaceList().add(ix);
            store.ix_Space_Write(px);
        }
        return ix;
    }

    // Shows the window and makes it the active one, so that its shortcuts answer.
    void open(ui::MainWindow& window) {
        ASSERT_TRUE(window.start(storePath));
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        panel = window.searchPanel();
        ASSERT_NE(panel, nullptr);
        box = panel->searchBox();
    }

    // Selecting all first makes the typed keys replace any earlier text instead of adding to it.
    void type(const QString& text) {
        box->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
    }

    test::TempDir home;
    std::string storePath;
    int folder = 0;
    ui::SearchPanel* panel = nullptr;
    QComboBox* box = nullptr;
};

TEST_F(SearchPanelTest, f3_in_the_box_shows_the_hits_50_rows_at_a_time_and_esc_closes_them) {
    ui::MainWindow window;
    open(window);
    // Sizes before the search, compared after Esc.
    const QSize treeBefore = window.treeView()->size();
    const int listBefore = window.contentListView()->width();
    type("garden bed");
    QTest::keyClick(box->lineEdit(), Qt::Key_F3);

    ui::SearchResultModel* hits = panel->hitModel();
    EXPECT_TRUE(panel->foundLabel()->isVisible());
    // 121 found: the 120 beds in the folder plus the root's "garden bed 7".
    EXPECT_EQ(panel->foundLabel()->text(), "Found: 121 (121)");
    EXPECT_EQ(panel->findButton()->text(), "Esc");
    // The hits are fetched in steps of 50: 50 at first, then 100 after one fetchMore, with more
    // still to fetch.
    EXPECT_EQ(hits->rowCount({}), 50);
    EXPECT_EQ(panel->parentModel()->rowCount({}), 50);
    EXPECT_TRUE(hits->canFetchMore({}));
    hits->fetchMore({});
    EXPECT_EQ(hits->rowCount({}), 100);
    EXPECT_EQ(panel->parentModel()->rowCount({}), 100);  // the left list keeps step
    EXPECT_EQ(hits->data(hits->index(0, 0), Qt::DisplayRole).toString(), "garden bed 0");
    ui::SearchResultModel* parents = panel->parentModel();
    EXPECT_EQ(parents->data(parents->index(0, 0), Qt::DisplayRole).toString(), "Garden folder");
    // One highlight range for the one matched phrase.
    EXPECT_EQ(hits->data(hits->index(0, 0), ui::SearchResultModel::kHighlightRole).toList().size(),
              1);
    EXPECT_EQ(window.statusPanel(3), "  search =  [garden bed]");
    // The searched text goes to the top of the box's history.
    EXPECT_EQ(box->itemText(0), "garden bed");

    // Esc goes to whatever holds focus after F3, and the results close from there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(panel->foundLabel()->isVisible());
    EXPECT_EQ(panel->findButton()->text(), "&Find");
    EXPECT_EQ(hits->rowCount({}), 0);
    EXPECT_FALSE(window.core().session().search().resultsShown());
    EXPECT_TRUE(window.contentListView()->isVisible());
    // The tree takes its height back and the list its width.
    EXPECT_EQ(window.treeView()->size(), treeBefore);
    EXPECT_EQ(window.contentListView()->width(), listBefore);
    EXPECT_GT(listBefore, window.width() / 5);  // a list wide enough to read
}

TEST_F(SearchPanelTest, a_word_outside_the_code_page_is_found_shown_and_highlighted) {
    ui::MainWindow window;
    open(window);
    // The word outside the store's code page, built from its UTF-8 bytes.
    const QString moscow = QString::fromUtf8("\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0");
    box->setFocus();
    test::typeText(box->lineEdit(), moscow);
    QTest::keyClick(box->lineEdit(), Qt::Key_F3);
    ui::SearchResultModel* hits = panel->hitModel();
    ASSERT_EQ(hits->rowCount({}), 1) << panel->foundLabel()->text().toStdString();
    EXPECT_EQ(hits->data(hits->index(0, 0), Qt::DisplayRole).toString(),
              "Moscow: " + moscow + " (city)");
    // Where the word is on screen, not where its bytes are in the store.
    const QVariantList ranges =
        hits->data(hits->index(0, 0), ui::SearchResultModel::kHighlightRole).toList();
    ASSERT_EQ(ranges.size(), 1);
    // The x is 8, the start after the eight characters of "Moscow: ", and the y is the word's
    // length. Both are counted in displayed characters.
    EXPECT_EQ(ranges.front().toPoint(), QPoint(8, 6));
    EXPECT_EQ(box->itemText(0), moscow);
}

// Messages of the qt.modeltest category, caught while the tester runs.
std::vector<std::string> modelWarnings;

// Message handler that keeps only the model tester's messages; any other message is dropped while
// it is installed.
void keepModelWarnings(QtMsgType, const QMessageLogContext& context, const QString& text) {
    if (context.category && std::string(context.category) == "qt.modeltest")
        modelWarnings.push_back(text.toStdString());
}

TEST_F(SearchPanelTest, the_result_model_passes_the_model_tester_while_it_fetches) {
    ui::MainWindow window;
    open(window);
    // The search runs in the session, so a second SearchResultModel can be built over the same
    // results beside the panel's own.
    window.core().session().search().searchButtonClicked("garden bed");
    ui::IconSet icons{QString()};
    ui::SearchResultModel model(window.core().session().search(), icons,
                                ui::SearchResultModel::Side::Hits, nullptr);
    modelWarnings.clear();
    // The previous handler is restored only after the tester's scope ends, so the tester's last
    // checks still report into the list.
    QtMessageHandler previous = qInstallMessageHandler(keepModelWarnings);
    {
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::Warning);
        // The tester fetches from inside its reset handler, while the reset counts as
        // running; here the test fetches instead.
        tester.setUseFetchMore(false);
        // Reload, fetching to the end and clear all pass under the tester's checks.
        model.reload();
        while (model.canFetchMore({})) model.fetchMore({});
        model.clear();
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(modelWarnings, std::vector<std::string>{});
}

TEST_F(SearchPanelTest, selecting_a_hit_shows_its_item_in_the_tree) {
    ui::MainWindow window;
    open(window);
    type("garden bed 9");
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    // "garden bed 9" matches bed 9 and beds 90 to 99 in the folder, 11 in all. Return searches as
    // F3 does.
    ASSERT_EQ(panel->hitModel()->rowCount({}), 11);  // 9 and 90 to 99
    panel->hitList()->setCurrentIndex(panel->hitModel()->index(5, 0));
    ASSERT_NE(window.core().session().tree().selected(), nullptr);
    // Row 5 is bed 94: row 0 is bed 9, and rows 1 to 5 are beds 90 to 94.
    EXPECT_EQ(window.core().session().tree().selected()->data(), panel->hitModel()->ixAt(5));
    EXPECT_EQ(window.core().session().tree().selected()->text(), "garden bed 94");

    // The tree has an Esc of its own; while hits are shown, Esc closes them.
    window.treeView()->setFocus();
    QTest::keyClick(window.treeView(), Qt::Key_Escape);
    EXPECT_FALSE(window.core().session().search().resultsShown());
}

TEST_F(SearchPanelTest, the_link_button_searches_again_and_nothing_found_turns_the_box_pink) {
    ui::MainWindow window;
    open(window);
    type("garden bed 7");
    QTest::keyClick(box->lineEdit(), Qt::Key_F3);
    EXPECT_EQ(panel->foundLabel()->text(), "Found: 12 (12)");
    EXPECT_FALSE(window.contentListView()->isVisible());  // the hits take the list's place
    QTest::keySequence(&window, QKeySequence("Ctrl+Shift+L"));
    // After Ctrl+Shift+L, 11 of the 12 hits remain.
    EXPECT_EQ(panel->foundLabel()->text(), "Found: 11 (12)");
    box->setFocus();
    QTest::keyClick(box->lineEdit(), Qt::Key_F3);  // the button works as Esc
    EXPECT_FALSE(window.core().session().search().resultsShown());

    // The answerer closes the "No item found" box and records its text.
    test::BoxAnswerer answerer;
    type("no such words");
    QTest::keyClick(box->lineEdit(), Qt::Key_F3);
    EXPECT_EQ(answerer.texts, std::vector<std::string>{"[no such words]\n\nNo item found"});
    EXPECT_TRUE(box->styleSheet().contains("255, 192, 203"));
}

}  // namespace
}  // namespace quib

namespace quib {
namespace {

TEST_F(SearchPanelTest, text_dropped_on_the_search_box_is_searched_at_once) {
    ui::MainWindow window;
    open(window);
    QMimeData data;
    // Only the first line is used and %20 becomes a space, so the search finds the same 12 hits as
    // typing "garden bed 7".
    data.setText("garden%20bed 7\r\nignored second line");
    // searchDropped returns true when it took the dropped data.
    ASSERT_TRUE(panel->searchDropped(&data));
    EXPECT_EQ(box->lineEdit()->text(), "garden bed 7");
    EXPECT_EQ(panel->foundLabel()->text(), "Found: 12 (12)");
}

TEST_F(SearchPanelTest, a_dropped_web_address_may_lose_its_parameters_first) {
    ui::MainWindow window;
    open(window);
    std::vector<std::string> questions;
    QTimer answerer;
    answerer.setInterval(10);
    // Answers Yes to each question, which accepts cutting the parameter.
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            questions.push_back(box->text().toStdString());
            box->done(QMessageBox::Yes);
        }
    });
    answerer.start();
    QMimeData data;
    data.setText("http://www.example.org/page?id=3&utm=mail");
    ASSERT_TRUE(panel->searchDropped(&data));
    answerer.stop();
    // The question first; the search that follows finds nothing and says so.
    ASSERT_FALSE(questions.empty());
    // Only the first 30 characters of the first question are compared.
    EXPECT_EQ(questions[0].substr(0, 30), "Cut \"&\"-parameter => &utm=mail");
    // Yes cut "&utm=mail" and kept "?id=3". The box shows the rest of the address with a leading
    // "#".
    EXPECT_EQ(box->lineEdit()->text(), "#http://www.example.org/page?id=3");
}

}  // namespace
}  // namespace quib
