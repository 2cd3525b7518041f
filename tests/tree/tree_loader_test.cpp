/*
 * Drives TreeLoader against a real store: loading the root, expanding children in store list
 * order, building the path to a deep item, reporting missing or damaged data through ui, and
 * registering new tree nodes as store items. Each test adds items under the fixture's Root with
 * addItem, then loads them through loadRoot, node_loadChildren or ix_show. It checks the result
 * with dumpTree, nodeOf lookups, the registry count and store reads. A node that has unloaded
 * children shows a single "(holder)" child until it is expanded. Some tests damage the database
 * directly through RawDb to see where the loader stops.
 */
#include "tree/tree_loader.h"

#include <gtest/gtest.h>

#include "model/type_ids.h"
#include "model/type_table.h"
#include "store/store_fixture.h"
#include "support/case_names.h"
#include "tree/tree_dump.h"

namespace quib {
namespace {

// A store with a root and a few levels, loaded into a tree through the real loader.
class TreeLoaderTest : public test::StoreTest {
protected:
    TreeLoaderTest() : loader(store, tree, registry, types, nullptr, ui) {}

    void SetUp() override {
        StoreTest::SetUp();
        // Every test starts from this single root item, the parent of the items the tests add.
        root = addItem(0, txQuibIcon, "Root");
    }

    TxCharList types;
    Tree tree;
    NodeRegistry registry;
    TreeLoader loader;
    int root = 0;
};

// With no children the root gets no holder child, and the registry maps the root's ix to its node.
TEST_F(TreeLoaderTest, a_root_without_children_has_no_expand_button) {
    TreeNode* node = loader.loadRoot();
    EXPECT_EQ(dumpTree(node), "91 Root\n");
    EXPECT_EQ(node->childCount(), 0);
    EXPECT_EQ(loader.nodeOf(root), node);
}

// node_loadChildren reuses the holder as the first real child and appends the rest in list order;
// alpha gets its own holder for deep. The registry count of 4 is Root plus its three children,
// because deep is not loaded.
TEST_F(TreeLoaderTest, expanding_loads_the_children_in_list_order) {
    int a = addItem(root, txNote, "alpha");
    addItem(root, txBlankLine, "");
    addItem(a, txNote, "deep");
    addItem(root, -txNote, "alpha");
    TreeNode* node = loader.loadRoot();
    EXPECT_EQ(dumpTree(node), "91 Root\n  (holder)\n");
    TreeNode* holder = node->firstChild();
    loader.node_loadChildren(node);
    EXPECT_EQ(node->firstChild(), holder);  // the holder became the first child
    EXPECT_EQ(dumpTree(node), "91 Root\n  5 alpha\n    (holder)\n  7  \n  5 L alpha\n");
    EXPECT_EQ(registry.count(), 4);
}

// ix_show walks up from d, loads each level on the way, expands c and selects d; side is loaded as
// Root's child but stays collapsed with its holder, and nothing is reported.
TEST_F(TreeLoaderTest, showing_a_deep_item_loads_exactly_its_path) {
    int a = addItem(root, txNote, "a");
    int side = addItem(root, txNote, "side");
    addItem(side, txNote, "side child");
    int b = addItem(a, txNote, "b");
    int c = addItem(b, txNote, "c");
    int d = addItem(c, txNote, "d");
    loader.loadRoot();
    ASSERT_TRUE(loader.ix_show(d));
    EXPECT_EQ(tree.selected(), loader.nodeOf(d));
    EXPECT_EQ(dumpTree(tree.top(0)),
              "91 Root\n  5 a\n    5 b\n      5 c\n        5 d\n  5 side\n    (holder)\n");
    EXPECT_TRUE(loader.nodeOf(c)->expanded());
    EXPECT_FALSE(loader.nodeOf(side)->expanded());
    EXPECT_TRUE(ui.messages().empty());
}

// An unknown ix returns false with two ui messages, first from building the node tree and then
// from ix_show.
TEST_F(TreeLoaderTest, showing_a_missing_item_says_so_twice) {
    loader.loadRoot();
    EXPECT_FALSE(loader.ix_show(99));
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"error in buildNodeTree; no node for aIX = 99",
                                                       "ix_show failed for ix = 99"}));
}

// With x's parent rewritten to y, the walk up from y would go y, x, y and never end; the loader
// stops it, and ix_show returns false with its failure message.
TEST_F(TreeLoaderTest, a_loop_of_parents_ends_the_search_for_ancestors) {
    int a = addItem(root, txNote, "a");
    int x = addItem(a, txNote, "x");
    int y = addItem(x, txNote, "y");
    test::RawDb raw(path);
    raw.exec("UPDATE itemsTab SET px = " + std::to_string(y) + " WHERE ix = " + std::to_string(x));
    loader.loadRoot();
    EXPECT_FALSE(loader.ix_show(y));
    EXPECT_EQ(ui.messages().back(), "ix_show failed for ix = " + std::to_string(y));
}

