// Creating items: new items and note lines, blank lines, clones.
#include <cstdlib>

#include "editing/edit_step.h"
#include "model/node_look.h"
#include "model/type_ids.h"
#include "model/type_table.h"
#include "platform/clock.h"
#include "store/store.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"
#include "util/date_stamp.h"

namespace quib {

// Adds one item: before the selection as its sibling, or with `inside` as the selection's first
// child. Empty text makes a blank line, stored as " " with type txBlankLine; other text gets the
// type read from the text (typeFromText). It refuses with a warning when nothing is selected, when
// the selection's data() is 0 or less, or when a root would get a sibling.
bool ItemEditor::node_new(const std::string& text, bool inside, bool startEdit) {
    TreeNode* selected = m_tree.selected();
    if (!selected || selected->data() <= 0 || (!inside && isRoot(selected))) {
        sound(Sound::Warning);
        return false;
    }
    finishPendingClone();
    const bool blank = text.empty();
    TreeNode* node = nullptr;
    {
        // Everything up to step.finish() runs inside one edit step. A failed step returns false
        // before the selection, the edited flag or the sound change.
        EditStep step(*this);
        if (step.failed()) return false;
        if (inside) m_loader.node_loadChildren(selected);
        TreeNode* parent = inside ? selected : selected->parent();
        // Using the selection's own row puts the new node in front of the selection. It has data 0
        // until node_register runs.
        node = m_tree.insertNode(parent, inside ? 0 : selected->row(), blank ? " " : text, 0);
        const bool registered = m_loader.node_register(inside ? nullptr : selected, node, true,
                                                       blank ? txBlankLine : typeFromText);
        // If registration fails or the new id is not listed under the parent, the node leaves the
        // tree again, and finish() then returns false.
        if (!registered || !isListedUnder(parent->data(), node->data())) {
            removeNode(node);
            step.fail();
        }
        if (!step.finish()) return false;
    }
    if (inside) m_tree.setExpanded(selected, true);
    m_loader.node_setSelectedPos(node, true, false);
    m_hooks.setEdited();
    sound(Sound::NewItem);
    if (startEdit) {
        // immediateEdit is set before beginEdit and cleared again when editing cannot start, so it
        // never stays set without an edit.
        m_state.immediateEdit = true;
        if (!beginEdit(node)) m_state.immediateEdit = false;
    }
    return true;
}

bool ItemEditor::newStampedItem(int typeId, bool inside) {
    if (!available(inside ? EditCommand::NewItemInside : EditCommand::NewItem)) {
        sound(Sound::Warning);
        return false;
    }
    std::string text =
        m_types.tx_tx2TxChars(typeId, false, false) + dateStamp(m_clock.now()) + " -";
    return node_new(text, inside, true);
}

bool ItemEditor::newBlankLine(bool inside) {
    if (!available(inside ? EditCommand::NewItemInside : EditCommand::NewItem)) {
        sound(Sound::Warning);
        return false;
    }
    // node_new selects the new blank line; the old selection is kept here and selected again after
    // the content list is refreshed.
    TreeNode* selected = m_tree.selected();
    if (!node_new("", inside, false)) return false;
    m_hooks.contentListRefresh();
    m_tree.select(selected);
    return true;
}

TreeNode* ItemEditor::newItemAt(TreeNode* parent, int row, const std::string& text, int type) {
    // Works only inside an open step (m_stepDepth above 0). `row` may be 0 through childCount, and
    // childCount appends.
    if (m_stepDepth == 0 || !parent || row < 0 || row > parent->childCount()) return nullptr;
    const bool before = row < parent->childCount();
    // Registration is relative to a neighbour. With 3 children, row 1 registers before child 1;
    // row 3 registers after child 2 (before is false); row 0 of an empty parent has no neighbour.
    TreeNode* prior = before ? parent->child(row) : row > 0 ? parent->child(row - 1) : nullptr;
    TreeNode* node = m_tree.insertNode(parent, row, text, 0);
    if (!m_loader.node_register(prior, node, before, type) ||
        !isListedUnder(parent->data(), node->data())) {
        removeNode(node);
        // Marks the enclosing step as failed, so the caller's step ends without the change.
        failStep();
        return nullptr;
    }
    return node;
}

}  // namespace quib
