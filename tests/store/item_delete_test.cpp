/*
 * Checks ix_delete on a small tree: a parent with a shared-text child and a child that has an
 * empty-text grandchild, next to a negative-type item that shares the text "shared". DeleteHooks
 * serves as both the store's hooks and the delete observer. It records each callback and, for
 * nodeIx, supplies a loaded node's text and previous sibling. The tests trace which rows and
 * strings go, the order of the deletion records, and the reports for partners and account names.
 * They also check that a failed delete rolls back both the file and any surrounding store::Batch,
 * which joins nested batches and rolls back when left uncommitted.
 */
#include "store/batch.h"
#include "store_fixture.h"
#include "support/case_names.h"

namespace quib::test {
namespace {

class DeleteHooks : public StoreHooks, public DeleteObserver {
public:
    // Only the item named by nodeIx counts as loaded. Its record then takes the text "shown text"
    // and previous sibling 555 from here.
    std::optional<TakenNode> takeNode(int ix) override {
        if (ix != nodeIx) return std::nullopt;
        return TakenNode{true, "shown text", 555};
    }
    int editRecordCount() override { return static_cast<int>(records.size()); }
    void itemDeleted(const DeletedItem& item) override { records.push_back(item); }
    void accountNameDeleted(const std::string& text) override { accounts.push_back(text); }
    void reportPartnerDeleting(int ix, int other) override { partners.push_back({ix, other}); }
    void storeRolledBack() override { ++rollbacks; }
    void setEdited() override { ++edited; }

    int nodeIx = 0;
    std::vector<DeletedItem> records;
    std::vector<std::string> accounts;
    std::vector<std::pair<int, int>> partners;
    int rollbacks = 0;
    int edited = 0;
};

class ItemDelete : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        store.setHooks(&hooks);
        root = addItem(0, 5, "root");
        parent = addItem(root, 5, "parent");
        c1 = addItem(parent, 5, "shared");
        c2 = addItem(parent, 5, "c2");
        grandchild = addItem(c2, 7, "");
        // other has tx -5 and the same text as c1, so the string "shared" has two users.
        other = addItem(root, -5, "shared");
    }
    void TearDown() override { store.setHooks(nullptr); }

    int rows() { return RawDb(path).queryInt("SELECT COUNT(*) FROM itemsTab"); }
    int strings() { return RawDb(path).queryInt("SELECT COUNT(*) FROM stringsTab"); }

    DeleteHooks hooks;
    int root = 0, parent = 0, c1 = 0, c2 = 0, grandchild = 0, other = 0;
};

TEST_F(ItemDelete, a_sub_tree_goes_with_its_unshared_strings_and_leaves_its_parents_list) {
    // Deleting parent removes parent, c1, c2 and grandchild, so 6 rows drop to 2: root and other.
    ASSERT_TRUE(store.ix_delete(parent, true, hooks));
    RawDb raw(path);
    EXPECT_EQ(raw.queryInt("SELECT COUNT(*) FROM itemsTab WHERE ix IN (" + std::to_string(parent) +
                           "," + std::to_string(c1) + "," + std::to_string(c2) + "," +
                           std::to_string(grandchild) + ")"),
              0);
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(raw.queryInt("SELECT COUNT(*) FROM stringsTab"), 2);  // "root" and the shared one
    EXPECT_GT(store.sx_string2sx("shared"), 0);
    // Strings used only by deleted items are gone. sx_string2sx returns 0 for a text that has no
    // row.
    EXPECT_EQ(store.sx_string2sx("parent"), 0);
    EXPECT_EQ(store.sx_string2sx("c2"), 0);
    ASSERT_TRUE(store.ix_Space_Read(root));
    EXPECT_EQ(store.spaceList().values(), std::vector<int32_t>{other});
    // These counts track the table sizes: here 2 and 2, and 6 and 4 after a rolled-back delete.
    EXPECT_EQ(store.pix_Count(), 2);
    EXPECT_EQ(store.psx_Count(), 2);
    // lastDeletedSibling is parent, the item the delete started from.
    EXPECT_EQ(store.lastDeletedSibling(), parent);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ItemDelete, children_are_recorded_first_and_the_parent_knows_where_they_start) {
    ASSERT_TRUE(store.ix_delete(parent, true, hooks));
    // Records come depth-first with children before their parent: c1, grandchild, c2, parent.
    ASSERT_EQ(hooks.records.size(), 4u);
    const std::vector<DeletedItem>& r = hooks.records;
    EXPECT_EQ(r[0].ix, c1);
    EXPECT_EQ(r[0].previousSibling, 0);
    EXPECT_EQ(r[0].text, "shared");
    EXPECT_EQ(r[1].ix, grandchild);
    EXPECT_EQ(r[1].text, "");
    EXPECT_EQ(r[2].ix, c2);
    EXPECT_EQ(r[2].previousSibling, c1);
    // firstChildRecord indexes the records: c2's children start at record 1 (grandchild) and
    // parent's at record 0 (c1). A childless item gets -1.
    EXPECT_EQ(r[2].firstChildRecord, 1);
    EXPECT_EQ(r[3].ix, parent);
    EXPECT_EQ(r[3].px, root);
    EXPECT_EQ(r[3].tx, 5);
    EXPECT_EQ(r[3].firstChildRecord, 0);
    EXPECT_EQ(r[0].firstChildRecord, -1);
    // setEdited is called once for each of the four deleted items.
    EXPECT_EQ(hooks.edited, 4);
}

