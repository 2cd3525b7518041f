/*
 * Exercises link handling between items: counting the items that hold a link's text, jumping from
 * a link to its origin, finding an origin by its text, and cloning a node either as a pending link
 * or as a plain copy. The fixture stores Root, a folder holding "the origin", and a link item at
 * root level of negative type -txNote with the same text. It then loads the root and its children
 * through a TreeLoader. Recorded captures the hook calls, and the tests compare them together with
 * tree state and store rows.
 */
#include <gtest/gtest.h>

#include "model/type_ids.h"
#include "model/type_table.h"
#include "store/store_fixture.h"
#include "tree/links.h"
#include "tree/origins.h"
#include "tree/tree_dump.h"
#include "tree/tree_loader.h"

namespace quib {
namespace {

// Records each hook call in order: the texts handed to search, the texts of nodes added to
// history, and the typed texts of created items.
struct Recorded : LinkHooks, TreeHooks {
    void searchItem(const std::string& text) override { searched.push_back(text); }
    void historyAdd(TreeNode* node) override { history.push_back(node->text()); }
    void itemCreated(const NewItem& item) override { created.push_back(item.typedText); }
    std::vector<std::string> searched, history, created;
};

class LinksTest : public test::StoreTest {
protected:
    // The loader borrows the fixture's store and ui and the members declared before it, so types,
    // tree and registry must stay declared ahead of loader to be constructed first.
    LinksTest() : loader(store, tree, registry, types, nullptr, ui) {}

    void SetUp() override {
        StoreTest::SetUp();
        // The hooks are set before anything is loaded, so any hook call made during loading lands
        // in Recorded.
        loader.setHooks(&hooks);
        root = addItem(0, txQuibIcon, "Root");
        folder = addItem(root, txNote, "folder");
        origin = addItem(folder, txNote, "the origin");
        // The negative type makes this the link item; it shares its text with origin.
        link = addItem(root, -txNote, "the origin");
        loader.loadRoot();
        // Only the root's children are loaded here, so origin, two levels down under folder, has
        // no node yet.
        loader.node_loadChildren(tree.top(0));
    }

    TxCharList types;
    Tree tree;
    NodeRegistry registry;
    TreeLoader loader;
    Recorded hooks;
    int root = 0, folder = 0, origin = 0, link = 0;
};

TEST_F(LinksTest, counts_origins_and_notes_links) {
    bool hasLinks = false;
    // origin's text has one plain holder, and hasLinks reports that a link shares it; after a
    // second plain holder is added, the count taken from the link is 2, and ix 0 gives 0.
    EXPECT_EQ(ix_ixsx2originCount(store, origin, hasLinks), 1);
    EXPECT_TRUE(hasLinks);
    addItem(root, txNote, "the origin");  // an item lot: a second holder of the text
    EXPECT_EQ(ix_ixsx2originCount(store, link, hasLinks), 2);
    EXPECT_EQ(ix_ixsx2originCount(store, 0, hasLinks), 0);
}

TEST_F(LinksTest, a_jump_loads_the_origins_branch_and_selects_it) {
    TreeNode* linkNode = loader.nodeOf(link);
    ASSERT_TRUE(isJumpSource(linkNode));
    EXPECT_EQ(loader.nodeOf(origin), nullptr);  // its branch is not loaded yet
    // The jump builds up the origin's branch and selects it; both history adds carry "the origin",
    // because the link and the origin have the same text.
    ASSERT_TRUE(ex_jump2origin(store, loader, ui, hooks, linkNode, false));
    EXPECT_EQ(tree.selected(), loader.nodeOf(origin));
    EXPECT_EQ(hooks.history, (std::vector<std::string>{"the origin", "the origin"}));
}

// With two plain holders of the text the origin is ambiguous, so the jump returns false and passes
// the text to searchItem instead.
TEST_F(LinksTest, an_item_lot_makes_the_jump_a_search) {
    addItem(root, txNote, "the origin");
    EXPECT_FALSE(ex_jump2origin(store, loader, ui, hooks, loader.nodeOf(link), false));
    EXPECT_EQ(hooks.searched, std::vector<std::string>{"the origin"});
}

// After the origin is deleted, the link node still shows the shared text, and a jump returns false
// with one ui message.
TEST_F(LinksTest, a_link_whose_origin_was_deleted_keeps_its_text_and_finds_nothing) {
    ASSERT_TRUE(store.ix_delete(origin, true));
    store.sx_countGet();
    TreeNode* node = loader.nodeOf(link);
    EXPECT_EQ(node->text(), "the origin");
    EXPECT_FALSE(ex_jump2origin(store, loader, ui, hooks, node, false));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"target not found"});
}

// An item under a report counts as an origin only when no other holder exists; here the plain item
// at root level wins.
TEST_F(LinksTest, an_origin_under_a_report_counts_only_when_there_is_no_other) {
    int report = addItem(root, txWorksReport, "~~works");
    addItem(report, txNote, "entry");
    int real = addItem(root, txNote, "entry");
    tree.clear();  // the tree was loaded before these items existed
    registry.clear();
    loader.loadRoot();
    TreeNode* found = stringNonLink2nodeOrigin(store, loader, "entry");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->data(), real);
}

// Cloning the link onto folder with false gives a new link item placed before the target: overlay
// 2, selected, first among Root's children, type -txNote with the same string, and one itemCreated
// call whose text carries the marker byte and a ". " prefix.
TEST_F(LinksTest, clone_makes_a_pending_link_before_the_target) {
    TreeNode* target = loader.nodeOf(folder);
    TreeNode* clone = node_clone(store, loader, types, hooks, loader.nodeOf(link), target, false);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->overlay(), 2);
    EXPECT_EQ(tree.selected(), clone);
    EXPECT_EQ(store.childrenOf(root)->at(0), clone->data());
    std::optional<ItemRow> row = store.readItemRow(clone->data());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->tx, -txNote);
    EXPECT_EQ(store.sx_sx2string(row->sx), "the origin");
    EXPECT_EQ(hooks.created, std::vector<std::string>{"\xB0. the origin"});
}

// Cloning a file item onto itself with true gives a plain file item (overlay -1) as the file's
// first child; deleting that clone leaves the string in the store.
TEST_F(LinksTest, cloning_a_file_item_makes_an_equal_plain_item) {
    int file = addItem(root, txFile, "/home/u/plan.txt");
    tree.clear();
    registry.clear();
    loader.loadRoot();
    loader.node_buildUpTree(file, true);
    TreeNode* fileNode = loader.nodeOf(file);
    TreeNode* clone = node_clone(store, loader, types, hooks, fileNode, fileNode, true);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->overlay(), -1);
    EXPECT_EQ(store.readItemRow(clone->data())->tx, txFile);
    EXPECT_EQ(store.childrenOf(file)->front(), clone->data());
    ASSERT_TRUE(store.ix_delete(clone->data(), true));
    EXPECT_NE(store.sx_string2sx("/home/u/plan.txt"), 0);  // the other holder keeps the text
}

}  // namespace
}  // namespace quib
