/*
 * Writes a node and its loaded descendants depth-first, each line indented two blanks per level; a
 * child holder prints as a marker and nothing below it is visited.
 */
#include "tree/tree_dump.h"

#include "tree/tree_node.h"

namespace quib {

namespace {

void dumpInto(const TreeNode* node, int depth, std::string& out) {
    out += std::string(2 * depth, ' ');
    if (node->isChildHolder()) {
        out += "(holder)\n";
        return;
    }
    out += std::to_string(node->type()) + (node->isLink() ? " L " : " ") + node->text() + "\n";
    for (int i = 0; i < node->childCount(); ++i) dumpInto(node->child(i), depth + 1, out);
}

}  // namespace

std::string dumpTree(const TreeNode* node) {
    std::string out;
    if (node) dumpInto(node, 0, out);
    return out;
}

}  // namespace quib