TEST_F(ItemDelete, a_loaded_node_gives_its_text_and_previous_sibling) {
    hooks.nodeIx = c2;
    ASSERT_TRUE(store.ix_delete(c2, true, hooks));
    ASSERT_EQ(hooks.records.size(), 2u);
    // c2 is the loaded node, so its record, at index 1 after grandchild, carries the hook's text
    // and sibling.
    EXPECT_EQ(hooks.records[1].text, "shown text");
    EXPECT_EQ(hooks.records[1].previousSibling, 555);
    ASSERT_TRUE(store.ix_Space_Read(parent));
    EXPECT_EQ(store.spaceList().values(), std::vector<int32_t>{c1});
}

TEST_F(ItemDelete, the_only_other_user_of_a_string_is_offered_to_the_reports) {
    ASSERT_TRUE(store.ix_delete(c1, true, hooks));
    // c1's text has exactly one other user, other, which is reported as the pair (c1, other).
    EXPECT_EQ(hooks.partners, (std::vector<std::pair<int, int>>{{c1, other}}));
}

TEST_F(ItemDelete, an_account_name_leaves_the_index_with_its_last_real_item) {
    int first = addItem(root, 27, "Konto");
    int link = addItem(root, -27, "Konto");
    int second = addItem(root, 27, "Konto");
    // Deleting first reports nothing, because second still has tx 27. Deleting second reports the
    // name even though the -27 link still holds the string. The string itself goes only with the
    // link.
    ASSERT_TRUE(store.ix_delete(first, true, hooks));
    EXPECT_TRUE(hooks.accounts.empty());
    ASSERT_TRUE(store.ix_delete(second, true, hooks));
    EXPECT_EQ(hooks.accounts, std::vector<std::string>{"Konto"});
    EXPECT_GT(store.sx_string2sx("Konto"), 0);  // the link still uses it
    ASSERT_TRUE(store.ix_delete(link, true, hooks));
    EXPECT_EQ(store.sx_string2sx("Konto"), 0);
}

TEST_F(ItemDelete, an_unknown_item_is_reported_and_nothing_changes) {
    EXPECT_FALSE(store.ix_delete(999, true, hooks));
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"<Error>.<ix_Read>.<ix> = 999 konnte nicht gefunden werden",
                                        "ERROR ix_delete, unknown ix = 999"}));
    // All 6 rows remain and the hooks see no rollback.
    EXPECT_EQ(rows(), 6);
    EXPECT_EQ(hooks.rollbacks, 0);
}

struct BrokenParent {
    const char* name;
    std::string damage;  // SQL run before the delete
    std::vector<std::string> messages;
};

class FailedDelete : public ItemDelete, public ::testing::WithParamInterface<BrokenParent> {};

