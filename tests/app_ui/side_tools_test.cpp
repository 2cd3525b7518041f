// The side text editor (the close question with each answer, Ctrl+D and Ctrl+S, the size
// limit, its placement) and the selection view in a running main window.
#include "app/ui/side_tools.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTreeView>

#include "app/ui/main_window.h"
#include "app/ui/selection_view.h"
#include "app/ui/side_text_editor.h"
#include "app/ui/tree_model.h"
#include "app_ui/window_fixture.h"
#include "session/store_session.h"
#include "settings/settings.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"
#include "tree/tree.h"
#include "util/date_stamp.h"
#include "util/file_helpers.h"
#include "util/file_writer.h"

namespace quib {
namespace {

// Reads a whole file and returns what was read. An unreadable file records a test failure without
// stopping the test.
std::string fileBytes(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(readWholeFile(path, bytes)) << path;
    return bytes;
}

// Fixture: writes a two-line note file and opens it in a side editor with no parent. The search
// hook records each text it receives.
class SideEditorTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(writeFileAtomically(path,
                                        "Gr\xFC\xDF"
                                        "e\r\n"));
        // Only the search hook is set.
        ui::SideTextEditor::Hooks hooks;
        hooks.search = [this](const QString& text) { searched << text; };
        editor = std::make_unique<ui::SideTextEditor>(testUi, std::move(hooks), nullptr);
        ASSERT_TRUE(editor->openFile(QString::fromStdString(path)));
    }
    // Inserting at the end marks the document modified, which is what makes the close question
    // appear.
    void typeAtEnd(const QString& text) {
        editor->textEdit()->moveCursor(QTextCursor::End);
        editor->textEdit()->insertPlainText(text);
    }

    test::TempDir dir;
    std::string path = dir.file("note.txt");
    test::TestUi testUi;
    QStringList searched;
    std::unique_ptr<ui::SideTextEditor> editor;
};

TEST_F(SideEditorTest, the_close_question_with_each_answer) {
    // For each answer to the save question: whether the editor may close, the file's bytes
    // afterwards, and whether the document is still modified.
    const struct {
        Answer answer;
        bool closes;
        std::string onDisk;
        bool stillModified;
    } cases[] = {
        {Answer::Yes, true,
         "Gr\xFC\xDF"
         "e\r\n\x80 mehr",
         false},
        {Answer::No, true,
         "Gr\xFC\xDF"
         "e\r\n",
         false},
        {Answer::Cancel, false,
         "Gr\xFC\xDF"
         "e\r\n",
         true},
    };
    for (const auto& c : cases) {
        // Each case rewrites and reopens the file, so a save in one case does not carry into the
        // next.
        ASSERT_TRUE(writeFileAtomically(path,
                                        "Gr\xFC\xDF"
                                        "e\r\n"));
        ASSERT_TRUE(editor->openFile(QString::fromStdString(path)));
        typeAtEnd("€ mehr");
        // Clearing before answerNext leaves only this case's question in the record.
        testUi.clear();
        testUi.answerNext(c.answer);
        EXPECT_EQ(editor->mayClose(), c.closes);
        // Each close attempt asks exactly one question.
        ASSERT_EQ(testUi.questions().size(), 1u);
        EXPECT_EQ(testUi.events().back().text, "Text speichern?");
        EXPECT_EQ(testUi.events().back().caption, "dare-Dirizi");
        EXPECT_EQ(fileBytes(path), c.onDisk);
        EXPECT_EQ(editor->isModified(), c.stillModified);
        // Clears the modified flag, so the closing check after the loop starts from an unchanged
        // document.
        editor->textEdit()->document()->setModified(false);
    }
    // Nothing changed: no question.
    testUi.clear();
    EXPECT_TRUE(editor->mayClose());
    EXPECT_TRUE(testUi.questions().empty());
}

