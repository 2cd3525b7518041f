/*
 * Checks item records through the Store's one current record, ixRec(). addItem interns a string,
 * creates the row and links the row to its parent. ix_Read loads a row into the record, and
 * ix_Write stores the record back. Each test then compares the record or the raw itemsTab rows
 * read through RawDb, the counters pix_Count and psx_Count, and the messages the TestUi collected.
 */
#include "store_fixture.h"

namespace quib::test {
namespace {

TEST_F(StoreTest, a_new_item_is_read_back_with_its_parent_type_and_string) {
    int root = addItem(0, 5, "root");
    int child = addItem(root, -12, "link text");
    ASSERT_TRUE(store.ix_Read(child));
    EXPECT_EQ(store.ixRec().ix, child);
    EXPECT_EQ(store.ixRec().px, root);
    EXPECT_EQ(store.ixRec().tx, -12);
    EXPECT_EQ(store.sx_sx2string(store.ixRec().sx), "link text");
    // There are two items and also two strings, since "root" and "link text" are each interned on
    // their own.
    EXPECT_EQ(store.pix_Count(), 2);
    EXPECT_EQ(store.psx_Count(), 2);
}

TEST_F(StoreTest, reading_an_unknown_item_leaves_the_record_and_says_so) {
    int root = addItem(0, 5, "root");
    ASSERT_TRUE(store.ix_Read(root));
    // A failed read keeps the record of root, so code that ignores the false result still sees the
    // last item read.
    EXPECT_FALSE(store.ix_Read(77));
    EXPECT_EQ(store.ixRec().ix, root);
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"<Error>.<ix_Read>.<ix> = 77 konnte nicht gefunden werden"});
}

TEST_F(StoreTest, writing_an_item_changes_parent_type_and_string) {
    int root = addItem(0, 5, "root");
    int other = addItem(root, 5, "other");
    int child = addItem(root, 5, "child");
    ASSERT_TRUE(store.ix_Read(child));
    store.ixRec().px = other;
    store.ixRec().tx = 7;
    // An sx of 0 is written as it is, and the item then names no string.
    store.ixRec().sx = 0;
    ASSERT_TRUE(store.ix_Write());
    RawDb raw(path);
    EXPECT_EQ(raw.queryInt("SELECT px FROM itemsTab WHERE ix=" + std::to_string(child)), other);
    EXPECT_EQ(raw.queryInt("SELECT tx FROM itemsTab WHERE ix=" + std::to_string(child)), 7);
    EXPECT_EQ(raw.queryInt("SELECT sx FROM itemsTab WHERE ix=" + std::to_string(child)), 0);
}

TEST_F(StoreTest, an_item_that_would_be_its_own_parent_is_not_written) {
    int root = addItem(0, 5, "root");
    int child = addItem(root, 5, "child");
    ASSERT_TRUE(store.ix_Read(child));
    store.ixRec().px = child;
    store.ixRec().tx = 9;
    // The write is refused before any row changes, so on disk px and tx stay at root and 5.
    EXPECT_FALSE(store.ix_Write());
    const std::string first =
        "ERROR .07.1006 => db2txt + txt2db ausf\xFChren, vorher Childs sichern<!!!>";
    // The same message is shown twice with a notice between the two.
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{
                  first, "Zur Sicherheit folgt gleich eine Wiederholung der Meldung", first}));
    RawDb raw(path);
    EXPECT_EQ(raw.queryInt("SELECT px FROM itemsTab WHERE ix=" + std::to_string(child)), root);
    EXPECT_EQ(raw.queryInt("SELECT tx FROM itemsTab WHERE ix=" + std::to_string(child)), 5);
}

TEST_F(StoreTest, a_recycled_ix_is_used_once_by_the_next_new_item) {
    int root = addItem(0, 5, "root");
    store.setIxRecycle(40);
    store.ixRec() = {0, root, 5, 0};
    // The recycled number 40 is taken although MAX(ix) is only 1, and it is cleared right after
    // this one use.
    EXPECT_EQ(store.ix_New(), 40);
    EXPECT_EQ(store.ix_recycle(), 0);
    EXPECT_EQ(store.ix_New(), 41);  // MAX(ix) + 1 from now on
    EXPECT_EQ(store.pix_Count(), 3);
}

TEST_F(StoreTest, a_recycled_ix_that_is_taken_gives_minus_one_and_both_messages) {
    int root = addItem(0, 5, "root");
    store.setIxRecycle(root);
    // root already holds that ix, so no row is inserted, and the recycle value is still reset to
    // 0.
    EXPECT_EQ(store.ix_New(), -1);
    EXPECT_EQ(store.ix_recycle(), 0);
    EXPECT_EQ(store.pix_Count(), 1);
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"ERROR ix_New by ix_recycle",
                                                       "ERROR ix_New by ix_recycle = -1"}));
}

TEST_F(StoreTest, items_of_a_type_are_found_with_links_asked_by_their_negative_type) {
    int root = addItem(0, 5, "root");
    int a = addItem(root, 12, "a");
    addItem(root, 5, "b");
    int link = addItem(root, -12, "a");
    EXPECT_EQ(store.tx_tx2ixe(12), 1);
    EXPECT_EQ(store.ixeList().values(), std::vector<int32_t>{a});
    // Links are stored with the negated type, so asking for 12 and for -12 finds the item and its
    // link apart; a type no item has gives 0.
    EXPECT_EQ(store.tx_tx2ixe(-12), 1);
    EXPECT_EQ(store.ixeList().values(), std::vector<int32_t>{link});
    EXPECT_EQ(store.tx_tx2ixe(99), 0);
}

class CountHooks : public StoreHooks {
public:
    void countsChanged(int items, int strings) override {
        panels = statusItemsText(items) + "|" + statusStringsText(strings);
    }
    std::string panels;
};

TEST_F(StoreTest, the_counters_follow_the_tables_and_reach_the_status_bar) {
    CountHooks hooks;
    store.setHooks(&hooks);
    int root = addItem(0, 5, "root");
    addItem(root, 5, "x");
    addItem(root, 5, "x");
    // There are three items but two strings, because both "x" items share one interned string.
    EXPECT_EQ(hooks.panels, " items = 3| strings = 2");
    reopen();
    // Reopening counts the tables again and reports the same numbers through the hook.
    EXPECT_EQ(hooks.panels, " items = 3| strings = 2");
    store.DB_close();
    // Closing reports zero for both counters through the same hook.
    EXPECT_EQ(hooks.panels, " items = 0| strings = 0");
    // The hooks object lives on this function's stack, so it is unset before the test ends.
    store.setHooks(nullptr);
}

}  // namespace
}  // namespace quib::test
