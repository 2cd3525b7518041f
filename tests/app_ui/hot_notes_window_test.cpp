// The notes side window with a real QPlainTextEdit offscreen: caption, limit, keys, find,
// drops, and the notes kept across a restart of the window.
#include "app/ui/hot_notes_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QTest>
#include <functional>

#include "app/ui/hot_notes_opener.h"
#include "app/ui/main_window.h"
#include "app/ui/notes_edit.h"
#include "app_ui/window_fixture.h"
#include "platform/headless_platform.h"
#include "platform/headless_ui.h"
#include "store/store.h"
#include "store/store_fixture.h"

namespace quib {
namespace {

// The window alone, on a store that is not open, with a settable clock.
class NotesWindowTest : public testing::Test {
protected:
    // The initializers run in declaration order, so ui, store, notes and clock exist before
    // window, which is declared last. The window's callbacks only record into searched, beeps and
    // messages; activated stays null. The "diary" in the captions comes from this path.
    NotesWindowTest()
        : store(ui),
          notes(store),
          window(notes, clock, "/home/u/diary.quib",
                 {.search = [this](const QString& t) { searched << t; },
                  .activated = nullptr,
                  .beep = [this] { ++beeps; },
                  .message = [this](const std::string& m) { messages.push_back(m); }}) {}
    ui::NotesEdit* edit() { return window.edit(); }
    // The helper takes an int so callers can pass plain key codes; Qt::Key converts it back.
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(edit(), Qt::Key(k), m);
    }
    // from becomes the anchor and to the cursor position; equal values leave an empty selection at
    // that point.
    void select(int from, int to) {
        QTextCursor c = edit()->textCursor();
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        edit()->setTextCursor(c);
    }

