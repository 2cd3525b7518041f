// Sibling positions through long runs of inserts, removals, moves and level insertions at
// random places, checked against a plain list after every step.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tree/tree.h"

namespace quib {
namespace {

// The ranges first..last are inclusive, so a call for rows 2 to 4 adds 3.
struct Counting : TreeObserver {
    void nodesInserted(TreeNode*, int first, int last) override { inserted += last - first + 1; }
    void nodesRemoved(TreeNode*, int first, int last) override { removed += last - first + 1; }
    int inserted = 0;
    int removed = 0;
};

// Children must match the expected values in order, and each child's row() must equal its index;
// failures are tagged with the step.
void expectSame(const TreeNode* holder, const std::vector<int32_t>& expected, int step) {
    ASSERT_EQ(holder->childCount(), static_cast<int>(expected.size())) << "step " << step;
    for (int i = 0; i < holder->childCount(); ++i) {
        ASSERT_EQ(holder->child(i)->data(), expected[static_cast<size_t>(i)]) << "step " << step;
        ASSERT_EQ(holder->child(i)->row(), i) << "step " << step;
    }
}

// Runs 3000 random steps on two top-level lists a and b, mirrored in inA and inB, and compares
// both against their mirrors after every step.
TEST(TreeRows, positions_stay_right_through_changes_anywhere_in_long_lists) {
    Tree tree;
    Counting observer;
    tree.setObserver(&observer);
    TreeNode* a = tree.appendNode(nullptr, "a", 1);
    TreeNode* b = tree.appendNode(nullptr, "b", 2);
    std::vector<int32_t> inA, inB;
    // The fixed seed makes the run repeatable, so a failing step number always names the same
    // sequence.
    std::mt19937 random(17);
    // Returns a value from 0 to n-1; callers pass size+1 where the end of a list is a valid
    // position.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    // Values start at 100 and only grow, so no inserted node shares a value with a, b or another
    // node.
    int32_t next = 100;
    for (int step = 0; step < 3000; ++step) {
        const int what = pick(10);
        // Inserting whenever a is empty keeps remove and move from picking a row in an empty list.
        if (what < 4 || inA.empty()) {  // insert, often next to the last change
            const int row = pick(static_cast<int>(inA.size()) + 1);
            tree.insertNode(a, row, "n", next);
            inA.insert(inA.begin() + row, next++);
        } else if (what < 6) {  // remove
            const int row = pick(static_cast<int>(inA.size()));
            tree.removeNode(a->child(row));
            inA.erase(inA.begin() + row);
        } else if (what < 8) {  // move to the other list and back
            const int row = pick(static_cast<int>(inA.size()));
            const int to = pick(static_cast<int>(inB.size()) + 1);
            tree.moveNode(a->child(row), b, to);
            // inA[row] is read before it is erased.
            inB.insert(inB.begin() + to, inA[static_cast<size_t>(row)]);
            inA.erase(inA.begin() + row);
            if (pick(2) == 0) {
                const int back = pick(static_cast<int>(inB.size()));
                const int at = pick(static_cast<int>(inA.size()) + 1);
                tree.moveNode(b->child(back), a, at);
                inA.insert(inA.begin() + at, inB[static_cast<size_t>(back)]);
                inB.erase(inB.begin() + back);
            }
        } else {  // a level of nodes at once
            const int row = pick(static_cast<int>(inA.size()) + 1);
            // Between 1 and 50 nodes arrive through one insertNodes call.
            std::vector<Tree::NewNode> level(static_cast<size_t>(1 + pick(50)));
            std::vector<int32_t> values;
            for (Tree::NewNode& node : level) values.push_back(node.data = next++);
            tree.insertNodes(a, row, level);
            inA.insert(inA.begin() + row, values.begin(), values.end());
        }
        expectSame(a, inA, step);
        expectSame(b, inB, step);
        // A fatal ASSERT inside expectSame only leaves that helper, so the loop has to stop here.
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(a->row(), 0);
    EXPECT_EQ(b->row(), 1);
    // Insert notifications minus removals must equal the nodes still present, the children of both
    // lists plus a and b, so each move has to net to zero.
    EXPECT_EQ(observer.inserted - observer.removed, static_cast<int>(inA.size() + inB.size()) + 2);
}

}  // namespace
}  // namespace quib
