// The editor's shared helpers, its recording hooks, command availability and lifecycle.
#include "editing/item_editor.h"

#include <algorithm>
#include <cstdlib>

#include "editing/edit_step.h"
#include "model/node_look.h"
#include "model/type_ids.h"
#include "model/type_table.h"
#include "platform/shell.h"
#include "store/store.h"
#include "tree/links.h"
#include "tree/node_registry.h"
#include "tree/origins.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"

namespace quib {

// Nested steps share the outermost step's transaction. Only the outermost step (depth 0 on entry)
// clears the failure flag and the rename list, sets a recorder checkpoint, remembers the selected
// item's ix and opens the store batch. A batch that is not ok at once marks the step failed, so
// callers check failed() before they write.
EditStep::EditStep(ItemEditor& editor) : m_editor(editor), m_outer(editor.m_stepDepth++ == 0) {
    if (!m_outer) return;
    m_editor.m_stepFailed = false;
    m_editor.m_stepRenames.clear();
    m_editor.m_recorder.checkpoint();
    TreeNode* selected = m_editor.m_tree.selected();
    m_selected = selected ? selected->data() : 0;
    m_batch.emplace(m_editor.m_store);
    if (!m_batch->ok()) m_editor.m_stepFailed = true;
}

EditStep::~EditStep() {
    finish();
}

// A second call only reports the result. An inner step just lowers the depth and reports the
// shared flag. The outer step commits only when no operation failed and the batch commit itself
// succeeds.
bool EditStep::finish() {
    if (m_finished) return !m_editor.m_stepFailed;
    m_finished = true;
    --m_editor.m_stepDepth;
    if (!m_outer) return !m_editor.m_stepFailed;
    bool committed = !m_editor.m_stepFailed && m_batch->commit();
    if (!committed) {
        // The reload after the rollback starts from the selection: one that exists then.
        m_editor.m_tree.select(m_editor.m_registry.find(m_selected));
    }
    m_batch.reset();  // rolls the transaction back unless it was committed
    if (committed) {
        m_editor.m_recorder.dropCheckpoint();
        return true;
    }
    // After the rollback the remembered item may still exist in the store but have no loaded node;
    // the loader shows it again so the selection can return to it.
    if (m_selected > 0 && !m_editor.m_registry.contains(m_selected) &&
        m_editor.m_store.readItemRow(m_selected))
        m_editor.m_loader.ix_show(m_selected);
    m_editor.m_stepFailed = true;
    // Renames are undone newest first, each moved from its new name back to its old one, so a file
    // renamed twice in one step ends at its first name.
    auto& renames = m_editor.m_stepRenames;
    for (auto it = renames.rbegin(); it != renames.rend(); ++it)
        m_editor.m_shell.moveFile(it->second, it->first);
    renames.clear();
    // Records written during the step are dropped back to the checkpoint; treeReset then forgets
    // the open edit and the move marker, whose nodes the rollback may have changed.
    m_editor.m_recorder.rollBackToCheckpoint();
    m_editor.treeReset();
    return false;
}

ItemEditor::ItemEditor(const EditingParts& parts, TEditRecorder& recorder, EditingHooks& hooks)
    : m_store(parts.store),
      m_tree(parts.tree),
      m_loader(parts.loader),
      m_registry(parts.registry),
      m_types(parts.types),
      m_ui(parts.ui),
      m_shell(parts.shell),
      m_clock(parts.clock),
      m_icons(parts.icons),
      m_links(parts.links),
      m_recorder(recorder),
      m_hooks(hooks) {}

// Returns null for ix <= 0, or when the loader still yields no node after building the path to the
// item.
TreeNode* ItemEditor::loadedNode(int ix) {
    if (ix <= 0) return nullptr;
    if (TreeNode* node = m_registry.find(ix)) return node;
    m_loader.node_buildUpTree(ix, false);
    return m_registry.find(ix);
}

// A negative tx marks a link: the type chars of |tx| with the link flag come in front of the
// stored text.
std::string ItemEditor::typedText(int signedTx, const std::string& stored) const {
    return m_types.tx_tx2TxChars(std::abs(signedTx), signedTx < 0, true) + stored;
}

std::string ItemEditor::typedText(const TreeNode* node) const {
    if (node->type() == txBlankLine) return {};
    return m_types.tx_tx2TxChars(node->type(), node->isLink(), true) + node->text();
}

void ItemEditor::showRow(TreeNode* node, int signedTx, const std::string& stored) {
    NodeLook look = nodeLook(signedTx, stored, m_icons);
    m_tree.setText(node, look.text);
    m_tree.setLook(node, look.image, look.selectedImage, look.overlay);
}

// A missing row leaves the node as it is; the overlay is read before showRow replaces the look.
void ItemEditor::showStored(TreeNode* node) {
    std::optional<ItemRow> row = m_store.readItemRow(node->data());
    if (!row) return;
    int overlay = node->overlay();
    bool blank = std::abs(row->tx) == txBlankLine;
    // A blank line shows no text, so its string is not looked up.
    showRow(node, row->tx, blank ? std::string() : m_store.sx_sx2string(row->sx));
    // A fresh clone keeps its mark until it is finished.
    if (overlay == overlayPendingClone && row->tx < 0)
        m_tree.setLook(node, node->image(), node->selectedImage(), overlayPendingClone);
}

// The pending clone and the move marker are let go before the nodes are freed, so nothing here
// keeps pointing into the removed sub-tree.
void ItemEditor::removeNode(TreeNode* node) {
    if (TreeNode* pending = pendingClone(); pending && Tree::isInside(pending, node))
        m_hooks.pendingCloneEdited();
    if (m_moveMarker && Tree::isInside(m_moveMarker, node)) m_moveMarker = nullptr;
    m_hooks.contentListLeaving(node);
    m_registry.removeSubtree(node);
    m_tree.removeNode(node);
}

bool ItemEditor::isListedUnder(int px, int ix) {
    return m_store.childListHas(px, ix);
}

void ItemEditor::sound(Sound kind) {
    // The warning always sounds; every other sound only while edit sounds are on.
    if (kind != Sound::Warning && !m_hooks.editSoundsOn()) return;
    m_ui.sound(kind);
}

bool ItemEditor::isRoot(const TreeNode* node) const {
    return node && !node->parent();
}

// An entry is a non-report item directly under a report-type parent.
bool ItemEditor::isReportEntry(const TreeNode* node) const {
    const TreeNode* parent = node->parent();
    return parent && isReportType(parent->type()) && !isReportType(node->type());
}

bool ItemEditor::jumpToOrigin(TreeNode* node) {
    return ex_jump2origin(m_store, m_loader, m_ui, m_links, node, false);
}

// --- recording

void ItemEditor::itemCreated(const NewItem& item) {
    if (!m_state.recordingOn) return;
    // During a redo replay a null record is added in place of a new record.
    if (m_recorder.replay() == Replay::Redo) {
        m_recorder.Add(nullptr);
        return;
    }
    m_recorder.Add(makeEdRec(edNew, item.ix, item.px, item.previousSibling, item.typedText, 0));
}

void ItemEditor::itemDeleted(const DeletedItem& item, int deletedIx, int flags,
                             const std::string& kept) {
    if (!m_state.recordingOn) return;
    // A replay answers for the one item it is about.
    if (replaying() && item.ix != deletedIx) return;
    if (m_recorder.replay() == Replay::Redo) {
        m_recorder.Add(nullptr);
        return;
    }
    // Only the deleted item itself carries the file flags and kept name; its sub-items get 0 and
    // an empty string.
    m_recorder.Add(makeEdRec(edDel, item.ix, item.px, item.previousSibling,
                             typedText(item.tx, item.text), item.ix == deletedIx ? flags : 0,
                             item.ix == deletedIx ? kept : std::string()));
    // Undo must bring the parent back before its children.
    if (!replaying() && item.firstChildRecord >= 0)
        m_recorder.moveTopRecordTo(item.firstChildRecord);
}

// --- commands

bool ItemEditor::available(EditCommand command) const {
    // No command runs while an edit or move mode is open. Undo needs a record on the stack, redo a
    // record to redo.
    if (isEditing() || moveModeActive()) return false;
    if (command == EditCommand::Undo) return m_recorder.top() > 0;
    if (command == EditCommand::Redo) return m_recorder.redoCount() > 0;
    const TreeNode* selected = m_tree.selected();
    // Every other command needs a selected node whose item ix is above 0.
    if (!selected || selected->data() <= 0) return false;
    switch (command) {
        case EditCommand::NewItem:
        case EditCommand::MoveBackward:
        case EditCommand::Delete:
            return !isRoot(selected);
        case EditCommand::NewItemInside:
            // A child can't be added under a link, a blank line or a report entry.
            return !selected->isLink() && selected->type() != txBlankLine &&
                   !isReportEntry(selected);
        case EditCommand::Edit:
            return selected->type() != txBlankLine;
        case EditCommand::MoveForward: {
            // Moving forward places the item before the row above, which must exist and not be the
            // root.
            const TreeNode* above = rowAbove(const_cast<TreeNode*>(selected));
            return above && !isRoot(above);
        }
        default:
            return false;
    }
}

bool ItemEditor::run(EditCommand command) {
    // NewItem and NewItemInside pass this check but fall to the default below and return false.
    if (!available(command)) {
        sound(Sound::Warning);
        return false;
    }
    switch (command) {
        case EditCommand::MoveForward:
            return moveForward();
        case EditCommand::MoveBackward:
            return moveBackward();
        case EditCommand::Delete:
            return node_delete(m_tree.selected());
        case EditCommand::Undo:
            undo();
            return true;
        case EditCommand::Redo:
            redo();
            return true;
        case EditCommand::Edit:
            return beginEdit(m_tree.selected()).has_value();
        default:
            return false;
    }
}

// --- lifecycle

void ItemEditor::treeReset() {
    // Nodes held here may be gone, so the session, the edit flags and the marker are dropped.
    m_edit = Session();
    m_state.immediateEdit = false;
    m_state.editing = m_state.treeEditing = false;
    m_moveMarker = nullptr;
}

}  // namespace quib
