// The tree page in the running window: Ctrl+5 on a sub-tree writes the page with its
// pictures beside it and hands it to the desktop to open; the same target is confirmed once.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QTest>
#include <QTreeView>
#include <QUrl>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/page_export_commands.h"
#include "app/page_option_commands.h"
#include "app/subsystems.h"
#include "app/ui/main_window.h"
#include "app/ui/tree_model.h"
#include "app_ui/window_fixture.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"
#include "util/file_helpers.h"

namespace quib {
namespace {

// Stands for the desktop's file handler: the pages the window hands over.
class OpenedFiles : public QObject {
    Q_OBJECT
public:
    // Registers this object for the "file" scheme, so pages the window opens through
    // QDesktopServices arrive in open() instead of on the desktop; the destructor removes the
    // handler.
    OpenedFiles() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler("file"); }
    QStringList opened;

public slots:
    void open(const QUrl& url) { opened << url.toLocalFile(); }
};

// The save dialog answered with a fixed path; counts how often it was shown.
class FixedSavePath : public PageExportDialogs {
public:
    std::string path;
    std::string shownName;
    int shown = 0;
    bool takePreset = false;  // answer with the folder and name the command offered
    std::vector<std::string> first;  // answers before `path`, in order
    // Ignores its first three arguments; answers from `first` one by one, then with the offered
    // folder/name when `takePreset` is set, else with `path`, where an empty `path` cancels the
    // dialog.
    std::string choosePagePath(const std::string&, const std::string&, const std::string&,
                               const std::string& folder, const std::string& name) override {
        ++shown;
        shownName = name;
        if (!first.empty()) {
            std::string answer = first.front();
            first.erase(first.begin());
            return answer;
        }
        return takePreset ? folder + "/" + name : path;
    }
};

class PageExportWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Root's rows are My Page (parent > child, plus one item), Other (a file item for
        // site/other.html, then "other row") and a list item whose child refers to "Other";
        // ctrl5's row picks among these three.
        storePath = test::homeStore(home, "page.quib", [this](Store& store) {
            const int root = test::addItemTo(store, 0, 91, "Root");
            pageIx = test::addItemTo(store, root, 5, "My Page");
            const int parent = test::addItemTo(store, pageIx, 5, "parent");
            test::addItemTo(store, parent, 5, "child");
            test::addItemTo(store, pageIx, 85, "example.org");
            otherIx = test::addItemTo(store, root, 5, "Other");
            test::addItemTo(store, otherIx, 83, home.file("site/other.html"));
            test::addItemTo(store, otherIx, 5, "other row");
            const int list = test::addItemTo(store, root, 112, "t2hlist=\"pages\"");
            test::addItemTo(store, list, -5, "Other");
        });
        ASSERT_TRUE(window.start(storePath));
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // The site folder must exist before the dialog answers with paths inside it.
        std::filesystem::create_directories(home.file("site"));
        dialog.path = home.file("site/page.html");
        // The export subsystem asks this fixture's dialog for paths; TearDown clears the pointer
        // so nothing refers to the dialog once the test ends.
        window.core().subsystems().pageExport().setDialogs(&dialog);
    }
    void TearDown() override { window.core().subsystems().pageExport().setDialogs(nullptr); }
    void ctrl5(int row = 0) {
        // The main window is activated again first because a page handed to the desktop, or a box,
        // may have taken activation away.
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        TreeNode* page = window.core().session().tree().top(0)->child(row);
        window.treeView()->setCurrentIndex(window.treeModel()->indexOf(page));
        window.treeView()->setFocus();
        QTest::keyClick(window.treeView(), Qt::Key_5, Qt::ControlModifier);
    }

    test::TempDir home;
    std::string storePath;
    int pageIx = 0;
    int otherIx = 0;
    FixedSavePath dialog;
    ui::MainWindow window;
};

