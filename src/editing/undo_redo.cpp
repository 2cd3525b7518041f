// Undo and redo: one record replayed through the operation that made the change. A MOVE is
// moved back, a CHANGE edited back; NEW and DEL groups are in undo_groups.cpp.
#include "editing/edit_step.h"
#include "model/type_table.h"
#include "platform/shell.h"
#include "store/store.h"
#include "tree/node_registry.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"
#include "util/file_helpers.h"

namespace quib {

void ItemEditor::undo() {
    if (isEditing() || m_recorder.top() <= 0) {
        sound(Sound::Warning);
        return;
    }
    EdRecPtr rec = m_recorder.at(m_recorder.top() - 1);
    m_recorder.setReplay(Replay::Undo);
    {
        EditStep step(*this);
        if (!step.failed()) ex_unDoReDo(rec);
        step.finish();
    }
    m_recorder.setReplay(Replay::None);
    m_recorder.showStatus();
}

void ItemEditor::redo() {
    if (isEditing() || m_recorder.redoCount() <= 0) {
        sound(Sound::Warning);
        return;
    }
    EdRecPtr rec = m_recorder.newestRedo();
    m_recorder.setReplay(Replay::Redo);
    {
        EditStep step(*this);
        if (!step.failed()) ex_unDoReDo(rec);
        step.finish();
    }
    m_recorder.setReplay(Replay::None);
    m_recorder.showStatus();
}

void ItemEditor::ex_unDoReDo(const EdRecPtr& rec) {
    if (!rec) {
        m_ui.message("ex_unDoReDo=NIL");
        return;
    }
    finishPendingClone();
    switch (rec->kind) {
        case edMove:
            replayMove(rec);
            break;
        case edNew:
            replayNewGroup(rec);
            break;
        case edDel:
            replayDelGroup(rec);
            break;
        case edChange:
            replayChange(rec);
            break;
        default:
            m_ui.message("ex_unDoReDo=NIL");
            break;
    }
}

void ItemEditor::replayMove(const EdRecPtr& rec) {
    TreeNode* node = loadedNode(rec->ix);
    TreeNode* parent = loadedNode(rec->px);
    if (!node || !parent || isRoot(node) || Tree::isInside(parent, node)) {
        m_ui.message("can't reMove");
        return;
    }
    const int currentPx = node->parent()->data();
    TreeNode* previous = node->previousSibling();
    const int currentPre = previous ? previous->data() : 0;
    const std::string text = typedText(node);
    m_loader.node_loadChildren(parent);
    TreeNode* pre = nullptr;
    if (rec->pre != 0 && parent->childCount() > 0) {
        pre = m_registry.find(rec->pre);
        if (!pre || pre->parent() != parent) {
            m_ui.message("can't reMove");
            return;
        }
    }
    m_state.recordingOn = false;
    bool moved = false;
    if (!pre) {
        moved = moveItem(node, parent, true);
    } else if (TreeNode* next = pre->nextSibling()) {
        moved = next == node || moveItem(node, next, false);
    } else {
        // Before the last child, then that child before the item: the item ends up last.
        moved = moveItem(node, pre, false) && moveItem(pre, node, false);
    }
    m_state.recordingOn = true;
    if (!moved) return;
    m_tree.select(node);
    m_hooks.setEdited();
    if (m_recorder.replay() == Replay::Redo)
        m_recorder.Add(nullptr);
    else
        m_recorder.Add(makeEdRec(edMove, rec->ix, currentPx, currentPre, text));
    m_hooks.moneyTotalsRefresh(currentPx);
    m_hooks.moneyTotalsRefresh(rec->ix);
}

void ItemEditor::replayChange(const EdRecPtr& rec) {
    TreeNode* node = loadedNode(rec->ix);
    if (!node) {
        m_ui.message("ERROR e2e");
        return;
    }
    m_tree.select(node);
    const int bits = rec->changeBits();
    m_state.replayMulti = bits & edChangeMulti;
    // A change of one item is undone on that item alone, whoever shares its string now.
    m_state.replaySingle = (bits & edChangeSingle) || !(bits & edChangeMulti);
    m_state.replayRename = bits & edChangeRename;
    m_state.replayFileMoved = bits & edChangeFileMoved;
    m_state.changeReplay = true;
    if (m_state.replayFileMoved && !replayFileMove(*rec, node)) {
        m_state.clearReplayFlags();
        return;
    }
    m_state.fileOpKept = m_state.replayFileMoved ? rec->kept : std::string();
    commitText(node, rec->text);
    m_state.fileOpKept.clear();
    m_state.clearReplayFlags();
    if (m_stepFailed) return;
    sound(Sound::Edit);
    m_hooks.moneyTotalsRefresh(rec->ix);
    m_hooks.contentListRefresh();
    m_hooks.historyEdited(node);
}

// Moves the file of a replayed file move. A move that replaced a file kept that file: undo
// puts it back at the target once the moved file is out of the way, redo puts it away again
// (into the same place) first. False when the step cannot be done; then no file has moved.
bool ItemEditor::replayFileMove(const TEdRec& rec, TreeNode* node) {
    // A page item's anchor goes along with the text, not with the file.
    const std::string from = withoutAnchor(node->text());
    const std::string to = withoutAnchor(m_types.tx_cutTxChars(rec.text, true));
    const bool replaced = !rec.kept.empty();
    const bool undo = m_recorder.replay() == Replay::Undo;
    std::string kept = rec.kept;
    if (replaced && !undo && !m_hooks.moveToDeletedFiles(to, kept)) return false;
    if (!m_shell.moveFile(from, to)) {
        if (replaced && !undo) m_hooks.restoreFromDeletedFiles(to, kept);
        if (replaced) {
            m_ui.message("fileMove fail\r" + from + "\rmove to\r" + to);
            return false;
        }
        m_ui.message("fileMove fail");
        m_state.replayFileMoved = false;
        return true;
    }
    if (replaced && undo && !m_hooks.restoreFromDeletedFiles(from, kept)) {
        // The replaced file cannot come back: the moved one returns to where it was.
        m_shell.moveFile(to, from);
        return false;
    }
    m_stepRenames.emplace_back(from, to);
    return true;
}

}  // namespace quib
