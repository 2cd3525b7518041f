// Writing a committed edit: the string, the row or rows, the file rename and the record.
#include <cstdlib>

#include "editing/edit_plan.h"
#include "model/type_ids.h"
#include "model/type_table.h"
#include "platform/shell.h"
#include "store/store.h"
#include "tree/node_registry.h"
#include "tree/tree.h"

namespace quib {

// A string still used by some item is kept; a failed delete only sets m_stepFailed.
void ItemEditor::dropUnusedString(int sx) {
    // A string row goes with the last item that uses it.
    if (sx > 0 && m_store.sx_sx2ixe(sx) == 0 && !m_store.sx_delete(sx)) m_stepFailed = true;
}

bool ItemEditor::commitSingle(EditPlan& p) {
    // Starting from the old string lets a blank line or unchanged text keep its row.
    p.newSx = p.oldSx;
    if (p.newType == txBlankLine) return true;
    // An item leaving a shared string, or without a string yet, gets a new row.
    if (p.forcedSingle || p.oldSx <= 0) {
        if (p.textChanged || p.oldSx <= 0) p.newSx = m_store.sx_putString(p.newText);
    } else if (p.textChanged) {
        // Another row with the same text is shared; a pending clone gets its own row; otherwise
        // the old row is rewritten in place.
        if (int existing = m_store.sx_string2sx(p.newText))
            p.newSx = existing;
        else if (p.pending)
            p.newSx = m_store.sx_putString(p.newText);
        else
            p.newSx = m_store.sx_replaceString(p.oldSx, p.newText, false);
    }
    // The string operations tell of a failed write only by a message: look at the result.
    if (p.newSx <= 0 || (p.textChanged && m_store.sx_string2sx(p.newText) != p.newSx))
        m_stepFailed = true;
    // Never cancels: a failure travels in m_stepFailed.
    return true;
}

bool ItemEditor::commitLot(EditPlan& p) {
    if (p.textChanged && p.linkChanged) {
        // The item leaves its lot with a text of its own.
        p.lot = false;
        // Later also sets edChangeSingle in the CHANGE record.
        p.forcedSingle = true;
        return commitSingle(p);
    }
    if (p.textChanged) {
        int existing = m_store.sx_string2sx(p.newText);
        // Asks only when the text already belongs to another string with users; No, the default,
        // cancels with false.
        if (existing && existing != p.oldSx && m_store.sx_sx2ixe(existing) > 0 &&
            m_ui.ask("Two item lots would be unified by string - continue ?\r\rNOTE: This "
                     "process can't made undo with this version !",
                     "Until now separate item lots!", Buttons::YesNo, Answer::No) != Answer::Yes)
            return false;
    }
    m_store.sx_sx2ixe(p.oldSx);
    // The old string's users are copied before the row writes below.
    const std::vector<int32_t> users = m_store.ixeList().values();
    // Every user of the lot is pointed at the row replaceString returns.
    p.newSx = p.textChanged ? m_store.sx_replaceString(p.oldSx, p.newText, false) : p.oldSx;
    if (p.newSx <= 0 || (p.textChanged && m_store.sx_string2sx(p.newText) != p.newSx)) {
        m_stepFailed = true;
        return true;
    }
    const std::string stored = m_store.sx_sx2string(p.newSx);
    for (int32_t ix : users) {
        // A failure stops the loop but returns true; rows already written keep the new string.
        if (!m_store.ix_Read(ix)) {
            m_stepFailed = true;
            return true;
        }
        IxRec& rec = m_store.ixRec();
        // Others change type only if they showed the old one, keeping their sign: old 5 to new 7
        // turns -5 into -7, leaves 9 alone.
        if (ix == p.ix) {
            rec.tx = p.newSigned();
        } else if (p.typeChanged && std::abs(rec.tx) == p.oldType) {
            // Items of the lot that show another type keep it, so undo can give it back.
            rec.tx = rec.tx < 0 ? -p.newType : p.newType;
        }
        rec.sx = p.newSx;
        if (!m_store.ix_Write()) {
            m_stepFailed = true;
            return true;
        }
        // The edited node is redrawn elsewhere; only other visible rows of the lot are updated
        // here.
        if (TreeNode* node = m_registry.find(ix); node && node != p.node) {
            showRow(node, rec.tx, stored);
            m_hooks.historyEdited(node);
        }
    }
    return true;
}

void ItemEditor::recordChange(EditPlan& p) {
    if (!p.textChanged && !p.typeChanged && !p.linkChanged && p.newSx == p.oldSx) return;
    if (!m_state.recordingOn) return;
    const std::string before = typedText(p.oldSigned(), p.oldText);
    // During redo no record is made: Add(nullptr) raises the top, and the uncovered record gets
    // the old text, so undoing it again restores this commit's "before".
    if (m_recorder.replay() == Replay::Redo) {
        m_recorder.Add(nullptr);
        if (m_recorder.top() > 0)
            m_recorder.replaceAt(m_recorder.top() - 1,
                                 withText(*m_recorder.at(m_recorder.top() - 1), before));
        return;
    }
    if (p.pending && !p.lot && m_recorder.top() > 0) {
        // Creating a clone and naming it is one step: its NEW record takes the new text.
        const int top = m_recorder.top() - 1;
        EdRecPtr created = m_recorder.at(top);
        // Only the NEW record of this very item takes the text; otherwise a CHANGE follows.
        if (created->kind == edNew && created->ix == p.ix) {
            m_recorder.replaceAt(top, withText(*created, typedText(p.newSigned(), p.newText)));
            m_recorder.showStatus();
            return;
        }
    }
    // Stored negated in px: a lot edit with a rename gives 1|4 = 5, px -5.
    int bits = 0;
    if (p.lot) bits |= edChangeMulti;
    if (p.forcedSingle) bits |= edChangeSingle;
    if (p.rename) bits |= edChangeRename;
    if (m_state.fileOpEdit || m_state.replayFileMoved) bits |= edChangeFileMoved;
    // kept is filled only when a file moved.
    m_recorder.Add(makeEdRec(edChange, p.ix, -bits, 0, before, 0,
                             (bits & edChangeFileMoved) ? m_state.fileOpKept : std::string()));
}

bool ItemEditor::writeRow(EditPlan& p) {
    // Nothing to write when string, type and link are unchanged.
    if (p.newSx == p.oldSx && !p.typeChanged && !p.linkChanged) return true;
    IxRec& rec = m_store.ixRec();
    rec.ix = p.ix;
    rec.px = p.px;
    rec.tx = p.newSigned();
    rec.sx = p.newSx;
    if (!m_store.ix_Write()) return false;
    m_hooks.setEdited();
    // Dropped only after the row stops pointing at it, so it can be seen as unused.
    if (p.newSx != p.oldSx) dropUnusedString(p.oldSx);
    // An earlier failure in the step makes the write count as failed too.
    return !m_stepFailed;
}

bool ItemEditor::renameFile(EditPlan& p) {
    // Old and new texts are the file paths; a failed move warns and stops.
    if (!m_shell.moveFile(p.oldText, p.newText)) {
        sound(Sound::Warning);
        m_ui.message("fileMove fail");
        return false;
    }
    // Old path first, for each successful rename of the step.
    m_stepRenames.emplace_back(p.oldText, p.newText);
    return true;
}

}  // namespace quib
