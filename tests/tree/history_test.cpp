/*
 * Checks how History records visited tree nodes and how Mark captions the marked node, on a
 * fixture tree of a root with 40 children that each have one grandchild. The tests add nodes in
 * turn and read the entry texts back through texts(), newest first. They expect a visit to a
 * parent or a sibling to replace the entry before it, at most thirty entries, and back and forward
 * steps that first record the current selection. A deleted node must leave both History and Mark,
 * and entry and caption texts are shortened, flagged or have their ampersands doubled.
 */
#include <gtest/gtest.h>

#include "tree/history.h"
#include "tree/tree.h"

namespace quib {
namespace {

// A root with 40 children, each with one child of its own.
class HistoryTest : public testing::Test {
protected:
    // Each child i gets the value 10+i and its grandchild 100+i, so child 3 is 13 and grandchild 3
    // is 103; the tests compare nodes by text.
    void SetUp() override {
        root = tree.appendNode(nullptr, "root", 1);
        for (int i = 0; i < 40; ++i) {
            TreeNode* child = tree.appendNode(root, "child " + std::to_string(i), 10 + i);
            tree.appendNode(child, "grandchild " + std::to_string(i), 100 + i);
        }
    }
    // Keeps the order that entries() returns; the tests below expect the newest entry first.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const HistoryEntry& e : history.entries()) out.push_back(e.text);
        return out;
    }
    // Reads child i of the root from the tree on every call.
    TreeNode* child(int i) { return root->child(i); }

    Tree tree;
    TreeNode* root = nullptr;
    History history;
};

// Stepping from a grandchild up to its parent drops the grandchild's entry, so only the parent is
// left.
TEST_F(HistoryTest, going_up_from_a_new_child_replaces_its_entry) {
    history.add(child(3)->child(0));
    history.add(child(3));
    EXPECT_EQ(texts(), std::vector<std::string>{"child 3"});
}

// Three adds end in two entries: the repeated child 3 appears once, in front, and the grandchild
// it led down to stays behind it.
TEST_F(HistoryTest, going_down_and_back_up_keeps_both_with_the_parent_first) {
    history.add(child(3));
    history.add(child(3)->child(0));
    history.add(child(3));
    EXPECT_EQ(texts(), (std::vector<std::string>{"child 3", "grandchild 3"}));
}

// Each visit to a sibling replaces the previous sibling's entry, so three adds leave one entry.
TEST_F(HistoryTest, walking_along_siblings_leaves_one_entry) {
    history.add(child(1));
    history.add(child(2));
    history.add(child(3));
    EXPECT_EQ(texts(), std::vector<std::string>{"child 3"});
}

// Grandchildren of different children are unrelated, so each add stays; the 31st add pushes out
// the oldest, grandchild 0.
TEST_F(HistoryTest, keeps_the_newest_thirty) {
    for (int i = 0; i < 31; ++i) history.add(child(i)->child(0));
    ASSERT_EQ(history.entries().size(), 30u);
    EXPECT_EQ(history.entries().front().text, "grandchild 30");
    EXPECT_EQ(history.entries().back().text, "grandchild 1");  // the first visit is gone
}

// back(selected) records the passed selection before it steps, which is why forward from child 5
// returns to it; going back past the oldest entry or forward past the newest gives nullptr.
TEST_F(HistoryTest, back_first_records_the_selected_item_so_forward_returns) {
    history.add(child(1));
    history.add(child(5));
    TreeNode* selected = child(9)->child(0);
    EXPECT_EQ(history.back(selected), child(5));
    EXPECT_EQ(history.back(child(5)), child(1));
    EXPECT_EQ(history.back(child(1)), nullptr);  // nothing older
    EXPECT_EQ(history.forward(child(1)), child(5));
    EXPECT_EQ(history.forward(child(5)), selected);
    EXPECT_EQ(history.forward(selected), nullptr);
}

// set() returns true once a node is marked, and the caption switches from the no-mark text to the
// node's text; remove() on History and on Mark clears the deleted node from both.
TEST_F(HistoryTest, a_deleted_item_leaves_the_history_and_the_mark) {
    Mark mark;
    EXPECT_EQ(mark.caption(), "&mark: no active mark");
    ASSERT_TRUE(mark.set(child(4)));
    EXPECT_EQ(mark.caption(), "&mark: child 4");
    history.add(child(4));
    history.add(child(8));
    history.remove(child(4));
    mark.remove(child(4));
    EXPECT_EQ(texts(), std::vector<std::string>{"child 8"});
    EXPECT_EQ(mark.caption(), "&mark: no active mark");
}

// setLook(5, 5, 1) flags the node as a link, so its entry gets a leading marker byte and two
// blanks, and its 80 characters are cut to 70 followed by three dots; an ampersand is doubled, so
// "Tom & Jerry" becomes "Tom && Jerry".
TEST_F(HistoryTest, entry_texts_mark_links_cut_long_texts_and_double_ampersands) {
    TreeNode* link = tree.appendNode(root, std::string(80, 'x'), 500);
    tree.setLook(link, 5, 5, 1);
    EXPECT_EQ(History::entryText(link), "\xB0  " + std::string(70, 'x') + "...");
    TreeNode* amp = tree.appendNode(root, "Tom & Jerry", 501);
    EXPECT_EQ(History::entryText(amp), "Tom && Jerry");
}

}  // namespace
}  // namespace quib

namespace quib {
namespace {

// A 60-character text is cut to 45 characters plus dots after set(), and to 50 after edited() is
// called for the same node.
TEST(MarkCaption, a_long_mark_shows_45_characters_and_after_an_edit_50) {
    Tree tree;
    TreeNode* node = tree.appendNode(nullptr, std::string(60, 'm'), 7);
    Mark mark;
    ASSERT_TRUE(mark.set(node));
    EXPECT_EQ(mark.caption(), "&mark: " + std::string(45, 'm') + "...");
    mark.edited(node);
    EXPECT_EQ(mark.caption(), "&mark: " + std::string(50, 'm') + "...");
}

}  // namespace
}  // namespace quib
