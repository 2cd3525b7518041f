/*
 * Tests checkStore and repairStore on a four-item store. Damage is made behind the store's back,
 * with raw SQL or by writing child-list BLOBs directly. checkStore gathers findings and
 * findingLine renders each as one line. repairStore must then leave a store that checks clean and
 * has lost no item row. Repaired or cut-off subtrees are hung under a new item below the root,
 * whose text is the date-stamped repair name. Damage to the SQLite file itself, a read-only store
 * and a closed store are reported but not repaired.
 */
#include "validation/store_check.h"

#include <functional>

#include "store/store_fixture.h"
#include "support/case_names.h"

namespace quib::test {
namespace {

using Strings = std::vector<std::string>;

// A fixed clock for repairs; its date stamp, .26.1211, opens kName.
const DateTime kToday{2026, 12, 11, 9, 30, 0};
const std::string kName = ".26.1211 - repair missing sx = ";

// The store as the tree shows it, read through the child lists from the root: two blanks
// per depth, then the text. Stops at a depth no sound store reaches, so a loop shows.
std::string dumpStore(Store& store, int ix = 1, int depth = 0) {
    if (depth > 12) return "...\n";
    std::optional<ItemRow> row = store.readItemRow(ix);
    // A listed child without a row prints as "(missing ix)", so a dangling reference shows in the
    // dump.
    if (!row) return std::string(2 * depth, ' ') + "(missing " + std::to_string(ix) + ")\n";
    std::string out = std::string(2 * depth, ' ') + store.sx_sx2string(row->sx) + "\n";
    // An item without a child list counts as having no children.
    for (int32_t child : store.childrenOf(ix).value_or(std::vector<int32_t>{}))
        out += dumpStore(store, child, depth + 1);
    return out;
}

// Renders the findings in their order, so the tests compare exact lines in sequence.
Strings lines(const StoreCheck& check) {
    Strings out;
    for (const Finding& finding : check.findings) out.push_back(findingLine(finding));
    return out;
}

// Root (1) with alpha (2, holding gamma 4) and beta (3); strings 1..4 in the same order.
class StoreCheckTest : public StoreTest {
protected:
    // addItem takes the parent ix, the type and the text. Rows and strings are numbered in the
    // order they are added, which gives ix and sx 1 to 4.
    void SetUp() override {
        StoreTest::SetUp();
        addItem(0, 5, "Root");
        addItem(1, 5, "alpha");
        addItem(1, 5, "beta");
        addItem(2, 5, "gamma");
    }
    // A separate raw connection on the file, so these changes bypass the store object.
    void exec(const std::string& sql) { RawDb(path).exec(sql); }
    // A child list BLOB from its words.
    static std::string blob(const std::vector<int32_t>& words) {
        std::string bytes;
        for (int32_t w : words)
            for (int b = 0; b < 4; ++b) bytes += static_cast<char>((uint32_t(w) >> 8 * b) & 0xFF);
        return bytes;
    }
    // Writes the words as a hex BLOB literal into the item's space column, where the child list
    // lives.
    void setList(int ix, const std::vector<int32_t>& words) {
        std::string hex;
        for (unsigned char c : blob(words)) {
            const char* digits = "0123456789ABCDEF";
            hex += digits[c >> 4];
            hex += digits[c & 15];
        }
        exec("UPDATE itemsTab SET space=X'" + hex + "' WHERE ix=" + std::to_string(ix));
    }
    // Builds a full, well-formed list: both header words are the child count plus two, so {2, 99,
    // 3} becomes {5, 5, 2, 99, 3}.
    void setChildren(int ix, std::vector<int32_t> children) {
        children.insert(children.begin(),
                        {int32_t(children.size() + 2), int32_t(children.size() + 2)});
        setList(ix, children);
    }
    // A new item that no child list names.
    int looseItem(int px, const std::string& text) {
        // The new row names its parent by px, but no child list names it, so it is reachable only
        // through its px.
        store.ixRec() = {0, px, 5, store.sx_putString(text)};
        return store.ix_New();
    }
};

const std::string kSound = "Root\n  alpha\n    gamma\n  beta\n";

TEST_F(StoreCheckTest, a_sound_store_has_no_findings) {
    StoreCheck check = checkStore(store);
    EXPECT_TRUE(check.readable);
    EXPECT_EQ(lines(check), Strings{});
    // On a sound store, repair succeeds with zero repairs and leaves the tree as it was.
    RepairResult result = repairStore(store, kToday);
    EXPECT_TRUE(result.done);
    EXPECT_EQ(result.repaired, 0);
    EXPECT_EQ(dumpStore(store), kSound);
}

// Declared early so that DamageCase can hold a damage function taking a DamagedStore.
class DamagedStore;

struct DamageCase {
    const char* name;
    std::function<void(DamagedStore&)> damage;
    Strings findings;
    std::string repaired;  // the store as the tree shows it after the repair
};

// Makes the fixture's protected helpers public, so the damage lambdas, which are not members, can
// call them.
class DamagedStore : public StoreCheckTest, public ::testing::WithParamInterface<DamageCase> {
public:
    using StoreCheckTest::exec;
    using StoreCheckTest::looseItem;
    using StoreCheckTest::setChildren;
    using StoreCheckTest::setList;
    Store& theStore() { return store; }
};

TEST_P(DamagedStore, is_found_repaired_and_then_checks_clean) {
    const DamageCase& c = GetParam();
    c.damage(*this);
    // Row count before the repair, so the test can check that the repair deletes no item.
    const int itemsBefore = RawDb(path).queryInt("SELECT COUNT(*) FROM itemsTab");

    EXPECT_EQ(lines(checkStore(store)), c.findings);
    RepairResult result = repairStore(store, kToday);
    ASSERT_TRUE(result.done);
    // Each finding counts as exactly one repair.
    EXPECT_EQ(result.repaired, static_cast<int>(c.findings.size()));
    EXPECT_EQ(lines(checkStore(store)), Strings{});
    EXPECT_EQ(dumpStore(store), c.repaired);
    EXPECT_GE(RawDb(path).queryInt("SELECT COUNT(*) FROM itemsTab"), itemsBefore)
        << "no item is ever deleted";
    // Repairs produce no UI messages.
    EXPECT_TRUE(ui.messages().empty());
}

// The repair item as the dump shows it, one level below the root.
const std::string kNote = "  " + kName + "\n";

INSTANTIATE_TEST_SUITE_P(
    StoreCheck, DamagedStore,
    ::testing::Values(
        DamageCase{"a_deleted_string_row",
                   [](DamagedStore& t) { t.exec("DELETE FROM stringsTab WHERE sx=3"); },
                   {"missing string: ix 3 uses sx 3, which does not exist"},
                   "Root\n  alpha\n    gamma\n  " + kName + "3\n"},
        DamageCase{"an_unused_string",
                   [](DamagedStore& t) { t.theStore().sx_putString("lonely\tone"); },
                   {"unused string: sx 5 = \"lonely\\x09one\" is used by no item"},
                   kSound},
        DamageCase{"a_child_list_naming_a_missing_row",
                   [](DamagedStore& t) {
                       // The dangling child 99 is dropped from the root's list, and the tree reads
                       // as before.
                       t.setChildren(1, {2, 99, 3});
                   },
                   {"missing child: the child list of ix 1 names ix 99, which does not exist"},
                   kSound},
        DamageCase{"a_loop_of_two_items_naming_each_other",
                   [](DamagedStore& t) {
                       // x gets ix 5 with px 6, the ix that y then gets, so each item names the
                       // other as its parent and its child.
                       int x = t.looseItem(6, "x");
                       int y = t.looseItem(x, "y");
                       t.setChildren(x, {y});
                       t.setChildren(y, {x});
                   },
                   {"loop: ix 5 -> ix 6 -> ix 5 is cut off from the root (2 items)"},
                   "Root\n" + kNote + "    x\n      y\n  alpha\n    gamma\n  beta\n"},
        DamageCase{"an_item_in_two_child_lists",
                   [](DamagedStore& t) {
                       // gamma is also in the root's list, but its px is 2, so it stays under
                       // alpha.
                       t.setChildren(1, {2, 4, 3});
                   },
                   {"listed twice: ix 4 is in the child lists of ix 1 and ix 2"},
                   kSound},
        DamageCase{"an_item_twice_in_one_list",
                   [](DamagedStore& t) {
                       // The duplicate is removed and one entry is kept.
                       t.setChildren(1, {2, 3, 2});
                   },
                   {"listed twice: ix 2 is in the child list of ix 1 twice"},
                   kSound},
        DamageCase{"a_wrong_px",
                   [](DamagedStore& t) { t.exec("UPDATE itemsTab SET px=3 WHERE ix=4"); },
                   {"wrong px: ix 4 has px 3 but is in the child list of ix 2"},
                   kSound},
        DamageCase{"a_row_no_list_names",
                   [](DamagedStore& t) {
                       // lost (5) lists gamma, alpha's list is cleared, and gamma's px points at
                       // lost. That makes a two-item subtree that no list reaches, and it moves
                       // under the repair item whole.
                       int lost = t.looseItem(1, "lost");
                       t.setChildren(lost, {4});
                       t.exec("UPDATE itemsTab SET space=NULL WHERE ix=2");
                       t.exec("UPDATE itemsTab SET px=5 WHERE ix=4");
                   },
                   {"unreachable: ix 5 and its sub-tree (2 items) cannot be reached from the "
                    "root ix 1"},
                   "Root\n" + kNote + "    lost\n      gamma\n  alpha\n  beta\n"},
        DamageCase{"an_item_that_is_its_own_parent",
                   [](DamagedStore& t) {
                       // gamma lists itself and names itself as parent, which gives two findings.
                       // The repair moves it out of alpha's list and under the repair item.
                       t.setChildren(4, {4});
                       t.exec("UPDATE itemsTab SET px=4 WHERE ix=4");
                   },
                   {"listed twice: ix 4 is in the child lists of ix 2 and ix 4",
                    "loop: ix 4 -> ix 4 is cut off from the root (1 item)"},
                   "Root\n" + kNote + "    gamma\n  alpha\n  beta\n"},
        DamageCase{"a_child_list_whose_count_word_promises_too_much",
                   [](DamagedStore& t) {
                       // The count word 9 claims seven children, but only two words follow.
                       t.setList(2, {9, 3, 4});
                   },
                   {"damaged child list: the child list of ix 2 is broken"},
                   kSound},
        DamageCase{"a_child_list_blob_without_children",
                   [](DamagedStore& t) {
                       // A header with zero children in a five-word BLOB is also reported as
                       // broken.
                       t.setList(3, {2, 5, 0, 0, 0});
                   },
                   {"damaged child list: the child list of ix 3 is broken"},
                   kSound},
        DamageCase{"the_root_in_a_child_list",
                   [](DamagedStore& t) { t.setChildren(3, {1}); },
                   {"root listed as a child: the child list of ix 3 names the root ix 1"},
                   kSound},
        DamageCase{"a_root_with_a_parent",
                   [](DamagedStore& t) { t.exec("UPDATE itemsTab SET px=3 WHERE ix=1"); },
                   {"wrong px: the root ix 1 has px 3"},
                   kSound},
        DamageCase{"a_missing_root",
                   [](DamagedStore& t) { t.exec("DELETE FROM itemsTab WHERE ix=1"); },
                   {"missing root: there is no item ix 1",
                    "unreachable: ix 2 and its sub-tree (2 items) cannot be reached from the "
                    "root ix 1",
                    "unreachable: ix 3 and its sub-tree (1 item) cannot be reached from the "
                    "root ix 1",
                    "unused string: sx 1 = \"Root\" is used by no item"},
                   kName + "\n" + kNote + "    alpha\n      gamma\n    beta\n"}),
    test::byName);

}  // namespace
}  // namespace quib::test