// Deleting the "lost" string leaves its item without text: the store flags itself damaged, the
// node text starts with the error prefix, and node_init on the holder under "fine" then returns
// false.
TEST_F(TreeLoaderTest, a_missing_string_stops_loading_at_the_damaged_place) {
    int a = addItem(root, txNote, "fine");
    int b = addItem(root, txNote, "lost");
    addItem(a, txNote, "below");
    test::RawDb raw(path);
    raw.exec("DELETE FROM stringsTab WHERE strings = 'lost'");
    TreeNode* node = loader.loadRoot();
    loader.node_loadChildren(node);
    EXPECT_TRUE(store.storeDamaged());
    EXPECT_EQ(loader.nodeOf(b)->text().rfind("ERROR sx2str = ", 0), 0u);
    TreeNode* fine = loader.nodeOf(a);
    EXPECT_FALSE(loader.node_init(fine->firstChild()));
}

// priorRow is the row among Root's children that the new node is placed next to, and before
// chooses the side of it.
struct RegisterCase {
    const char* name;
    int priorRow;  // -1: no prior
    bool before;
    std::vector<std::string> order;
};

class NodeRegister : public TreeLoaderTest, public testing::WithParamInterface<RegisterCase> {};

TEST_P(NodeRegister, puts_the_new_item_where_the_node_stands) {
    addItem(root, txNote, "one");
    addItem(root, txNote, "two");
    TreeNode* node = loader.loadRoot();
    loader.node_loadChildren(node);
    const RegisterCase& c = GetParam();
    TreeNode* prior = c.priorRow >= 0 ? node->child(c.priorRow) : nullptr;
    // The tree row mirrors the place in the store: row 0 with no prior, the prior's row when
    // before, one past it otherwise; before_two gives row 1.
    int row = !prior ? 0 : c.before ? prior->row() : prior->row() + 1;
    TreeNode* fresh = tree.insertNode(node, row, ". new one", 0);
    // typeFromText makes the type come from the leading ". ", which gives txNote and is stripped
    // from the text.
    ASSERT_TRUE(loader.node_register(prior, fresh, c.before, typeFromText));
    std::vector<std::string> order;
    // The store's child list of Root gives the saved order, and each ix is mapped back to its
    // node's text.
    std::vector<int32_t> children = store.childrenOf(root).value_or(std::vector<int32_t>{});
    for (int32_t ix : children) order.push_back(loader.nodeOf(ix)->text());
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(fresh->type(), txNote);
    EXPECT_EQ(fresh->text(), "new one");
    ASSERT_TRUE(store.ix_Read(fresh->data()));
    EXPECT_EQ(store.ixRec().px, root);
}

// No prior puts the item first; with the second child as prior it goes before or after that child.
INSTANTIATE_TEST_SUITE_P(
    Places, NodeRegister,
    testing::Values(RegisterCase{"first", -1, false, {"new one", "one", "two"}},
                    RegisterCase{"before_two", 1, true, {"one", "new one", "two"}},
                    RegisterCase{"after_last", 1, false, {"one", "two", "new one"}}),
    test::byName);

// Knows one account name, as the value-account index would.
struct KnownAccount : TreeHooks {
    // Reports only "Bank" as a taken account name and keeps the added name and the created items
    // for the test to read.
    bool accountNameExists(const std::string& text) override { return text == "Bank"; }
    void accountNameAdded(const std::string& text, int) override { added = text; }
    void itemCreated(const NewItem& item) override { created.push_back(item); }
    std::string added;
    std::vector<NewItem> created;
};

// "** Bank" collides with the known name, so the text becomes "[autoID==ix] Bank", for example
// "[autoID==7] Bank" for ix 7. The node, the accountNameAdded hook and the stored string all get
// that text, and itemCreated gets it with "**" in front.
TEST_F(TreeLoaderTest, a_second_account_with_a_taken_name_gets_its_ix_in_front) {
    KnownAccount hooks;
    loader.setHooks(&hooks);
    TreeNode* node = loader.loadRoot();
    TreeNode* fresh = tree.insertNode(node, 0, "** Bank", 0);
    ASSERT_TRUE(loader.node_register(nullptr, fresh, true, typeFromText));
    std::string expected = "[autoID==" + std::to_string(fresh->data()) + "] Bank";
    EXPECT_EQ(fresh->text(), expected);
    EXPECT_EQ(hooks.added, expected);
    ASSERT_TRUE(store.ix_Read(fresh->data()));
    EXPECT_EQ(store.sx_sx2string(store.ixRec().sx), expected);
    ASSERT_EQ(hooks.created.size(), 1u);
    EXPECT_EQ(hooks.created[0].typedText, "**" + expected);
}

TEST_F(TreeLoaderTest, a_type_of_zero_is_refused) {
    TreeNode* node = loader.loadRoot();
    TreeNode* fresh = tree.insertNode(node, 0, "x", 0);
    // A type of 0 is refused with one ui message, and the call returns false.
    EXPECT_FALSE(loader.node_register(nullptr, fresh, true, 0));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"type<=0 in node_register, cancel"});
}

}  // namespace
}  // namespace quib
