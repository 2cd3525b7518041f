// Executing items in the running window: a text file in the text panel, edited and saved on
// closing; a picture in the picture panel; a web item handed to the desktop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <functional>

#include "app/ui/file_viewer.h"
#include "app/ui/image_panel.h"
#include "app/ui/main_window.h"
#include "app/ui/search_panel.h"
#include "app/ui/tree_model.h"
#include "app_ui/window_fixture.h"
#include "model/type_ids.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"

namespace quib {
namespace {

// Stands for the desktop's handlers: the addresses the window hands over.
class DesktopHandler : public QObject {
    Q_OBJECT
public:
    // Registers this object for four schemes, so every address the window hands to the desktop
    // lands in opened and no real program starts.
    DesktopHandler() {
        for (const char* scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // The handlers are removed again, so no later test hands addresses to a destroyed object.
    ~DesktopHandler() override {
        for (const char* scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    // opened holds the addresses in the order they were handed over.
    QStringList opened;

public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

class ExecWindowTest : public testing::Test {
protected:
    // Items go under Root in the given order, so item(i) is the i-th entry of the vector. The
    // window must be active for the key clicks to reach it.
    void start(const std::vector<std::pair<int, std::string>>& items) {
        storePath = test::homeStore(home, "exec.quib", [&](Store& store) {
            const int root = test::addItemTo(store, 0, 91, "Root");
            for (const auto& [type, text] : items) test::addItemTo(store, root, type, text);
        });
        ASSERT_TRUE(window->start(storePath));
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // Reads the node from the session's tree, not from the Qt model, so checks run against the
    // stored data.
    TreeNode* item(int i) { return window->core().session().tree().top(0)->child(i); }
    // The node is made current and the tree focused first, so Ctrl+Return reaches the tree and
    // acts on this node.
    void ctrlEnterOn(TreeNode* node) {
        window->treeView()->setCurrentIndex(window->treeModel()->indexOf(node));
        window->treeView()->setFocus();
        QTest::keyClick(window->treeView(), Qt::Key_Return, Qt::ControlModifier);
    }
    ui::FileViewer* viewer() { return window->fileViewer(); }

    test::TempDir home, files;
    std::string storePath;
    // A fresh window is created for each test, but it only has a store once start has run. item
    // and viewer depend on that.
    std::unique_ptr<ui::MainWindow> window = std::make_unique<ui::MainWindow>();
};

TEST_F(ExecWindowTest, ctrl_enter_shows_a_text_f2_edits_and_closing_saves) {
    const std::string path = files.file("notes.txt");
    // The file uses CRLF line ends and single-byte characters. The panel shows them decoded, with
    // LF line ends.
    test::writeFile(path,
                    "first line\r\nGr\xFC\xDF"
                    "e\r\n");
    start({{txNote, "other"}, {txFile, path}});
    test::BoxAnswerer boxes;
    ctrlEnterOn(item(1));
    ASSERT_TRUE(viewer()->isVisible());
    QPlainTextEdit* text = viewer()->textEdit();
    EXPECT_EQ(text->toPlainText(), QString::fromUtf8("first line\nGr\xC3\xBC\xC3\x9F"
                                                     "e\n"));
    // Executing a file opens it read-only and gives the text focus.
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_TRUE(text->hasFocus());

    // F2 on the text makes it editable.
    QTest::keyClick(text, Qt::Key_F2);
    ASSERT_FALSE(text->isReadOnly());
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, "added");
    // Closing with an unsaved edit asks a question that the answerer confirms. The saved file
    // keeps the original bytes and CRLF, with the new text added without a line end.
    window->close();
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{"Save changes to the text-file?"}));
    EXPECT_EQ(test::readFile(path),
              "first line\r\nGr\xFC\xDF"
              "e\r\nadded");
}

TEST_F(ExecWindowTest, typing_into_the_read_only_text_goes_to_the_search_box) {
    const std::string path = files.file("read.txt");
    test::writeFile(path, "text");
    start({{txFile, path}});
    ctrlEnterOn(item(0));
    // On read-only text a letter does not change the document. It is passed to the search box
    // instead.
    QTest::keyClick(viewer()->textEdit(), Qt::Key_A);
    EXPECT_EQ(viewer()->textEdit()->toPlainText(), "text");
    QComboBox* box = window->searchPanel()->searchBox();
    EXPECT_EQ(box->currentText(), "a");
    // Focus may sit on a child of the combo box, such as its line edit, rather than on the box
    // itself.
    EXPECT_TRUE(box->hasFocus() || box->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(ExecWindowTest, a_picture_is_shown_in_the_picture_panel) {
    const std::string path = files.file("dot.png");
    // The 7x5 size is checked again on the shown pixmap.
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(path)));
    start({{txFile, path}});
    ctrlEnterOn(item(0));
    ASSERT_TRUE(viewer()->isVisible());
    // A picture makes the panel show a widget other than the text edit.
    EXPECT_EQ(viewer()->currentWidget() != viewer()->textEdit(), true);
    EXPECT_EQ(viewer()->pictureLabel()->pixmap().size(), QSize(7, 5));
}

TEST_F(ExecWindowTest, the_panel_closes_by_its_button_by_esc_and_when_the_selection_leaves) {
    const std::string path = files.file("read.txt");
    test::writeFile(path, "text");
    const std::string picture = files.file("dot.png");
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(picture)));
    start({{txFile, path}, {txNote, "other"}, {txFile, picture}});
    // Each way executes an item, closes the panel one way, and checks it is hidden. All ways reuse
    // one window, starting from the closed panel the previous way left.
    const struct {
        const char* how;
        int shown;  // the item executed
        std::function<void()> close;
    } ways[] = {
        {"button", 0, [this] { QTest::mouseClick(viewer()->closeButton(), Qt::LeftButton); }},
        {"esc on the text", 0, [this] { QTest::keyClick(viewer()->textEdit(), Qt::Key_Escape); }},
        {"esc on the picture", 2,
         [this] {
             // Clicking the picture area first moves focus onto it, so the Escape reaches the
             // picture's widget and not the tree.
             QWidget* area = viewer()->currentWidget();
             QTest::mouseClick(area, Qt::LeftButton);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
         }},
        {"selection leaves the text", 0,
         [this] { window->treeView()->setCurrentIndex(window->treeModel()->indexOf(item(1))); }},
        {"selection leaves the picture", 2,
         [this] { window->treeView()->setCurrentIndex(window->treeModel()->indexOf(item(1))); }},
    };
    for (const auto& way : ways) {
        ctrlEnterOn(item(way.shown));
        ASSERT_TRUE(viewer()->isVisible()) << way.how;
        EXPECT_TRUE(viewer()->closeButton()->isVisible()) << way.how;
        way.close();
        EXPECT_FALSE(viewer()->isVisible()) << way.how;
    }
    // Back on the item it shows, the panel stays.
    ctrlEnterOn(item(0));
    // Leaving the item closes the panel, as in the cases above.
    window->treeView()->setCurrentIndex(window->treeModel()->indexOf(item(1)));
    ctrlEnterOn(item(0));
    // Making the shown item current again does not close the panel, because the selection did not
    // leave it.
    window->treeView()->setCurrentIndex(window->treeModel()->indexOf(item(0)));
    EXPECT_TRUE(viewer()->isVisible());
}

// The panel's menu converts and inserts HTML in edit mode, each as one undo step.
TEST_F(ExecWindowTest, the_panel_menu_converts_and_inserts_html_in_edit_mode) {
    const std::string path = files.file("page.txt");
    // Per the comment, the bytes are UTF-8 that was read twice. The Latin1 decode entry turns them
    // back into the text expected below.
    test::writeFile(path,
                    "Gr\xC3\x83\xC2\xBC\xC3\x83\xC5\xB8"
                    "e word");  // UTF-8 read twice
    start({{txFile, path}});
    ctrlEnterOn(item(0));
    ui::TextPanelEdit* text = viewer()->textEdit();
    auto trigger = [&](const QString& menuTitle, const QString& caption) {
        // buildMenu returns a new menu that the unique_ptr then owns. The lambda finds the submenu
        // by title and the entry by caption, and reports whether that entry was enabled.
        std::unique_ptr<QMenu> menu(text->buildMenu());
        for (QAction* sub : menu->actions())
            if (sub->menu() && sub->text() == menuTitle)
                for (QAction* a : sub->menu()->actions())
                    if (a->text() == caption) {
                        const bool enabled = a->isEnabled();
                        if (enabled) a->trigger();
                        return enabled;
                    }
        ADD_FAILURE() << caption.toStdString() << " not in the menu";
        return false;
    };
    // While the text is read-only the insert entry is disabled, so nothing is triggered.
    EXPECT_FALSE(trigger("Insert HTML", "Bullet"));  // read-only: nothing to change
    QTest::keyClick(text, Qt::Key_F2);
    ASSERT_FALSE(text->isReadOnly());
    EXPECT_TRUE(trigger("Convert", "Decode UTF-8  (Latin1)"));
    EXPECT_EQ(text->toPlainText(), QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                                                     "e word"));
    QTextCursor cursor = text->textCursor();
    cursor.setPosition(6);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    text->setTextCursor(cursor);
    EXPECT_TRUE(trigger("Insert HTML", "Bold  (pair or selection)"));
    EXPECT_EQ(text->toPlainText(), QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                                                     "e <b>word</b>"));
    // One undo brings back the text from before the bold insert, so the tags and the word went in
    // as one step.
    text->undo();
    EXPECT_EQ(text->toPlainText(), QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                                                     "e word"));
}

