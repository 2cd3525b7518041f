// Committing an edit: what the old and the new text mean, and the refusals that come first.
#include <cstdlib>

#include "editing/edit_plan.h"
#include "editing/edit_step.h"
#include "html/text_conversions.h"
#include "model/type_ids.h"
#include "model/type_table.h"
#include "store/store.h"
#include "tree/origins.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"
#include "util/file_helpers.h"
#include "util/scoped_flag.h"
#include "util/text_checks.h"

namespace quib {

namespace {

// Each tab becomes " |> ", so "a\tb" gives "a |> b".
std::string replaceTabs(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\t' ? std::string(" |> ") : std::string(1, c);
    return out;
}

}  // namespace

EditOutcome ItemEditor::refuse(EditPlan& plan, bool beep) {
    // The node shows its stored text again, dropping what was typed.
    showStored(plan.node);
    if (beep) sound(Sound::Warning);
    return EditOutcome::Refused;
}

EditOutcome ItemEditor::node_Edited(TreeNode* node, std::string& text) {
    if (!node || node->data() <= 0) return EditOutcome::Refused;
    ScopedFlag editing(m_state.editing);
    EditPlan p;
    p.node = node;
    p.ix = node->data();
    p.typed = trimmed(text);
    // A text that is empty after trimming cancels the edit; the unchanged check below compares
    // after the tab replacement.
    if (p.typed.empty()) {
        showStored(node);
        text = node->text();
        return EditOutcome::Cancelled;
    }
    p.typed = replaceTabs(p.typed);
    if (p.typed == node->text()) {
        showStored(node);
        text = node->text();
        return EditOutcome::Unchanged;
    }
    std::optional<ItemRow> row = m_store.readItemRow(p.ix);
    if (!row) return refuse(p, true);
    p.px = row->px;
    p.oldType = std::abs(row->tx);
    p.wasLink = row->tx < 0;
    p.oldSx = row->sx;
    // Children count from the store row or from nodes already loaded in the tree.
    p.hasChildren = row->hasChildren || node->childCount() > 0;
    p.oldText = m_types.tx_cutTxChars(node->text(), true);
    p.newType = std::abs(m_types.tx_string2IconID(p.typed));
    p.isLink = p.typed[0] == txLinkMark;
    if (linkRefusals(p)) return refuse(p, false);

    p.newText = m_types.tx_cutTxChars(p.typed, true);
    // A replay takes the recorded text as it is; otherwise a file name loses its blanks and any
    // other text is repaired and trimmed.
    if (!replaying()) {
        p.newText = p.oldType == txFile ? removeNameBlanks(p.newText)
                                        : trimmed(repairChars(p.newText, true, true));
    }
    if (textRefusals(p)) return EditOutcome::Refused;

    p.textChanged = p.newText != p.oldText;
    p.typeChanged = p.newType != p.oldType;
    p.linkChanged = p.isLink != p.wasLink;
    if (!p.textChanged && !p.typeChanged && !p.linkChanged) {
        showStored(node);
        text = node->text();
        return EditOutcome::Unchanged;
    }
    p.shared = p.oldSx > 0 && m_store.sx_isShared(p.oldSx);
    // Origins are counted for the old string (passed negated). With a shared string that is not
    // the pending clone, the edit goes to every item sharing it (commitLot).
    p.origins = p.oldSx > 0 ? ix_ixsx2originCount(m_store, -p.oldSx, p.hasLinks) : 0;
    p.askSuppressed = (!p.wasLink && p.origins <= 1) ||
                      (p.origins == 2 && m_hooks.hasReportText(p.ix)) ||
                      (!p.textChanged && !p.linkChanged);
    p.pending = node == pendingClone();
    p.lot = p.shared && !p.pending;
    // These refusals leave the node's look to themselves; only the shown text is returned.
    if (uniqueTypeRefusal(p) || moneyRefusal(p)) {
        text = node->text();
        return EditOutcome::Refused;
    }
    m_hooks.setEdited();
    if (!decideStrings(p) || !decideRename(p)) return refuse(p, false);

    EditStep step(*this);
    if (step.failed()) {  // the store takes no writes now; it has said why
        step.finish();
        return EditOutcome::Refused;
    }
    bool done = p.lot ? commitLot(p) : commitSingle(p);
    // If nothing failed, finish commits and refuse shows the stored text; if it rolls back, the
    // node is not touched.
    if (!done || m_stepFailed) {
        if (!step.finish()) return EditOutcome::Refused;  // rolled back: the node may be gone
        return refuse(p, false);
    }
    // The change is recorded before the row and the file are written, so a later failure rolls the
    // record back with the step.
    recordChange(p);
    if (!p.lot && !writeRow(p)) m_stepFailed = true;
    if (!m_stepFailed && p.rename && !renameFile(p)) m_stepFailed = true;
    if (m_stepFailed) {
        step.finish();
        return EditOutcome::Refused;
    }
    if (isMoneyType(p.oldType) || isMoneyType(p.newType)) {
        // Each side passes its money dir key, or an empty key when that side is not a money dir.
        m_hooks.moneyDirKeyChanged(p.oldType == txMoneyDir ? moneyDirKey(p.oldText) : "",
                                   p.newType == txMoneyDir ? moneyDirKey(p.newText) : "");
    }
    if (p.pending) m_hooks.pendingCloneEdited();
    showStored(node);
    // True only when the edit just turned the item into a link, with its text and type unchanged.
    m_lastEditOnlyLinked = p.isLink && p.linkChanged && !p.textChanged && !p.typeChanged;
    if (!m_state.changeReplay && node->isLink() &&
        !stringNonLink2nodeOrigin(m_store, m_loader, p.newText)) {
        sound(Sound::Warning);
        m_ui.message("target not found (not ignoreNotTarget)");
    }
    if (!step.finish()) return EditOutcome::Refused;
    text = node->text();
    m_hooks.historyEdited(node);
    return EditOutcome::Committed;
}

bool ItemEditor::linkRefusals(EditPlan& p) {
    // File and internet items can never be links; a link can't have children except during a
    // replay.
    const bool fileLike = p.newType == txFile || p.newType == txInternet;
    const char* message = nullptr;
    if (p.isLink && fileLike) {
        message = "file or internet item cannot be a link - abord edit";
    } else if (p.isLink && p.hasChildren && !replaying()) {
        // (A replay restores a state that was: a link may have got children by a move.)
        message = "item has content - cannot be a link - abord edit";
    } else if (fileLike && p.newType != p.oldType && p.oldSx > 0) {
        bool hasLinks = false;
        ix_ixsx2originCount(m_store, -p.oldSx, hasLinks);
        if (hasLinks)
            message =
                "Cannot change to txFile or txInternet\r\r- Item has referenced links "
                "(txFile/txInternet cannot have links)";
    }
    if (!message) return false;
    sound(Sound::Warning);
    m_ui.message(message);
    return true;
}

bool ItemEditor::textRefusals(EditPlan& p) {
    // File names are checked for forbidden chars unless the edit comes from a file operation.
    if (p.newType == txFile && !m_state.fileOpEdit && !filePathAllowed(p.newText)) {
        sound(Sound::Warning);
        m_ui.message("Forbidden chars = / : * ? \" < > | ", "File name error");
        refuse(p, false);
        return true;
    }
    // A text of 0 or 1 chars is refused with a beep, e.g. "a".
    if (p.newText.size() <= 1) {
        refuse(p, true);
        return true;
    }
    // Leaving a functional type asks first, except during a replay or a money edit.
    if (isFunctionalType(p.oldType) && p.newType != p.oldType && !replaying() &&
        !m_state.moneyEdit &&
        m_ui.ask("ATTENTION: \r\rYou will change a functional item type !\r\r", "Change item type",
                 Buttons::OkCancel, Answer::Ok) != Answer::Ok) {
        refuse(p, false);
        return true;
    }
    return false;
}

}  // namespace quib