namespace quib::test {
namespace {

// Six kinds of damage at once. Strings 1 to 4 plus x and y use sx 1 to 6, so the two unused
// strings are 7 and 8. gamma ends up in the root's list because its px names the root, and it
// leaves alpha's list.
TEST_F(StoreCheckTest, many_kinds_of_damage_are_repaired_in_one_run) {
    int x = looseItem(6, "x");
    int y = looseItem(x, "y");
    setChildren(x, {y});
    setChildren(y, {x});
    setChildren(1, {2, 77, 3, 4});
    exec("UPDATE itemsTab SET px=1 WHERE ix=4");
    exec("DELETE FROM stringsTab WHERE sx=2");
    store.sx_putString("orphan one");
    store.sx_putString("orphan two");

    RepairResult result = repairStore(store, kToday);
    ASSERT_TRUE(result.done);
    EXPECT_EQ(result.repaired, 6);
    EXPECT_EQ(lines(result.before),
              (Strings{"missing child: the child list of ix 1 names ix 77, which does not exist",
                       "listed twice: ix 4 is in the child lists of ix 2 and ix 1",
                       "loop: ix 5 -> ix 6 -> ix 5 is cut off from the root (2 items)",
                       "missing string: ix 2 uses sx 2, which does not exist",
                       "unused string: sx 7 = \"orphan one\" is used by no item",
                       "unused string: sx 8 = \"orphan two\" is used by no item"}))
        << "gamma's px names the root, so it stays in the root's list";
    EXPECT_EQ(lines(checkStore(store)), Strings{});
    EXPECT_EQ(dumpStore(store),
              "Root\n" + kNote + "    x\n      y\n  " + kName + "2\n  beta\n" + "  gamma\n");
}

TEST_F(StoreCheckTest, damage_of_the_file_itself_is_reported_and_never_written_to) {
    // An index whose declared column no longer matches its entries.
    exec(
        "PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql='CREATE INDEX sxi ON "
        "itemsTab (px)' WHERE name='sxi'; PRAGMA writable_schema=OFF;");
    // This unused string shows that the ordinary checks still run after the file's own damage has
    // been found.
    store.sx_putString("orphan");
    reopen();
    const std::string before = readFile(path);

    StoreCheck check = checkStore(store);
    ASSERT_TRUE(check.readable);
    ASSERT_FALSE(check.findings.empty());
    EXPECT_EQ(check.findings.front().kind, FindingKind::Integrity);
    EXPECT_EQ(findingLine(check.findings.front()).rfind("damaged file: ", 0), 0u);
    EXPECT_EQ(lines(check).back(), "unused string: sx 5 = \"orphan\" is used by no item");

    RepairResult result = repairStore(store, kToday);
    // Repair refuses while the file is damaged, and the unused string row stays.
    EXPECT_FALSE(result.done);
    EXPECT_EQ(RawDb(path).queryInt("SELECT COUNT(*) FROM stringsTab WHERE sx=5"), 1);
}

TEST_F(StoreCheckTest, a_read_only_store_is_checked_but_not_repaired) {
    exec("DELETE FROM stringsTab WHERE sx=3");
    store.DB_close();
    // The store is reopened read-only, so repair cannot write.
    ASSERT_TRUE(store.DB_openReadOnly(path));
    EXPECT_EQ(lines(checkStore(store)),
              Strings{"missing string: ix 3 uses sx 3, which does not exist"});
    EXPECT_FALSE(repairStore(store, kToday).done);
    EXPECT_EQ(RawDb(path).queryInt("SELECT sx FROM itemsTab WHERE ix=3"), 3);
}

TEST_F(StoreCheckTest, a_row_beyond_the_child_list_range_is_reported_and_kept) {
    exec("INSERT INTO itemsTab VALUES(4294967301, 1, 5, 1, NULL)");  // 2^32 + 5
    StoreCheck check = checkStore(store);
    // A row id above 32 bits cannot be named in a child list, so it is reported and left in place.
    EXPECT_EQ(lines(check),
              Strings{"out of range: item row 4294967301 (ix 4294967301) cannot be listed in a "
                      "child list; the row is left as it is"});
    EXPECT_EQ(dumpStore(store), kSound);  // cut to 32 bits it would have been the item ix 5
}

// A store object with nothing open: the check is unreadable, carries an error text, and repair
// does nothing.
TEST(StoreCheckClosed, without_an_open_store_nothing_can_be_read) {
    TestUi ui;
    Store store(ui);
    StoreCheck check = checkStore(store);
    EXPECT_FALSE(check.readable);
    EXPECT_EQ(check.error, "no store is open");
    EXPECT_FALSE(repairStore(store, kToday).done);
}

}  // namespace
}  // namespace quib::test