TEST_F(ExecWindowTest, a_web_item_goes_to_the_desktop_as_https_after_yes) {
    // The address has no scheme. After Yes to the TLS question it is opened with https.
    start({{txInternet, "example.org/page?q=1"}});
    DesktopHandler desktop;
    test::BoxAnswerer boxes;  // Enter on the TLS question: Yes
    ctrlEnterOn(item(0));
    EXPECT_EQ(desktop.opened, QStringList{"https://example.org/page?q=1"});
    ASSERT_EQ(boxes.texts.size(), 1u);
}

// Without a browser (no handler stands in for the desktop here) the user is told, for a web
// item and for a document, instead of nothing happening.
TEST_F(ExecWindowTest, an_opening_the_desktop_cannot_do_says_what_and_why) {
    const std::string document = files.file("paper.pdf");
    test::writeFile(document, "%PDF");
    // No DesktopHandler exists in this test, so the desktop's own handling is used and fails to
    // open either item.
    start({{txInternet, "127.0.0.1/page"}, {txFile, document}});
    const struct {
        int row;
        std::string shown;  // the last box's text
    } cases[] = {
        {0,
         "Could not open http://127.0.0.1/page\r\rThe desktop found no web browser to hand "
         "it to. Set a default one, and make sure xdg-utils is installed."},
        {1, "Could not open " + document +
                "\r\rThe desktop found no program for this kind of file. Set a default program "
                "for it, and make sure xdg-utils is installed."},
    };
    for (const auto& c : cases) {
        test::BoxAnswerer boxes;  // the TLS question, then the message
        ctrlEnterOn(item(c.row));
        ASSERT_FALSE(boxes.texts.empty()) << c.row;
        QString shown = QString::fromStdString(boxes.texts.back());
        // Every \n is turned into \r so that the expected texts, which use \r\r for a blank line,
        // compare either way.
        EXPECT_EQ(shown.replace('\n', '\r').toStdString(), c.shown) << c.row;
    }
}