TEST_P(FailedDelete, leaves_the_whole_sub_tree_as_it_was) {
    std::string damage = GetParam().damage;
    // Each placeholder, ROOT here and ROOT or PARENT in the messages, is replaced by the real ix
    // once.
    damage.replace(damage.find("ROOT"), 4, std::to_string(root));
    RawDb(path).exec(damage);
    std::vector<std::string> expected;
    for (std::string text : GetParam().messages) {
        if (auto at = text.find("PARENT"); at != std::string::npos)
            text.replace(at, 6, std::to_string(parent));
        if (auto at = text.find("ROOT"); at != std::string::npos)
            text.replace(at, 4, std::to_string(root));
        expected.push_back(text);
    }
    // The bytes of the file must match after the failed delete, so the rollback leaves no trace in
    // it.
    const std::string before = readFile(path);
    EXPECT_FALSE(store.ix_delete(parent, true, hooks));
    EXPECT_EQ(ui.messages(), expected);
    EXPECT_EQ(rows(), 6);
    EXPECT_EQ(strings(), 4);
    EXPECT_EQ(store.pix_Count(), 6);
    EXPECT_EQ(store.psx_Count(), 4);
    // The failed delete signals exactly one rollback to the hooks.
    EXPECT_EQ(hooks.rollbacks, 1);
    ASSERT_TRUE(store.ix_Space_Read(parent));
    EXPECT_EQ(store.spaceList().values(), (std::vector<int32_t>{c1, c2}));
    EXPECT_TRUE(readFile(path) == before) << "the file was changed";
}

// Each case damages root's row or its list, so parent cannot be taken out of its parent's list.
// The messages name the step that failed.
INSTANTIATE_TEST_SUITE_P(
    Parents, FailedDelete,
    ::testing::Values(
        BrokenParent{"parent_list_lacks_the_item",
                     "UPDATE itemsTab SET space=X'03000000050000000000000000000000000000FF' "
                     "WHERE ix=ROOT",
                     {"ERROR in ix_delete, ix = PARENT"}},
        BrokenParent{"parent_has_no_list",
                     "UPDATE itemsTab SET space=NULL WHERE ix=ROOT",
                     {"ERROR 2 in ix_delete, ix = PARENT"}},
        BrokenParent{"parent_row_missing",
                     "DELETE FROM itemsTab WHERE ix=ROOT; "
                     "INSERT INTO itemsTab VALUES(100, 0, 5, 1, NULL)",
                     {"ERROR in ixSpace_Read, ix = ROOT", "ERROR 2 in ix_delete, ix = PARENT"}}),
    test::byName);

TEST_F(ItemDelete, a_failed_delete_takes_the_surrounding_batch_back_too) {
    RawDb(path).exec("UPDATE itemsTab SET space=NULL WHERE ix=" + std::to_string(root));
    {
        store::Batch batch(store);
        addItem(root, 5, "made in the batch");
        // The failed delete spoils the whole batch: commit returns false and the item added
        // earlier in the batch is gone too.
        EXPECT_FALSE(store.ix_delete(parent, true, hooks));
        EXPECT_FALSE(batch.commit());
    }
    EXPECT_EQ(rows(), 6);
    EXPECT_EQ(store.sx_string2sx("made in the batch"), 0);
    EXPECT_EQ(store.pix_Count(), 6);
    EXPECT_EQ(store.psx_Count(), 4);
}

TEST_F(ItemDelete, an_unknown_item_inside_a_batch_does_not_spoil_it) {
    store::Batch batch(store);
    addItem(root, 5, "kept");
    // An unknown ix fails before anything changes, so the batch stays good. "kept" is stored and
    // c1 removed, which keeps the row count at 6.
    EXPECT_FALSE(store.ix_delete(999, true, hooks));
    EXPECT_TRUE(store.ix_delete(c1, true, hooks));
    EXPECT_TRUE(batch.commit());
    EXPECT_GT(store.sx_string2sx("kept"), 0);
    EXPECT_EQ(rows(), 6);
}

TEST_F(StoreTest, a_batch_left_uncommitted_rolls_back_and_nested_batches_join) {
    addItem(0, 5, "root");
    {
        store::Batch outer(store);
        {
            store::Batch inner(store);
            addItem(1, 5, "inner");
            // The inner commit only joins the outer batch. Because the outer batch is left
            // uncommitted, both "inner" and "outer" roll back and only the root row remains.
            EXPECT_TRUE(inner.commit());
        }
        addItem(1, 5, "outer");
    }
    EXPECT_EQ(RawDb(path).queryInt("SELECT COUNT(*) FROM itemsTab"), 1);
    EXPECT_EQ(store.pix_Count(), 1);
    {
        store::Batch outer(store);
        store::Batch inner(store);
        addItem(1, 5, "both");
        EXPECT_TRUE(inner.commit());
        // With both batches committed, "both" is stored, for 2 rows.
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_EQ(RawDb(path).queryInt("SELECT COUNT(*) FROM itemsTab"), 2);
}

}  // namespace
}  // namespace quib::test
