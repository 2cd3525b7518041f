// Moving an item with its sub-tree: node_move, one visible row up or down, and move mode.
#include "editing/edit_step.h"
#include "model/type_ids.h"
#include "store/store.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"

namespace quib {

namespace {

bool showsChildren(const TreeNode* node) {
    // An expanded node with loaded children and no child holder shows its children as rows.
    return node->expanded() && node->childCount() > 0 && !node->hasChildHolder();
}

// The row right after the node and its sub-tree; null at the end of the tree.
TreeNode* rowAfterSubtree(const TreeNode* node) {
    // Climbs from the node to the first ancestor with a next sibling: for the last child of a last
    // child, this is the grandparent's next sibling.
    for (const TreeNode* n = node; n; n = n->parent())
        if (TreeNode* next = n->nextSibling()) return next;
    return nullptr;
}

}  // namespace

TreeNode* ItemEditor::rowAbove(TreeNode* node) const {
    TreeNode* above = node->previousSibling();
    // Without a previous sibling the parent is the row above; otherwise the previous sibling's
    // deepest last shown descendant.
    if (!above) return node->parent();
    while (showsChildren(above)) above = above->child(above->childCount() - 1);
    return above;
}

TreeNode* ItemEditor::rowBelow(TreeNode* node) const {
    return showsChildren(node) ? node->child(0) : rowAfterSubtree(node);
}

bool ItemEditor::moveItem(TreeNode* node, TreeNode* target, bool inside) {
    // Moving an item onto itself counts as done, with no write and no record.
    if (node == target) return true;
    TreeNode* oldParent = node->parent();
    const int ix = node->data();
    const int oldPx = oldParent->data();
    // Old parent, previous sibling and typed text are captured before the move, for the undo
    // record.
    TreeNode* previous = node->previousSibling();
    const int pre = previous ? previous->data() : 0;
    const std::string text = typedText(node);
    if (inside) m_loader.node_loadChildren(target);
    TreeNode* newParent = inside ? target : target->parent();
    const int newPx = newParent->data();

    // One shared space list buffer: the old parent's list is read and ix removed, then written
    // back with the item's new px before the new parent's list is read into the same buffer.
    TIntegerList& space = m_store.spaceList();
    m_store.ix_Space_Read(oldPx);
    const int position = space.indexOf(ix);
    // ix is missing from its parent's child list: the move stops before any write.
    if (position < 0) {
        m_ui.message("ERROR 1 in node_move");
        return false;
    }
    space.deleteAt(position);
    if (newPx != oldPx) {
        bool written = m_store.ix_Space_Write(oldPx) && m_store.ix_Read(ix);
        if (written) {
            m_store.ixRec().px = newPx;
            written = m_store.ix_Write();
        }
        if (!written) return failStep();
        m_store.ix_Space_Read(newPx);
    }
    const bool placed =
        inside ? space.insertAt(ix, 0) : space.insertPriorValue(target->data(), ix) >= 0;
    if (!placed || !m_store.ix_Space_Write(newPx)) return failStep();

    int row = inside ? 0 : target->row();
    // Same parent, node above target: removing it shifts target up one, e.g. node at row 1 and
    // target at row 4 give row 3.
    if (!inside && newParent == oldParent && node->row() < row) --row;
    m_tree.moveNode(node, newParent, row);
    if (inside) m_tree.setExpanded(target, true);
    // Redo replays add a null record, as in itemCreated.
    if (m_state.recordingOn) {
        if (m_recorder.replay() == Replay::Redo)
            m_recorder.Add(nullptr);
        else
            m_recorder.Add(makeEdRec(edMove, ix, oldPx, pre, text));
    }
    m_hooks.setEdited();
    // Money totals are refreshed for each of the old and new parents that is a money dir and not a
    // link.
    if (isMoneyType(node->type())) {
        if (oldParent->type() == txMoneyDir && !oldParent->isLink())
            m_hooks.moneyTotalsRefresh(oldPx);
        if (newParent->type() == txMoneyDir && !newParent->isLink())
            m_hooks.moneyTotalsRefresh(newPx);
    }
    return true;
}

bool ItemEditor::node_move(TreeNode* node, TreeNode* target, bool inside) {
    if (node && node == target) return true;
    // A target inside the node's own sub-tree, a root node, or the root as sibling target is
    // refused with a beep.
    if (!node || !target || node->data() <= 0 || target->data() <= 0 || isRoot(node) ||
        (!inside && isRoot(target)) || Tree::isInside(target, node)) {
        sound(Sound::Warning);
        return false;
    }
    finishPendingClone();
    bool moved = false;
    {
        EditStep step(*this);
        // The store ops and tree move share one transaction; a rolled-back step returns false
        // before the selection moves.
        if (step.failed()) return false;
        moved = moveItem(node, target, inside);
        if (!step.finish()) return false;
    }
    if (!moved) return false;
    m_tree.select(node);
    m_tree.scrollTo(node);
    m_hooks.contentListRefresh();
    return true;
}

bool ItemEditor::moveForward() {
    TreeNode* node = m_tree.selected();
    TreeNode* above = node ? rowAbove(node) : nullptr;
    if (!above || isRoot(above)) {
        sound(Sound::Warning);
        return false;
    }
    return node_move(node, above, false);
}

bool ItemEditor::moveBackward() {
    TreeNode* node = m_tree.selected();
    TreeNode* next = node ? node->nextSibling() : nullptr;
    // The target is the row below the next sibling, so the item lands past that sibling's row.
    TreeNode* below = next ? rowBelow(next) : nullptr;
    if (!below) {
        sound(Sound::Warning);
        return false;
    }
    return node_move(node, below, false);
}

void ItemEditor::moveMarkerStep(bool backward) {
    TreeNode* item = m_tree.selected();
    if (!item || isRoot(item) || isEditing()) {
        sound(Sound::Warning);
        return;
    }
    // The first step starts from the item's own row.
    TreeNode* marker = m_moveMarker ? m_moveMarker : item;
    TreeNode* next = nullptr;
    if (backward) {
        // The row right after the item is its own place: the first step goes one further.
        next = marker == item ? rowAfterSubtree(item) : rowBelow(marker);
        if (next && marker == item) next = rowBelow(next);
    } else {
        next = rowAbove(marker);
        while (next && next != item && Tree::isInside(next, item)) next = rowAbove(next);
    }
    if (!next || isRoot(next)) {
        sound(Sound::Warning);
        return;
    }
    // A marker on the item or on the row right after its sub-tree would move nothing, so it is
    // cleared.
    m_moveMarker = (next == item || next == rowAfterSubtree(item)) ? nullptr : next;
}

bool ItemEditor::finishMoveMode() {
    TreeNode* marker = m_moveMarker;
    m_moveMarker = nullptr;
    TreeNode* item = m_tree.selected();
    // With no marker, or one on the row right after the item's sub-tree, nothing moves.
    if (!marker || !item || marker == rowAfterSubtree(item)) return false;
    return node_move(item, marker, false);
}

}  // namespace quib
