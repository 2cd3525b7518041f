// Replaying NEW and DEL records, alone or as the group under a carrier: undoing a creation
// deletes the items, undoing a delete re-creates them with their old ix values, parents first.
#include "editing/edit_step.h"
#include "editing/recorded_delete.h"
#include "model/type_ids.h"
#include "model/type_table.h"
#include "platform/shell.h"
#include "store/store.h"
#include "tree/node_registry.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"

namespace quib {

namespace {

// Ends a group replay that took `done` of its records: the lists stay in step with the store.
void closeGroup(TEditRecorder& recorder, const EdRecPtr& carrier, int32_t reverseKind, int done) {
    if (!carrier->isCarrier()) return;
    const bool redo = recorder.replay() == Replay::Redo;
    if (done == 0) {
        // Nothing replayed: the carrier goes back where it was.
        if (redo)
            recorder.appendRedo(carrier);
        else
            recorder.incTop();
    } else if (redo) {
        recorder.incTop();
    } else {
        recorder.appendRedo(makeCarrier(reverseKind, done, carrier->text));
    }
}

void takeCarrierOff(TEditRecorder& recorder, const EdRecPtr& carrier) {
    if (!carrier->isCarrier()) return;
    if (recorder.replay() == Replay::Redo)
        recorder.dropNewestRedo();
    else
        recorder.decTop();
}

}  // namespace

// The record `i` places below the carrier, in the list the replay takes its records from.
EdRecPtr ItemEditor::groupMember(const EdRecPtr& carrier, int i) {
    if (m_recorder.replay() == Replay::Redo) {
        int position = m_recorder.redoCount() - 1 - i;
        return position >= 0 && m_recorder.newestRedo() == carrier ? m_recorder.redoAt(position)
                                                                   : nullptr;
    }
    int position = m_recorder.top() - 1 - i;
    return position >= 0 ? m_recorder.at(position) : nullptr;
}

bool ItemEditor::deleteRecorded(const TEdRec& rec, bool show) {
    const bool undo = m_recorder.replay() == Replay::Undo;
    TreeNode* node = loadedNode(rec.ix);
    if (node && show) m_loader.node_setSelectedPos(node, true, false);
    const std::string path = m_types.tx_cutTxChars(rec.text, true);
    std::string kept = undo ? std::string() : rec.kept;
    if ((rec.flags & edFileCopied) &&
        m_ui.ask("Delete this copy of a file?\r\r" + path, "Undo a file copy", Buttons::YesNo,
                 Answer::No) == Answer::Yes)
        m_shell.moveToTrash(path);
    if (!undo && (rec.flags & edFileDeleted)) {
        if (m_ui.ask("Also delete the file?\r\rItem is last file reference. The file\rwill be "
                     "\"deleted temporary\" (see targetBox local menu).",
                     "Delete File?", Buttons::YesNoCancel, Answer::Cancel) != Answer::Yes)
            return false;
        // A redo keeps the file where the first delete did: the undo step names that place.
        if (!m_hooks.moveToDeletedFiles(path, kept)) return false;
    }
    if (undo && (rec.flags & edFileMovedIn) && !m_hooks.moveToDeletedFiles(path, kept))
        return false;
    const int flags = undo ? rec.flags & (edFileCopied | edFileMovedIn) : 0;
    RecordedDelete deletes(*this, m_hooks.itemDeletes(), rec.ix, flags, kept);
    const bool deleted = m_store.ix_delete(rec.ix, true, deletes);
    if (!deleted) return failStep();
    if (node) removeNode(node);
    m_hooks.setEdited();
    return true;
}

void ItemEditor::replayNewGroup(const EdRecPtr& rec) {
    const bool carrier = rec->isCarrier();
    const int n = rec->groupSize();
    EdRecPtr first = carrier ? groupMember(rec, n) : rec;
    if (first && m_store.readItemRow(first->ix)) {
        if (TreeNode* node = loadedNode(first->ix)) m_loader.node_setSelectedPos(node, true, false);
    }
    if (m_ui.ask("Delete the item:\r\r" + rec->text, "Delete", Buttons::OkCancel, Answer::Ok) !=
        Answer::Ok)
        return;
    if (carrier && m_ui.ask("All sub-items will also be deletet<!>\r\rOriginals of links may be "
                            "deleted without giving a hint!",
                            "Really delete?", Buttons::OkCancel, Answer::Ok) != Answer::Ok)
        return;
    TreeNode* parent = nullptr;
    // Many items of a group share a parent: its list is edited in memory, written once.
    if (carrier) m_store.holdChildLists();
    takeCarrierOff(m_recorder, rec);
    int done = 0;
    for (int i = 0; i < n; ++i) {
        EdRecPtr member = carrier ? m_recorder.getTopRec() : rec;
        if (!member) break;
        if (TreeNode* node = m_registry.find(member->ix)) parent = node->parent();
        // Selecting every member in turn would have the window list and scroll to each of
        // them; only one whose file is asked about is shown. The selection ends as it would:
        // on none, so that the parent takes it below.
        const bool asks = member->flags & (edFileCopied | edFileDeleted | edFileMovedIn);
        if (!deleteRecorded(*member, !carrier || asks)) break;
        ++done;
    }
    if (carrier && done > 0 && !m_stepFailed) m_tree.select(nullptr);
    if (m_stepFailed) return;
    closeGroup(m_recorder, rec, edDel, done);
    // Items taken out of an account (a paste undone, a delete redone) change its sums.
    if (parent && done > 0) m_hooks.moneyTotalsRefresh(parent->data());
    m_hooks.contentListRefresh();
    if (!m_tree.selected() && parent) m_loader.node_setSelectedPos(parent, true, false);
    if (m_tree.selected()) m_tree.scrollTo(m_tree.selected());
    sound(Sound::Delete);
}

TreeNode* ItemEditor::recreateRecorded(const TEdRec& rec, bool show) {
    TreeNode* pre = nullptr;
    if (rec.pre > 0 && m_store.readItemRow(rec.pre)) {
        pre = loadedNode(rec.pre);
        if (pre && (!pre->parent() || pre->parent()->data() != rec.px)) pre = nullptr;
    }
    TreeNode* parent = pre ? pre->parent() : loadedNode(rec.px);
    if (!parent) {
        m_ui.message("can't reCreate");
        m_recorder.emptyLists();
        return nullptr;
    }
    m_loader.node_loadChildren(parent);
    const int row = pre ? pre->row() + 1 : 0;
    const bool blank = rec.text.empty();
    const std::string path = m_types.tx_cutTxChars(rec.text, true);
    if (!m_registry.contains(rec.ix) && !m_store.readItemRow(rec.ix)) m_store.setIxRecycle(rec.ix);
    const bool redo = m_recorder.replay() == Replay::Redo;
    if (rec.flags & edFileCopied) {
        TreeNode* source = row < parent->childCount() ? parent->child(row) : nullptr;
        // The kept copy is replaced only once the new bytes are complete, and never by itself.
        if (source && source->text() != path && m_ui.ask("Re-Copy the file\r\r" + source->text() + "\rto:\r" + path,
                               "re-create a file copy", Buttons::YesNo, Answer::Yes) == Answer::Yes)
            m_shell.copyFile(source->text(), path, false);
    }
    // Nothing comes back when the file its step put away cannot: the step stays to undo.
    if (((rec.flags & edFileDeleted) || (redo && (rec.flags & edFileMovedIn))) &&
        !m_hooks.restoreFromDeletedFiles(path, rec.kept)) {
        m_store.setIxRecycle(0);
        return nullptr;
    }

    m_state.recordingOn = false;
    TreeNode* node = m_tree.insertNode(parent, row, blank ? " " : rec.text, 0);
    const bool created =
        m_loader.node_register(pre, node, false, blank ? txBlankLine : typeFromText) &&
        isListedUnder(parent->data(), node->data());
    m_state.recordingOn = true;
    if (!created) {
        m_store.setIxRecycle(0);
        removeNode(node);
        failStep();
        return nullptr;
    }
    if (show) m_tree.select(node);
    m_hooks.setEdited();
    if (redo)
        m_recorder.Add(nullptr);
    else
        m_recorder.Add(makeEdRec(edNew, node->data(), parent->data(), pre ? pre->data() : 0,
                                 typedText(node), rec.flags, rec.kept));
    return node;
}

void ItemEditor::replayDelGroup(const EdRecPtr& rec) {
    const bool carrier = rec->isCarrier();
    const int n = rec->groupSize();
    // The member right below the carrier comes back first; the others may name it.
    EdRecPtr first = carrier ? groupMember(rec, 1) : rec;
    if (first) {
        int place = first->pre > 0 && m_store.readItemRow(first->pre) ? first->pre : first->px;
        if (TreeNode* node = loadedNode(place)) m_loader.node_setSelectedPos(node, true, false);
    }
    if (carrier && n >= 10 &&
        m_ui.ask("Insert " + std::to_string(n) + " items?", "Go on Insert?", Buttons::YesNo,
                 Answer::No) != Answer::Yes)
        return;
    if (carrier) m_store.holdChildLists();
    takeCarrierOff(m_recorder, rec);
    TreeNode* firstNode = nullptr;
    int done = 0;
    for (int i = 0; i < n; ++i) {
        EdRecPtr member = carrier ? m_recorder.getTopRec() : rec;
        if (!member) break;
        // The first node is selected once the group is back.
        TreeNode* node = recreateRecorded(*member, !carrier);
        if (!node) {
            if (m_recorder.count() == 0 || m_stepFailed) return;  // the recorder was emptied
            break;
        }
        if (!firstNode) firstNode = node;
        ++done;
    }
    closeGroup(m_recorder, rec, edNew, done);
    if (firstNode) {
        m_tree.setExpanded(firstNode, false);
        m_loader.node_setSelectedPos(firstNode, true, false);
    }
    sound(Sound::NewItem);
    m_hooks.moneyTotalsRefresh(firstNode ? firstNode->data() : 0);
    m_hooks.contentListRefresh();
}

}  // namespace quib
