// The delete command: its questions, the sub-tree delete and its records as one group.
#include <cstdlib>

#include "editing/edit_step.h"
#include "editing/recorded_delete.h"
#include "model/type_ids.h"
#include "store/store.h"
#include "tree/origins.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"
#include "util/file_helpers.h"

namespace quib {

namespace {

// A missing child list or an unreadable child counts as no child; only a readable non-blank child
// returns true.
bool hasNonBlankChild(Store& store, int ix) {
    std::optional<std::vector<int32_t>> children = store.childrenOf(ix);
    if (!children) return false;
    for (int32_t child : *children) {
        std::optional<ItemRow> row = store.readItemRow(child);
        if (row && std::abs(row->tx) != txBlankLine) return true;
    }
    return false;
}

}  // namespace

bool ItemEditor::node_delete(TreeNode* node) {
    // Items with ix 0 or 1 and the root are never deleted here.
    if (!node || node->data() <= 1 || isRoot(node) || isEditing()) return false;
    finishPendingClone();
    const int ix = node->data();
    if (m_ui.ask("Delete the item:\r\r" + node->text(), "Delete", Buttons::OkCancel, Answer::Ok) !=
        Answer::Ok)
        return false;
    // The sub-item warning is skipped when every child is a blank line.
    if (hasNonBlankChild(m_store, ix) &&
        m_ui.ask("All sub-items will also be deletet<!>\r\rOriginals of links may be deleted "
                 "without giving a hint!",
                 "Really delete?", Buttons::OkCancel, Answer::Ok) != Answer::Ok)
        return false;
    std::optional<ItemRow> row = m_store.readItemRow(ix);
    if (!row) return false;
    bool hasLinks = false;
    const int origins = ix_ixsx2originCount(m_store, ix, hasLinks);
    int flags = 0;
    std::string kept;
    // The file question comes only for a file item that is the last origin, has no links and whose
    // file exists. Cancel stops the delete; No deletes the item but keeps the file.
    if (std::abs(row->tx) == txFile && origins == 1 && !hasLinks && fileExists(node->text())) {
        Answer answer = m_ui.ask(
            "Also delete the file?\r\rItem is last file reference. The file\rwill be \"deleted "
            "temporary\" (see targetBox local menu).",
            "Delete File?", Buttons::YesNoCancel, Answer::Cancel);
        if (answer == Answer::Cancel) return false;
        if (answer == Answer::Yes && !m_hooks.keepsDeletedFiles()) {
            // Without a place to keep it, deleting the file could not be undone.
            m_ui.message("The file cannot be kept for undo yet, so it stays where it is:\r" +
                         node->text());
        } else if (answer == Answer::Yes) {
            // The file is moved aside before any store write; `kept` receives its new name. A
            // failed move beeps and deletes nothing.
            if (!m_hooks.moveToDeletedFiles(node->text(), kept)) {
                sound(Sound::Warning);
                return false;
            }
            flags = edFileDeleted;
        }
    }
    // A non-link, non-blank item that is the last origin but still has links needs one more
    // confirmation.
    if (row->tx > 0 && std::abs(row->tx) != txBlankLine && origins == 1 && hasLinks &&
        m_ui.ask("ATTENTION! There are one or more links to this (last) original", "Really delete?",
                 Buttons::OkCancel, Answer::Cancel) != Answer::Ok)
        return false;

    m_hooks.contentListLeaving(node);
    // The selection goes to the next sibling, else the previous one, else the parent.
    TreeNode* after = node->nextSibling() ? node->nextSibling() : node->previousSibling();
    if (!after) after = node->parent();
    {
        EditStep step(*this);
        if (step.failed()) return false;
        // The recorder top before the delete lets the records this delete writes be counted and
        // reordered.
        const int before = m_recorder.top();
        RecordedDelete deletes(*this, m_hooks.itemDeletes(), ix, flags, kept);
        deletes.takeReportEntries();
        const bool deleted = m_store.ix_delete(ix, true, deletes);
        // A store failure marks the step failed, so finish below rolls it back.
        if (!deleted) step.fail();
        // The item stays: so does its file.
        if (!deleted && !kept.empty()) m_hooks.restoreFromDeletedFiles(node->text(), kept);
        if (deleted) {
            removeNode(node);
            m_hooks.deleteNotedReportEntries();
            // Undo re-creates from the top down: the item first, then its sub-tree in order.
            const int written = m_recorder.top() - before;
            m_recorder.reverseFrom(before);
            if (written > 1)
                m_recorder.Add(
                    makeCarrier(edDel, written, m_recorder.at(m_recorder.top() - 1)->text));
            // The accounts the item leaves are rewritten in the delete's own transaction.
            m_hooks.moneyTotalsRefresh(after ? after->data() : 0);
        }
        // A rolled-back step returns before the selection moves.
        if (!step.finish()) return false;
    }
    m_loader.node_setSelectedPos(after, true, false);
    m_hooks.contentListRefresh();
    sound(Sound::Delete);
    return true;
}

bool ItemEditor::deleteWithinStep(int ix) {
    // Outside a step there is no transaction to join, so nothing is deleted.
    if (m_stepDepth == 0) return false;
    // The node path is built so the tree can drop the node with the item; without a node only the
    // store delete happens.
    if (!m_loader.nodeOf(ix)) m_loader.node_buildUpTree(ix, false);
    TreeNode* node = m_loader.nodeOf(ix);
    if (node) m_hooks.contentListLeaving(node);
    RecordedDelete deletes(*this, m_hooks.itemDeletes(), ix, 0);
    if (!m_store.ix_delete(ix, true, deletes)) return failStep();
    if (node) removeNode(node);
    return true;
}

}  // namespace quib
