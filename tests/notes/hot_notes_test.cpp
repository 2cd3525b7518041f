// The notes follow the store: row 9 into the window on open, back on close and on every save
// (so autosave keeps them too), the text export and import, an over-long text kept whole.
#include "notes/hot_notes.h"

#include <gtest/gtest.h>

#include "app/command_tags.h"
#include "editing/editing_fixture.h"
#include "exchange/hot_notes_file.h"
#include "exchange/tree_text_format.h"
#include "notes/stored_notes.h"
#include "store/store.h"
#include "util/file_helpers.h"

namespace quib::test {
namespace {

// The window's side as HotNotes sees it: a text with its modified flag and bounds.
struct TextWindow : NotesWindow {
    // The overrides are the only way HotNotes sees the window, so each member below stands for one
    // thing the notes code reads or sets.
    std::string notesText() const override { return text; }
    bool notesModified() const override { return modified; }
    void setNotesModified(bool on) override { modified = on; }
    // Loading text from the store clears the modified flag, so the loaded text counts as unchanged
    // and is not written back on close, as the test at 86 expects.
    void replaceNotes(const std::string& t) override {
        text = t;
        modified = false;
    }
    notes::Placement notesBounds() const override { return bounds; }
    void showStore(const std::string& path) override { storePath = path; }
    // Stands for the user typing: it appends and sets the modified flag, which is what makes
    // closing or saving write the text into row 9.
    void type(const std::string& t) {
        text += t;
        modified = true;
    }
    std::string text;
    bool modified = false;
    std::string storePath;
    // The test at 61 expects these bounds in store rows 11 to 14 after a close, in the order left,
    // top, width, height.
    notes::Placement bounds{40, 30, 600, 400};
};

class HotNotesTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        open({"Root", "\t. A"});
    }
    // Detaches before the base teardown runs, so the window is no longer attached while the base
    // fixture deals with the store.
    void TearDown() override {
        notes().detach();
        EditingTest::TearDown();
    }
    HotNotes& notes() { return session().notes(); }
    // A failed read gives "<unreadable>" instead of an empty string, so a comparison against
    // expected notes fails visibly.
    std::string row9() { return storedNotes(store()).value_or("<unreadable>"); }
    // Returns the integer column of quIbTab row lfx; the tests use it for rows 11 to 14, where the
    // bounds are stored.
    int row(int lfx) {
        int value = 0;
        std::string name;
        store().quIbTab_read(lfx, value, name);
        return value;
    }
    TextWindow window;
};

// Clearing the text and then typing sets the modified flag, so the close writes the text. It also
// clears the flag, and reopening reads row 9 back into the window.
TEST_F(HotNotesTest, closing_writes_the_modified_text_and_the_bounds_and_opening_reads_them) {
    const StoreSettingsRows first = notes().attach(window);
    EXPECT_EQ(first.hotNotes, "hotNotes");  // what a new store's row 9 holds
    EXPECT_EQ(first.notesLeft, 0);
    window.text.clear();
    window.type("buy milk\r\ncall Anna");
    store().DB_close();
    EXPECT_FALSE(window.modified);
    ASSERT_TRUE(store().DB_open(storePath));
    EXPECT_EQ(window.text, "buy milk\r\ncall Anna");
    EXPECT_EQ(row9(), "buy milk\r\ncall Anna");
    EXPECT_EQ((std::vector<int>{row(11), row(12), row(13), row(14)}),
              (std::vector<int>{40, 30, 600, 400}));
}

// After a close, the store is renamed and opened again as a fresh file. The window must be given
// the new path and that store's default notes, not keep the old text.
TEST_F(HotNotesTest, the_window_is_told_of_every_store_opened_after_it_was_made) {
    notes().attach(window);
    const std::string other = storePath + ".other";
    store().DB_close();
    store().setCurrentTreeFileName(other);
    ASSERT_TRUE(store().DB_open(other));
    EXPECT_EQ(window.storePath, other);
    EXPECT_EQ(window.text, "hotNotes");  // the new store's own notes
}

// Row 9 is changed behind the window's back while the window shows "stale" with the modified flag
// clear. Closing must leave row 9 alone, so reopening shows "from elsewhere".
TEST_F(HotNotesTest, an_unmodified_text_is_not_written_over_row_9) {
    notes().attach(window);
    ASSERT_TRUE(replaceStoredNotes(store(), ui, "from elsewhere"));
    window.text = "stale";  // shown, never changed by the user
    store().DB_close();
    ASSERT_TRUE(store().DB_open(storePath));
    EXPECT_EQ(window.text, "from elsewhere");
}