TEST_F(SideEditorTest, ctrl_d_types_the_date_and_ctrl_s_searches_the_selection) {
    editor->show();
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    editor->textEdit()->setFocus();
    // Ctrl+D types the date stamp at the cursor, which sits at the start of the freshly opened
    // file.
    QTest::keyClick(editor->textEdit(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(editor->textEdit()->toPlainText().startsWith(
        QString::fromStdString(dateStamp(localNow()))));
    QTextCursor cursor = editor->textEdit()->textCursor();
    cursor.movePosition(QTextCursor::Start);
    // Selects from the start up to the next word, a part of the date stamp just typed.
    cursor.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
    editor->textEdit()->setTextCursor(cursor);
    const QString selected = cursor.selectedText();
    ASSERT_FALSE(selected.isEmpty());
    QTest::keyClick(editor->textEdit(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(searched, QStringList{selected});
    // Without a selection there is nothing to search: a beep.
    cursor.clearSelection();
    editor->textEdit()->setTextCursor(cursor);
    QTest::keyClick(editor->textEdit(), Qt::Key_S, Qt::ControlModifier);
    // Still one entry: the second Ctrl+S, made without a selection, did not call the hook.
    EXPECT_EQ(searched.size(), 1);
    // Leaves no unsaved edit in the editor when the fixture ends.
    editor->textEdit()->document()->setModified(false);
}

TEST_F(SideEditorTest, a_file_too_large_for_the_text_panel_is_refused) {
    const std::string large = dir.file("large.txt");
    // A file of exactly kTextPanelLimit bytes is already refused, so the limit itself is out of
    // range.
    ASSERT_TRUE(writeFileAtomically(large, std::string(kTextPanelLimit, 'x')));
    EXPECT_FALSE(editor->openFile(QString::fromStdString(large)));
    EXPECT_EQ(testUi.messages(), std::vector<std::string>{SideTextFile::tooLargeText(large)});
    // The refused file leaves the editor on its earlier file and text.
    EXPECT_EQ(editor->filePath().toStdString(), path);
    // The file's CR LF shows as a single line break in the editor.
    EXPECT_EQ(editor->textEdit()->toPlainText(), QString::fromUtf8("Grüße\n"));
}

TEST_F(SideEditorTest, it_is_placed_from_the_read_only_settings) {
    Settings settings;
    // Not maximized, so the stored geometry applies; only its size is compared.
    settings.eMaxSize = false;
    settings.eLeft = 30;
    settings.eTop = 40;
    settings.eWidth = 400;
    settings.eHeight = 300;
    editor->showPlaced(settings);
    EXPECT_FALSE(editor->isMaximized());
    EXPECT_EQ(editor->geometry().size(), QSize(400, 300));
}

// Fixture: root, then diary, whose children are a dated walk and "shopping". Shopping holds the
// dated gifts item, with "ribbon" beneath it. The store is opened in a window with a tree view.
class SelectionViewTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string store = test::homeStore(home, "views.quib", [this](Store& s) {
            const int root = test::addItemTo(s, 0, 91, "Root");
            diary = test::addItemTo(s, root, 5, "diary");
            test::addItemTo(s, diary, 5, ".26.0301 spring walk");
            const int shop = test::addItemTo(s, diary, 5, "shopping");
            gifts = test::addItemTo(s, shop, 5, ".25.1224 gifts");
            test::addItemTo(s, gifts, 5, "ribbon");
        });
        QModelIndex rootIndex;
        ASSERT_TRUE(test::openTreeWindow(store, window, tree, model, rootIndex));
        view = window->sideTools()->selectionView();
    }
    static QStringList texts(QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }

    test::TempDir home;
    std::unique_ptr<ui::MainWindow> window;
    QTreeView* tree = nullptr;
    ui::TreeModel* model = nullptr;
    ui::SelectionView* view = nullptr;
    int diary = 0, gifts = 0;
};

TEST_F(SelectionViewTest, made_hidden_it_lists_the_selected_sub_tree_at_depths_one_and_three) {
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isVisible());
    // Shows diary in the tree, making it the selection the view lists.
    ASSERT_TRUE(window->core().session().loader().ix_show(diary));
    const struct {
        int depth;
        QStringList dates, names;
    } cases[] = {
        {1, {".26.0301 spring walk"}, {"shopping", "spring walk"}},
        {3,
         {".26.0301 spring walk", ".25.1224 gifts"},
         {"gifts", "ribbon", "shopping", "spring walk"}},
    };
    // Depth 1 reaches diary's children: one date and two names. Depth 3 adds the gifts item to the
    // dates, and gifts and ribbon to the names. Names appear without their date prefix.
    view->showForSelection();
    EXPECT_TRUE(view->isVisible());
    for (const auto& c : cases) {
        // Setting the depth box refills the three lists with no further call.
        view->depthBox()->setValue(c.depth);
        EXPECT_EQ(texts(view->datesList()), c.dates) << c.depth;
        EXPECT_EQ(texts(view->namesList()), c.names) << c.depth;
        EXPECT_TRUE(texts(view->variantsList()).isEmpty());
    }
}

TEST_F(SelectionViewTest, a_double_click_selects_the_item_in_the_tree) {
    ASSERT_TRUE(window->core().session().loader().ix_show(diary));
    view->showForSelection();
    view->depthBox()->setValue(3);
    QListWidget* dates = view->datesList();
    ASSERT_EQ(dates->count(), 2);
    // Row 1 is the gifts item, the second date at depth 3.
    QListWidgetItem* entry = dates->item(1);
    // Emitting the signal stands for the double click.
    emit dates->itemDoubleClicked(entry);
    const TreeNode* selected = window->core().session().tree().selected();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->data(), gifts);
    // The tree view's current index follows the session's selection.
    EXPECT_EQ(model->nodeAt(tree->currentIndex()), selected);
}

TEST_F(SelectionViewTest, closing_the_program_saves_the_editors_text_on_yes) {
    test::TempDir files;
    const std::string path = files.file("open.txt");
    ASSERT_TRUE(writeFileAtomically(path, "one\n"));
    window->sideTools()->openInEditor(QString::fromStdString(path));
    ui::SideTextEditor* editor = window->sideTools()->editor();
    ASSERT_TRUE(editor->isVisible());
    editor->textEdit()->moveCursor(QTextCursor::End);
    editor->textEdit()->insertPlainText("two\n");
    test::BoxAnswerer answerer;  // Enter: the default button, Yes
    // close() succeeds because Yes saved the text, which lets the window close.
    EXPECT_TRUE(window->close());
    EXPECT_EQ(answerer.texts, std::vector<std::string>{"Text speichern?"});
    EXPECT_EQ(fileBytes(path), "one\ntwo\n");
}

}  // namespace
}  // namespace quib
