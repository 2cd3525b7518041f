// Files found through the tree: first file children, covers and portraits.
#include "files/recognition/item_files.h"

#include "model/type_ids.h"
#include "tree/origins.h"
#include "tree/tree_loader.h"
#include "tree/tree_node.h"

namespace quib {

namespace {

// Items nest a few levels at most here; a damaged tree cannot keep the walk going.
constexpr int kMaxUp = 64;

// A null or non-link node comes back unchanged; a link is replaced by the node that
// stringNonLink2nodeOrigin finds for its text, and callers check that result for null.
TreeNode* throughLink(TreeNode* node, Store& store, TreeLoader& loader) {
    if (!node || !node->isLink()) return node;
    return stringNonLink2nodeOrigin(store, loader, node->text());
}

// The first picture child among the leading children (blank lines skipped).
TreeNode* leadingPicture(TreeNode* node, TreeLoader& loader) {
    // Children are loaded before they are counted. Only the first child that is not a blank line
    // is looked at, so a picture that follows other content is not taken.
    loader.node_loadChildren(node);
    for (int i = 0; i < node->childCount(); ++i) {
        TreeNode* child = node->child(i);
        if (child->type() == txBlankLine) continue;
        return child->type() == txGrafic ? child : nullptr;
    }
    return nullptr;
}

}  // namespace

std::string the_fileFirstText(TreeNode* node, Store& store, TreeLoader& loader) {
    node = throughLink(node, store, loader);
    if (!node) return {};
    // The node's children may not be loaded yet, and firstChild would not see them until they are.
    loader.node_loadChildren(node);
    TreeNode* first = node->firstChild();
    // The first child must be a file item and not a child holder; any other first child gives an
    // empty path.
    if (!first || first->isChildHolder() || first->type() != txFile) return {};
    return first->text();
}

std::string the_musicCover(TreeNode* node, Store& store, TreeLoader& loader) {
    // The walk climbs from a txNoteMusikMedium node through parents of the same two music types
    // until it reaches a txMusicBlue node. The cover is the file of that node's leading picture.
    // Any other type on the way ends the walk with an empty result, and kMaxUp bounds the climb.
    for (int up = 0; node && up < kMaxUp; ++up) {
        if (node->type() == txMusicBlue) {
            TreeNode* picture = leadingPicture(node, loader);
            return picture ? the_fileFirstText(picture, store, loader) : std::string();
        }
        TreeNode* parent = node->parent();
        if (node->type() != txNoteMusikMedium || !parent ||
            (parent->type() != txMusicBlue && parent->type() != txNoteMusikMedium))
            return {};
        node = parent;
    }
    return {};
}

std::string the_peopleIMG(TreeNode* node, Store& store, TreeLoader& loader) {
    auto isPerson = [](const TreeNode* n) {
        return n && (n->type() == txAuthor || n->type() == txUnknownZitatKontakt);
    };
    for (int up = 0; isPerson(node) && up < kMaxUp; ++up) {
        // A person with a leading picture of its own answers at once, before any parent is looked
        // at.
        if (TreeNode* picture = leadingPicture(node, loader))
            return the_fileFirstText(picture, store, loader);
        TreeNode* parent = node->parent();
        const std::string& text = node->text();
        // The name is the text before the first double blank, or the whole text when there is
        // none: "Abc  notes" gives "Abc". The walk goes up only while the parent is a person whose
        // text starts with that name.
        const std::string name = text.substr(0, text.find("  "));
        if (!isPerson(parent) || parent->text().compare(0, name.size(), name) != 0) return {};
        node = parent;
    }
    return {};
}

}  // namespace quib
