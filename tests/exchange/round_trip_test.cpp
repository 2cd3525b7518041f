// A store saved as text and read back is the same tree.
#include "exchange_fixture.h"
#include "model/type_ids.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"

namespace quib::test {
namespace {

// Builds the source store in the fixture's folder. Each test saves it as text, closes it and reads
// the text back into a new store through the same Store object.
class RoundTrip : public ExchangeTest {
protected:
    // A store with every kind of line the format knows.
    void buildSource() {
        ASSERT_TRUE(store.DB_open(dir.file("source.quib")));
        writeTree(store, [&] {
            // The root is added with parent 0, so it is in no child list. Its text holds a
            // non-ASCII byte that must survive the save and the read.
            const int root = addItem(0, txQuibIcon, "My caf\xE9 store");
            const int note = addItem(root, txNote, "note one");
            addItem(note, txInternet, "example.org/page?x=1");
            addItem(note, txMailto, "someone@example.org");
            addItem(note, txBlankLine, "");
            addItem(note, txFile, "/home/user/M\xFCller plan.txt");
            addItem(note, txNote, "5 kg");
            addItem(note, txNote, ".abc");
            addItem(root, -txNote, "note one");  // a link shares its origin's text
            addItem(root, -txInternet, "example.org/page?x=1");
            const int works = addItem(root, txWorksReport, "~~.2026");
            addItem(works, txNote, ".26.0101 - new year");
            addItem(root, txFoundsReport, "~\xB0.2026");
            // The text already holds the inner-tab mark. An import turns a real inner tab into
            // this same mark, so the text stays unchanged on the way back.
            addItem(root, txFileDir, "plain text |> with an inner tab");
            addItem(root, txBlankLine, "");
            const int money = addItem(root, txMoneyDir, "Household");
            addItem(money, txMoney, "rent .e= -500.00");
            addItem(root, txNoteLine, "call back");
            addItem(root, txFlash, "flash");
            addItem(root, txQuibIcon, "~quIb (sys) help");
            addItem(root, txQuibGreen, "Workshop // quIb");
            // Six nested chapters reach depth 6. The "last" item that follows is at depth 1, so
            // the reader must step back five levels at once.
            int parent = root;
            for (int depth = 0; depth < 6; ++depth)
                parent = addItem(parent, txChapter, "level " + std::to_string(depth));
            addItem(root, txNote, "last");
        });
    }
};

TEST_F(RoundTrip, saving_and_reading_back_gives_the_same_tree) {
    buildSource();
    const std::string before = dumpTree(store);
    const std::string text = dir.file("saved.txt");
    const Db2TxtResult saved = db2txtSave(store, types, ui, text);
    ASSERT_TRUE(saved.saved);
    // The writer emits one line per item, so the line count equals the item count.
    EXPECT_EQ(saved.lines, store.pix_Count());
    // Closed before txt2db, which builds the new store in the same Store object.
    store.DB_close();

    const Txt2DbResult read = txt2db(store, types, ui, text, dir.file("rebuilt.quib"));
    ASSERT_TRUE(read.created);
    EXPECT_TRUE(read.complete);
    EXPECT_EQ(read.lines, saved.lines);
    // The dump compares depth, tx and text in order, not ix numbers. An equal dump means the same
    // tree shape and content.
    EXPECT_EQ(dumpTree(store), before);
    EXPECT_EQ(treeProblems(store), "");
    // front() is evaluated only when the check fails, and the list is not empty then.
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front();
}

TEST_F(RoundTrip, the_rebuilt_root_is_ix_1_with_parent_1_and_links_share_the_origin_string) {
    buildSource();
    const std::string text = dir.file("saved.txt");
    ASSERT_TRUE(db2txtSave(store, types, ui, text).saved);
    store.DB_close();
    ASSERT_TRUE(txt2db(store, types, ui, text, dir.file("rebuilt.quib")).created);

    // ix numbers follow the text's line order: the root is 1, "note one" is 2, and its first child
    // is 3.
    ASSERT_TRUE(store.ix_Read(1));
    EXPECT_EQ(store.ixRec().px, 1);
    EXPECT_EQ(store.ixRec().tx, txQuibIcon);
    ASSERT_TRUE(store.ix_Read(3));  // the first child of "note one"
    EXPECT_EQ(store.ixRec().tx, txInternet);
    // The text is looked up once in the string table; the note and its link both use that one row.
    const int origin = store.sx_string2sx("note one");
    EXPECT_EQ(store.sx_sx2ixe(origin), 2);  // the note and its link
}

TEST_F(RoundTrip, a_saved_text_read_and_saved_again_is_byte_for_byte_the_same) {
    buildSource();
    const std::string first = dir.file("first.txt");
    ASSERT_TRUE(db2txtSave(store, types, ui, first).saved);
    store.DB_close();
    // The second save comes from the rebuilt store. Equal bytes show that the read keeps
    // everything the writer emits, including line ends and link signs.
    ASSERT_TRUE(txt2db(store, types, ui, first, dir.file("again.quib")).complete);
    const std::string second = dir.file("second.txt");
    ASSERT_TRUE(db2txtSave(store, types, ui, second).saved);
    EXPECT_EQ(readFile(second), readFile(first));
}

TEST_F(RoundTrip, the_hot_notes_text_travels_in_its_companion_file) {
    buildSource();
    // Settings row 9 holds the hot notes text. The value 1 written here is replaced on import by
    // the number of lines read, as checked at the end.
    ASSERT_TRUE(store.quIbTab_write(9, 1, "shopping:\r\nbread"));
    const std::string text = dir.file("saved.txt");
    Db2TxtOptions options;
    options.addHotNotes = true;
    ASSERT_TRUE(db2txtSave(store, types, ui, text, options).saved);
    // The companion name is the text's stem plus "-hotNotes.txt", and the notes are written with
    // their CR LF kept.
    EXPECT_EQ(readFile(dir.file("saved-hotNotes.txt")), "shopping:\r\nbread");
    store.DB_close();

    const Txt2DbResult read = txt2db(store, types, ui, text, dir.file("rebuilt.quib"));
    ASSERT_TRUE(read.complete);
    int value = 0;
    std::string notes;
    ASSERT_TRUE(store.quIbTab_read(9, value, notes));
    EXPECT_EQ(notes, "shopping:\r\nbread");
    EXPECT_EQ(value, read.lines);
}

}  // namespace
}  // namespace quib::test
