/*
 * Jumps from a link or a report entry to the item it stands for, and clones an item as a new
 * link-like entry next to or inside a target node. ex_jump2origin resolves the node's text to its
 * origin and takes one of three paths: not found, several origins (handed to a search), or a
 * single origin, which is selected. node_clone first writes the new item record and its place in
 * the parent's child list to the store in one batch. Only after the commit does it insert the tree
 * node, register it, report the creation and select it.
 */
#include "tree/links.h"

#include <cstdlib>

#include "model/node_look.h"
#include "model/type_ids.h"
#include "model/type_table.h"
#include "platform/ui.h"
#include "store/batch.h"
#include "store/store.h"
#include "tree/origins.h"
#include "tree/tree_loader.h"

namespace quib {

// A node can be a jump source only with a positive data id: it must be a link itself, or a
// non-report child of a report node.
bool isJumpSource(const TreeNode* node) {
    if (!node || node->data() <= 0) return false;
    if (node->isLink()) return true;
    const TreeNode* parent = node->parent();
    return parent && isReportType(parent->type()) && !isReportType(node->type());
}

bool ex_jump2origin(Store& store, TreeLoader& loader, Ui& ui, LinkHooks& hooks, TreeNode* node,
                    bool searchOnFail) {
    std::string text = node->text();
    TreeNode* origin = stringNonLink2nodeOrigin(store, loader, text);
    // On failure, searchOnFail lets the caller turn the miss into an element search for the same
    // text.
    if (!origin || origin == node) {
        ui.beep();
        ui.message("target not found");
        if (searchOnFail) hooks.searchElements(text);
        return false;
    }
    // Several origins are not jumped to; the item search shows them all instead.
    if (hasSeveralOrigins(store, origin->data())) {
        hooks.searchItem(text);
        return false;
    }
    // Both the node left and the origin reached are recorded, so Back returns to the source.
    hooks.historyAdd(node);
    loader.node_setSelectedPos(origin, true, false);
    hooks.historyAdd(origin);
    return true;
}

TreeNode* node_clone(Store& store, TreeLoader& loader, const TxCharList& types, LinkHooks& hooks,
                     TreeNode* origin, TreeNode* target, bool inside) {
    std::optional<ItemRow> row = store.readItemRow(origin->data());
    TreeNode* parent = inside ? target : target->parent();
    if (!row || !parent) return nullptr;
    int id = std::abs(row->tx);
    // File and internet types keep their positive id and a blank line stays a blank line; every
    // other type is stored negated, so id 5 gives -5. Only negative types get overlayPendingClone.
    int tx = id == txFile || id == txInternet ? id : id == txBlankLine ? txBlankLine : -id;
    // A blank line carries no string.
    int sx = id == txBlankLine ? 0 : row->sx;

    // Children are loaded before inserting at position 0, so the new node and the loaded children
    // share one order.
    if (inside) loader.node_loadChildren(target);
    Tree& tree = loader.tree();
    int position = inside ? 0 : target->row();
    TreeNode* previous = position > 0 ? parent->child(position - 1) : nullptr;

    // The new record and the parent's updated child list are written in one batch; if ix_New or
    // the commit fails, nothing is added to the tree.
    store::Batch batch(store);
    store.ixRec() = {0, parent->data(), tx, sx};
    int ix = store.ix_New();
    if (ix <= 0) return nullptr;
    TIntegerList& space = store.spaceList();
    store.ix_Space_Read(parent->data());
    // Inside puts the new ix first in the parent's list; otherwise it goes just before the
    // target's ix.
    if (inside)
        space.insertAt(ix, 0);
    else
        space.insertPriorValue(target->data(), ix);
    store.ix_Space_Write(parent->data());
    if (!batch.commit()) return nullptr;

    TreeNode* node = tree.insertNode(parent, position, "", ix);
    std::string text = tx == txBlankLine ? "" : origin->text();
    NodeLook look = nodeLook(tx, text, nullptr);
    tree.setText(node, look.text);
    tree.setLook(node, look.image, look.selectedImage, tx < 0 ? overlayPendingClone : look.overlay);
    loader.registry().add(ix, node);
    loader.hooks().setEdited();
    // The creation report names the preceding sibling's data id, or 0 when the clone is first.
    loader.hooks().itemCreated({ix, parent->data(), previous ? previous->data() : 0,
                                types.tx_tx2TxChars(id, tx < 0, true) + text});
    loader.node_setSelectedPos(node, true, false);
    hooks.historyAdd(node);
    return node;
}

}  // namespace quib