// With no window attached, closing and reopening leaves row 9 as written, and there is no text to
// export.
TEST_F(HotNotesTest, without_a_window_the_rows_stay_as_stored) {
    ASSERT_TRUE(replaceStoredNotes(store(), ui, "kept"));
    store().DB_close();
    ASSERT_TRUE(store().DB_open(storePath));
    EXPECT_EQ(row9(), "kept");
    EXPECT_EQ(notes().exportText(), std::nullopt);
}

// The raw UPDATE bypasses the 29000-byte check seen in the test at 172, so row 9 holds 29500
// characters. It must arrive whole, and after one character is deleted, the 29499-character text
// is written back although it is still over the limit.
TEST_F(HotNotesTest, an_over_long_row_9_is_shown_whole_and_kept_on_close) {
    const std::string longText(29500, 'x');
    execRaw("UPDATE quIbTab SET name='" + longText + "' WHERE lfx=9;");
    store().DB_close();
    ASSERT_TRUE(store().DB_open(storePath));
    EXPECT_EQ(notes().attach(window).hotNotes.size(), 29500u);
    window.replaceNotes(longText);
    window.text.pop_back();  // the user deletes one character
    window.modified = true;
    store().DB_close();
    ASSERT_TRUE(store().DB_open(storePath));
    EXPECT_EQ(window.text.size(), 29499u);
    EXPECT_EQ(row9().size(), 29499u);
}

// A save writes row 9 and clears the modified flag, but the window text is left in place rather
// than reloaded.
TEST_F(HotNotesTest, saving_writes_the_notes_and_marks_them_saved) {
    notes().attach(window);
    window.type("typed before Ctrl+A");
    ASSERT_TRUE(core().saveStore());
    EXPECT_FALSE(window.modified);
    EXPECT_EQ(row9(), "typed before Ctrl+A");
    EXPECT_EQ(window.text, "typed before Ctrl+A");  // a save reopens without replacing
}

// Typing after a save is not yet an edit. The tick at t=0 makes the modified notes count as an
// unsaved change and enables Save. The loop then ticks from 389 until autosave has cleared the
// flag, with 420 as an upper bound, and expects no message.
TEST_F(HotNotesTest, autosave_takes_modified_notes_as_an_unsaved_change) {
    notes().attach(window);
    ASSERT_TRUE(core().saveStore());
    window.type("autosaved");
    EXPECT_FALSE(core().isEdited());
    double t = 0;
    core().clockTick(t);
    EXPECT_TRUE(core().isEdited());
    EXPECT_TRUE(saveEnabled());
    for (t = 389; t < 420 && window.modified; ++t) core().clockTick(t);
    EXPECT_FALSE(window.modified);
    EXPECT_FALSE(core().isEdited());
    EXPECT_EQ(row9(), "autosaved");
    EXPECT_TRUE(ui.messages().empty());
}

// After the add-notes command, the text export writes the window text, unsaved typing included,
// into a companion file beside the export. Importing that text rebuilds the store from both files
// and replaces " and more" with the exported notes, unmodified.
TEST_F(HotNotesTest, text_export_takes_the_window_text_and_import_replaces_it) {
    notes().attach(window);
    window.type("unsaved words");
    core().dispatchCommand(kTagAddHotNotes);
    const std::string text = data.file("export.txt");
    ASSERT_TRUE(core().saveAsText(text));
    std::string written;
    ASSERT_TRUE(readWholeFile(treetext::hotNotesPathFor(text), written));
    EXPECT_EQ(written, "unsaved words");

    // The import builds export.quib from the text and its companion file.
    window.type(" and more");
    ASSERT_TRUE(core().newFromText(text));
    EXPECT_EQ(window.text, "unsaved words");
    EXPECT_FALSE(window.modified);
    EXPECT_EQ(row9(), "unsaved words");
}

// Opening another store shows that store's default notes. Switching back shows the text typed
// before, so leaving the first store wrote it into row 9.
TEST_F(HotNotesTest, the_window_follows_the_store_opened) {
    notes().attach(window);
    window.type("of the first store");
    const std::string other = data.file("other.quib");
    writeStore(other, {"Other"});
    ASSERT_TRUE(core().openStore(other));
    EXPECT_EQ(window.text, "hotNotes");
    ASSERT_TRUE(core().openStore(storePath));
    EXPECT_EQ(window.text, "of the first store");
}

// 29000 bytes is the largest accepted size. One byte more is refused with a single message naming
// the size, and the refusal leaves ui messages that ui.clear() must empty before the next check.
TEST_F(HotNotesTest, setting_notes_over_the_limit_is_refused_with_a_message) {
    EXPECT_FALSE(replaceStoredNotes(store(), ui, std::string(29001, 'a')));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{notesTooLongText(29001)});
    ui.clear();
    EXPECT_TRUE(replaceStoredNotes(store(), ui, std::string(29000, 'a')));
    EXPECT_EQ(row9().size(), 29000u);
}

}  // namespace
}  // namespace quib::test