    HeadlessUi ui;
    Store store;
    HotNotes notes;
    SettableClock clock;
    QStringList searched;
    int beeps = 0;
    std::vector<std::string> messages;
    ui::HotNotesWindow window;
};

TEST_F(NotesWindowTest, caption_counts_the_free_bytes_as_the_user_types) {
    // An empty text leaves the whole 29000 bytes free. "ab" plus Return counts a, b, CR and LF, so
    // 29000 - 4 gives 28996.
    EXPECT_EQ(window.windowTitle(), "hotNotes (diary) - 29000 Byte free");
    QTest::keyClicks(edit(), "ab");
    key(Qt::Key_Return);
    EXPECT_EQ(window.windowTitle(), "hotNotes (diary) - 28996 Byte free");  // a break is CR LF
    EXPECT_TRUE(window.notesModified());
    EXPECT_EQ(window.notesText(), "ab\r\n");
}

// The count follows each change rather than reading the whole text: after every kind of edit
// it must still equal a count of the whole text.
TEST_F(NotesWindowTest, the_byte_count_follows_every_kind_of_edit) {
    // Each step changes the text in its own way. usedBytes is kept up to date incrementally, and
    // it is checked against bytesOf of the whole plain text after every step.
    struct Step {
        const char* what;
        std::function<void()> edit;
    };
    const Step steps[] = {
        {"load", [&] { window.replaceNotes("one\r\ntwo\r\nthree"); }},
        {"type at the end",
         [&] {
             edit()->moveCursor(QTextCursor::End);
             QTest::keyClicks(edit(), "xyz");
         }},
        {"break", [&] { key(Qt::Key_Return); }},
        {"paste lines", [&] { edit()->insertChecked("a\nbb\n\xE2\x82\xAC sign"); }},
        {"outside the code page",
         [&] { edit()->insertChecked(QString::fromUtf8("\u2713 \U0001F600")); }},
        {"delete across lines",
         [&] {
             // Positions 2 to 12 span line breaks, so one Delete removes text from more than one
             // line.
             select(2, 12);
             key(Qt::Key_Delete);
         }},
        {"join at a line start",
         [&] {
             // An empty selection at position 4, so Backspace deletes the break before it.
             select(4, 4);
             key(Qt::Key_Backspace);
         }},
        {"undo", [&] { edit()->undo(); }},
        {"undo again", [&] { edit()->undo(); }},
        {"redo", [&] { edit()->redo(); }},
        {"select all and type",
         [&] {
             edit()->selectAll();
             QTest::keyClicks(edit(), "q");
         }},
        {"clear", [&] { window.replaceNotes(""); }},
    };
    // All steps share one text, so each starts from what the previous one left.
    for (const Step& s : steps) {
        s.edit();
        const int whole = ui::NotesEdit::bytesOf(edit()->toPlainText());
        EXPECT_EQ(edit()->usedBytes(), whole) << s.what;
        EXPECT_EQ(window.windowTitle(),
                  QString("hotNotes (diary) - %1 Byte free").arg(29000 - whole))
            << s.what;
    }
}

TEST_F(NotesWindowTest, typing_past_the_limit_is_refused_and_an_over_long_text_kept_whole) {
    // The text is exactly at the limit. One more key is refused with a single beep and no byte
    // added.
    window.replaceNotes(std::string(29000, 'x'));
    key(Qt::Key_Y);
    EXPECT_EQ(window.notesText().size(), 29000u);
    EXPECT_EQ(beeps, 1);
    // A text over the limit is loaded whole, and the caption shows a negative count: 29000 - 29500
    // = -500.
    window.replaceNotes(std::string(29500, 'x'));
    EXPECT_EQ(window.windowTitle(), "hotNotes (diary) - -500 Byte free");
    EXPECT_EQ(window.notesText().size(), 29500u);
    edit()->moveCursor(QTextCursor::End);
    // Deleting still works over the limit, taking 29500 to 29499 and marking the notes modified.
    key(Qt::Key_Backspace);
    EXPECT_EQ(window.notesText().size(), 29499u);
    EXPECT_TRUE(window.notesModified());
}

TEST_F(NotesWindowTest, ctrl_d_inserts_the_dotted_date_over_the_selection_undoably) {
    // Ctrl+D writes the date taken from the settable clock. The expected string is the window's
    // text for this clock value.
    clock.set({2007, 10, 6, 12, 0, 0});
    window.replaceNotes("on DATE");
    // Positions 3 to 7 select "DATE".
    select(3, 7);
    key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(window.notesText(), "on .07.1006");
    // A single undo restores "on DATE", so the replacement is one undo step.
    edit()->undo();
    EXPECT_EQ(window.notesText(), "on DATE");
}

TEST_F(NotesWindowTest, find_hands_the_trimmed_selection_to_the_search) {
    // Each case selects a range in "the   sky   is" and presses Ctrl+F. Text with letters is
    // trimmed and handed to the search callback. An empty or blank-only selection gives one
    // message and one beep instead.
    struct Case {
        int from, to;
        QStringList searched;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {4, 11, {"sky"}, {}},  // "  sky  "
        {5, 5, {}, {"Search: No Selection !"}},
        {3, 6, {}, {"Search: No Selection !"}},  // blanks only
    };
    for (const Case& c : cases) {
        // The text and all recorders are reset each round, so counts from one case do not carry
        // into the next.
        window.replaceNotes("the   sky   is");
        searched.clear();
        messages.clear();
        beeps = 0;
        select(c.from, c.to);
        key(Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(searched, c.searched) << c.from;
        EXPECT_EQ(messages, c.messages) << c.from;
        EXPECT_EQ(beeps, static_cast<int>(c.messages.size())) << c.from;
    }
}

TEST_F(NotesWindowTest, ctrl_v_pastes_plain_text_repaired_and_ctrl_u_copies_the_selection) {
    // The clipboard takes ownership of the mime data. Both HTML and text are offered, and the
    // paste uses only the plain text, with its curly quotes turned into straight ones.
    auto* mime = new QMimeData;
    mime->setHtml("<b>bold</b>");
    mime->setText(QString::fromUtf8("\u201cquoted\u201d"));
    QApplication::clipboard()->setMimeData(mime);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window.notesText(), "\"quoted\"");
    // Positions 1 to 7 hold the word between the quotes, which Ctrl+U puts on the clipboard.
    select(1, 7);
    key(Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "quoted");
}

TEST_F(NotesWindowTest, own_drop_inside_does_nothing_and_further_on_moves_in_one_undo_step) {
    // dropText's last argument marks a drop from this edit. At 6 the point falls inside the
    // selection 4..8, so it returns false and nothing changes. At 13, the end, the selected text
    // moves there.
    window.replaceNotes("one two three");
    select(4, 8);  // "two "
    EXPECT_FALSE(edit()->dropText(6, "two ", true));
    EXPECT_EQ(window.notesText(), "one two three");
    EXPECT_TRUE(edit()->dropText(13, "two ", true));
    EXPECT_EQ(window.notesText(), "one threetwo ");
    // One undo restores the text before the move, so the move is a single undo step.
    edit()->undo();
    EXPECT_EQ(window.notesText(), "one two three");
}

TEST_F(NotesWindowTest, a_foreign_drop_inserts_at_the_point_and_past_the_limit_is_refused) {
    window.replaceNotes("ab");
    // The window must be exposed so cursorRect has real geometry for the drop point.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QMimeData data;
    data.setText("XY");
    // 200 pixels right of the cursor at the end of "ab" is past the text, so the drop lands at the
    // end.
    const QPoint end = edit()->cursorRect(edit()->textCursor()).center() + QPoint(200, 0);
    QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit()->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit()->viewport(), &drop);
    EXPECT_EQ(window.notesText(), "abXY");
    // 28999 bytes plus "XY" would be 29001, so the drop is refused with one beep and one message.
    window.replaceNotes(std::string(28999, 'x'));
    EXPECT_FALSE(edit()->dropText(0, "XY", false));
    EXPECT_EQ(window.notesText().size(), 28999u);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(NotesWindowTest, esc_hides_and_keeps_the_text) {
    window.show();
    window.replaceNotes("kept");
    key(Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.notesText(), "kept");
}

// In the main window: Ctrl+H, find into the search box, the notes after a restart.
TEST(NotesInMainWindow, ctrl_h_opens_find_searches_and_a_restart_keeps_the_notes) {
    test::TempDir home;
    const std::string path = test::homeStore(
        home, "diary.quib", [](Store& store) { test::addItemTo(store, 0, 91, "Root"); });
    {
        ui::MainWindow window;
        ASSERT_TRUE(window.start(path));
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // The window was made active first, so Ctrl+H reaches it.
        QTest::keyClick(&window, Qt::Key_H, Qt::ControlModifier);
        ui::HotNotesWindow* notes = window.hotNotes()->window();
        ASSERT_NE(notes, nullptr);
        EXPECT_TRUE(notes->isVisible());
        EXPECT_TRUE(notes->windowTitle().startsWith("hotNotes (diary) - "));
        // The notes are emptied first so that the text read back after the restart is exactly what
        // was typed.
        notes->replaceNotes("");
        QTest::keyClicks(notes->edit(), "blue sky");
        QTextCursor c = notes->edit()->textCursor();
        // Positions 5 to 8 of "blue sky" select "sky", which find puts into the main window's
        // search box.
        c.setPosition(5);
        c.setPosition(8, QTextCursor::KeepAnchor);
        notes->edit()->setTextCursor(c);
        notes->find();
        EXPECT_EQ(window.findChild<QComboBox*>()->currentText(), "sky");
    }
    ui::MainWindow again;
    ASSERT_TRUE(again.start(path));
    // The second window opens the notes without a key press; window() gives the notes window once
    // open() has run.
    again.hotNotes()->open();
    EXPECT_EQ(again.hotNotes()->window()->notesText(), "blue sky");
}

// The window made for one store shows the name of the next one opened.
TEST(NotesInMainWindow, the_caption_names_the_store_opened_later) {
    test::TempDir home;
    const std::string path = test::homeStore(
        home, "diary.quib", [](Store& store) { test::addItemTo(store, 0, 91, "Root"); });
    const std::string other = test::homeStore(
        home, "recipes.quib", [](Store& store) { test::addItemTo(store, 0, 91, "Other root"); });
    ui::MainWindow window;
    ASSERT_TRUE(window.start(path));
    window.hotNotes()->open();
    ui::HotNotesWindow* notes = window.hotNotes()->window();
    ASSERT_NE(notes, nullptr);
    EXPECT_TRUE(notes->windowTitle().startsWith("hotNotes (diary) - "));
    // The notes window is not rebuilt: the same window's caption switches from diary to recipes
    // when the other store opens.
    ASSERT_TRUE(window.core().openStore(other));
    EXPECT_TRUE(notes->windowTitle().startsWith("hotNotes (recipes) - "))
        << notes->windowTitle().toStdString();
}

}  // namespace
}  // namespace quib
