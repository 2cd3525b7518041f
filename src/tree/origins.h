#pragma once
// Links and their origins. A link shares the string of another item, its origin, and has a
// negative tx; whatever non-link item holds the same string is an origin. Report entries
// count as origins only when no other origin exists.
#include <string>

namespace quib {

class Store;
class TreeLoader;
class TreeNode;

// The number of non-link items using the string of `key` (> 0: an ix; < 0: a negated sx;
// 0 gives 0). `hasLinks` tells whether a link uses it too.
int ix_ixsx2originCount(Store& store, int key, bool& hasLinks);

// The string of `ix` has several origins: more than two non-link users, or two of which
// neither is the other's report entry (the item has no report text).
bool hasSeveralOrigins(Store& store, int ix);

// The tree node of the origin of `text`, loading its branch; null when no non-link item
// holds the text. An origin under a report is taken only when there is no other.
TreeNode* stringNonLink2nodeOrigin(Store& store, TreeLoader& loader, const std::string& text);

}  // namespace quib