TEST_F(PageExportWindow, ctrl5_writes_the_page_with_its_pictures_and_opens_it) {
    OpenedFiles desktop;
    test::BoxAnswerer boxes;
    window.core().subsystems().pageOptions().options().set(kOptFlat, false);
    ctrl5();
    EXPECT_EQ(dialog.shown, 1);
    // The offered name is the item text "My Page" with the space turned into an underscore and
    // ".html" added.
    EXPECT_EQ(dialog.shownName, "My_Page.html");
    const std::string html = test::readFile(dialog.path);
    EXPECT_NE(html.find("<title>My Page</title>"), std::string::npos);
    // The page's lines end in CRLF: the child row follows "\r\n" inside its table cell.
    EXPECT_NE(html.find("\r\nchild</td></tr>"), std::string::npos);
    // Each picture the page uses is written beside it in site/ and must be non-empty.
    for (const char* picture : {"_bplus.png", "_bminus.png", "_node00.png", "_node0.png",
                                "_line.png", "_icx5.png", "_icx85.png"})
        EXPECT_GT(fileSizeOf(home.file(std::string("site/") + picture)), 0) << picture;
    EXPECT_EQ(desktop.opened, QStringList{QString::fromStdString(dialog.path)});
    // BoxAnswerer records every box text; a first write to a new path asks "Create new file?"
    // once.
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Create new file?"});

    // The same target again: no question this time, the page is made anew.
    boxes.texts.clear();
    // The second run shows the dialog again but asks no question, and the page is handed to the
    // desktop a second time.
    ctrl5();
    EXPECT_EQ(dialog.shown, 2);
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(desktop.opened.size(), 2);
}

TEST_F(PageExportWindow, cancelled_dialog_writes_nothing) {
    OpenedFiles desktop;
    test::BoxAnswerer boxes;
    // An empty answer cancels: no file, no box and nothing opened.
    dialog.path.clear();
    ctrl5();
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_FALSE(fileExists(home.file("site/page.html")));
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(PageExportWindow, the_desktop_is_refused_and_the_dialog_shown_again) {
    OpenedFiles desktop;
    test::BoxAnswerer boxes;
    const std::string folder = home.file("Desktop");
    std::filesystem::create_directories(folder);
    ::setenv("XDG_DESKTOP_DIR", folder.c_str(), 1);
    dialog.first = {folder + "/page.html"};
    ctrl5();
    ::unsetenv("XDG_DESKTOP_DIR");
    // The answer in the desktop is refused with a box and the dialog shown again; the second
    // answer, `path`, is written.
    EXPECT_EQ(dialog.shown, 2);
    EXPECT_FALSE(fileExists(folder + "/page.html"));
    EXPECT_TRUE(fileExists(dialog.path));
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{
                               "Save several files to desktop are unfavorable!\n\nCreate new "
                               "desktop directory by save dialog!",
                               "Create new file?"}));
}

TEST_F(PageExportWindow, an_existing_page_is_kept_when_overwriting_is_declined) {
    OpenedFiles desktop;
    test::BoxAnswerer boxes;
    // The target exists before the run, so the question becomes "Overwrite file?" instead of
    // "Create new file?".
    test::writeFile(dialog.path, "my own page");
    ctrl5();
    // "Overwrite file?" defaults to No: the run ends and the page stays.
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Overwrite file?"});
    EXPECT_EQ(test::readFile(dialog.path), "my own page");
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(PageExportWindow, another_item_asks_to_reuse_the_previous_one) {
    OpenedFiles desktop;
    test::BoxAnswerer boxes;
    ctrl5();
    ASSERT_TRUE(fileExists(dialog.path));
    boxes.texts.clear();
    // The page file of "Other" is its first child; the default answer exports the selection.
    dialog.takePreset = true;
    // Row 1 is "Other"; since the previous export used My Page, a box asks first whether to reuse
    // it.
    ctrl5(1);
    EXPECT_EQ(boxes.texts,
              (std::vector<std::string>{"Selected source item changed.\n\nReuse previous item?",
                                        "file not exist = " + home.file("site/other.html"),
                                        "Create new file?"}));
    EXPECT_NE(test::readFile(home.file("site/other.html")).find("other row"), std::string::npos);
}

TEST_F(PageExportWindow, a_page_list_makes_every_listed_page) {
    OpenedFiles desktop;
    test::BoxAnswerer boxes;
    dialog.takePreset = true;
    // Row 2 is the list item: one dialog makes the page for each listed item, here only "Other",
    // and only that page is opened.
    ctrl5(2);
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_NE(test::readFile(home.file("site/other.html")).find("<title>Other</title>"),
              std::string::npos);
    EXPECT_EQ(desktop.opened, QStringList{QString::fromStdString(home.file("site/other.html"))});
}

}  // namespace
}  // namespace quib

#include "page_export_test.moc"
