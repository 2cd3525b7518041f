#pragma once
#include <string>

namespace quib {

class TreeNode;

// The loaded sub-tree under and including `node` as text, one line per node:
// two blanks per depth, the type, "L" for a link, the text; "(holder)" for a child holder.
// Tests compare whole trees as one string with it.
std::string dumpTree(const TreeNode* node);

}  // namespace quib