TEST_F(ExecWindowTest, a_click_on_an_address_in_the_text_opens_it) {
    const std::string path = files.file("links.txt");
    test::writeFile(path, "see www.example.org/x, or write to mailto:a@b.example\n");
    start({{txFile, path}});
    ctrlEnterOn(item(0));
    DesktopHandler desktop;
    test::BoxAnswerer boxes;  // Enter on the TLS question: Yes
    QPlainTextEdit* text = viewer()->textEdit();
    // Places a cursor two characters into the word and clicks at the centre of its rectangle,
    // inside the word.
    auto clickAt = [text](const QString& word) {
        QTextCursor cursor(text->document());
        // indexOf returns a wider integer type; setPosition takes an int.
        cursor.setPosition(static_cast<int>(text->toPlainText().indexOf(word)) + 2);
        QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, text->cursorRect(cursor).center());
    };
    clickAt("www.example");
    clickAt("mailto:");
    clickAt("write");  // no address there
    EXPECT_EQ(desktop.opened, (QStringList{"https://www.example.org/x", "mailto:a@b.example"}));
}

TEST_F(ExecWindowTest, ctrl_enter_on_a_list_row_that_execution_leaves_jumps_to_it_in_the_tree) {
    start({{txNote, "plain note"}, {txNote, "second"}});
    // The content list shows Root's children, so list row 1 is item(1).
    window->core().session().contentList().showListView(window->core().session().tree().top(0),
                                                        false);
    QTreeView* list = window->contentListView();
    list->setCurrentIndex(list->model()->index(1, 0));
    list->setFocus();
    // Executing a note leaves the list, and the tree selection moves to that note.
    QTest::keyClick(list, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(window->core().session().tree().selected(), item(1));
}

TEST_F(ExecWindowTest, shift_ctrl_enter_on_a_file_item_offers_its_folder) {
    const std::string path = files.file("sub/paper.odt");
    test::writeFile(path, "odt");
    start({{txFile, path}});
    DesktopHandler desktop;
    test::BoxAnswerer boxes;  // "open in file explorer?": Yes
    window->treeView()->setCurrentIndex(window->treeModel()->indexOf(item(0)));
    window->treeView()->setFocus();
    // Ctrl+Shift+Return on a file asks about the file explorer. After Yes, the folder that holds
    // the file goes out as a file URL.
    QTest::keyClick(window->treeView(), Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{"open in file explorer?"}));
    EXPECT_EQ(
        desktop.opened,
        QStringList{QUrl::fromLocalFile(QString::fromStdString(files.file("sub"))).toString()});
}

}  // namespace
}  // namespace quib

#include "exec_window_test.moc"
