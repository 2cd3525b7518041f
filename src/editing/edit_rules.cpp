// The rules of a commit that decide whether a change may be made and how far it reaches:
// unique types, money items, shared strings and the renaming of a file item's file.
#include <cstdlib>
#include <filesystem>

#include "editing/edit_plan.h"
#include "editing/edit_step.h"
#include "model/node_look.h"
#include "model/type_ids.h"
#include "store/store.h"
#include "tree/origins.h"
#include "tree/tree.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"

namespace quib {

namespace {

// Counts the items whose string is `text`. The string's id is passed negated to the origin count.
// A text with no stored string (an id of 0 or below) counts 0. The link flag that the count fills
// is ignored.
int originsOfText(Store& store, const std::string& text) {
    int sx = store.sx_string2sx(text);
    bool hasLinks = false;
    return sx > 0 ? ix_ixsx2originCount(store, -sx, hasLinks) : 0;
}

// The error_code overload keeps a missing path or any other filesystem error from throwing; such a
// case gives false.
bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(toOsPath(a), toOsPath(b), error);
}

}  // namespace

// Makes the item a link in its own step by negating a positive type id. An item that is unreadable
// or already negative is left as it is. A failed write fails the step, so nothing stays. The link
// overlay is set whenever the step commits.
void ItemEditor::turnIntoLink(TreeNode* node) {
    if (!node || node->data() <= 0) return;
    EditStep step(*this);
    if (step.failed()) return;
    if (m_store.ix_Read(node->data()) && m_store.ixRec().tx > 0) {
        m_store.ixRec().tx = -m_store.ixRec().tx;
        if (!m_store.ix_Write()) step.fail();
    }
    if (!step.finish()) return;
    m_tree.setLook(node, node->image(), node->selectedImage(), overlayLink);
}

// A Master Key or report item may exist only once, and links are exempt. With changed text, the
// edit is refused when any item already carries the new text. With the same text, a link with any
// origin is refused, and so is a plain item with more than one (a plain item with 1 origin passes,
// one with 2 is refused).
bool ItemEditor::uniqueTypeRefusal(EditPlan& p) {
    if (p.isLink || !(p.newType == txMasterKey || isReportType(p.newType))) return false;
    const bool refused = p.textChanged
                             ? originsOfText(m_store, p.newText) >= 1
                             : (p.wasLink && p.origins >= 1) || (!p.wasLink && p.origins > 1);
    if (!refused) return false;
    sound(Sound::Warning);
    m_ui.message(p.newType == txMasterKey ? "Master Key already exist"
                                          : "Report Item already exist");
    showStored(p.node);
    // The selected pending clone becomes a link instead of a second copy.
    if (pendingClone()) turnIntoLink(m_tree.selected());
    return true;
}

// Returns true when the money edit is refused, after a warning and showing the stored text again.
bool ItemEditor::moneyRefusal(EditPlan& p) {
    if (!isMoneyType(p.oldType) && !isMoneyType(p.newType)) return false;
    if (replaying()) return false;  // only the account index follows, after the commit
    if (m_state.accountRecount) return false;
    std::string message;
    const bool toDir = p.newType == txMoneyDir;
    const std::string newKey = moneyDirKey(p.newText);
    // The key before and after is the same, so only the text after the key changed; the edit is
    // refused with this message.
    if (p.oldType == txMoneyDir && toDir && p.textChanged && moneyDirKey(p.oldText) == newKey) {
        message = "Editing the automatic array are without effect";
    } else if (toDir && newKey.size() - 2 < 6) {
        sound(Sound::Warning);
        m_tree.setText(p.node, "Error - " + p.oldText);
        m_ui.message("MoneyDIR need minimum 6 chars");
        return true;
    } else if (toDir && (p.oldType != txMoneyDir || moneyDirKey(p.oldText) != newKey)) {
        // A new or changed account key must not be held by another money directory item. Each such
        // item is read and compared by key, and this item and unreadable rows are skipped.
        m_store.tx_tx2ixe(txMoneyDir);
        for (int32_t ix : m_store.ixeList().values()) {
            std::optional<ItemRow> row = m_store.readItemRow(ix);
            if (ix == p.ix || !row) continue;
            std::string text = m_store.sx_sx2string(row->sx);
            if (moneyDirKey(text) == newKey) {
                message = "MoneyDIR already exist\r\r" + text;
                break;
            }
        }
    }
    if (message.empty() && isMoneyType(p.oldType) && p.newType != p.oldType && p.origins > 1)
        message = "Money Dulblikates exist, cannot change type";
    if (message.empty()) {
        // exists: the type stays money and the new text is already a stored string. duplicates: a
        // change into a money type where the new text or this item has more than one origin.
        const bool exists = p.newType == p.oldType && isMoneyType(p.newType) && p.textChanged &&
                            m_store.sx_string2sx(p.newText) != 0;
        const bool duplicates = isMoneyType(p.newType) && p.newType != p.oldType &&
                                (originsOfText(m_store, p.newText) > 1 || p.origins > 1);
        if (!exists && !duplicates) return false;
        sound(Sound::Warning);
        m_ui.message("this MONEY target already exist or target dublicates\r\r\"" + p.newText +
                     "\"");
        showStored(p.node);
        if (p.pending) turnIntoLink(p.node);
        return true;
    }
    sound(Sound::Warning);
    m_ui.message(message);
    showStored(p.node);
    return true;
}

// Settles whether the commit changes every item that shares the string (p.lot) or this one alone.
// Key links, an allowed money-duplicate edit and single replays always go single. forcedSingle is
// set then only for a non-pending item.
bool ItemEditor::decideStrings(EditPlan& p) {
    if (!p.typeChanged && !p.textChanged) return true;
    const bool keyLink = p.oldType == txKey && p.newType == txKey && p.textChanged && p.isLink;
    const bool moneyDuplicate = m_state.moneyDuplicateEdit && isMoneyType(p.oldType);
    if (keyLink || moneyDuplicate || m_state.replaySingle) {
        p.lot = false;
        p.forcedSingle = !p.pending;
        return true;
    }
    // The user is asked only when no replay, file operation, link change or suppression decides
    // it. Answering No makes the change single.
    if (p.lot && !p.askSuppressed && !m_state.replayMulti && !m_state.fileOpEdit &&
        !p.linkChanged &&
        m_ui.ask("Change all equal item?", "Multi-Item!", Buttons::YesNo, Answer::Yes) ==
            Answer::No) {
        p.lot = false;
        p.forcedSingle = true;
    }
    return true;
}

// Returns false to stop the commit. p.rename tells whether the file on disk is renamed as well.
bool ItemEditor::decideRename(EditPlan& p) {
    // A file operation, or its replay, moved the file already (and may have put a replaced
    // file back at the old path).
    if (p.oldType != txFile || p.newType != txFile || !p.textChanged || m_state.fileOpEdit ||
        m_state.replayFileMoved)
        return true;
    // With no file at the old path, or with identical text, only the item changes.
    if (!fileExists(p.oldText) || p.oldText == p.newText) return true;
    // Another file at the new path needs two confirmations. rename stays unset, so the item then
    // points to that existing file.
    if (fileExists(p.newText) && !sameFile(p.oldText, p.newText)) {
        return m_ui.ask("File exists already!\r\rChange item nevertheless?", "File exists already!",
                        Buttons::OkCancel, Answer::Ok) == Answer::Ok &&
               m_ui.ask("You will lose a file reference (case non multi) !", "WARNING",
                        Buttons::OkCancel, Answer::Ok) == Answer::Ok;
    }
    // A different folder would be a move, so it is allowed only as a text change, without
    // renaming.
    if (splitFilePath(p.oldText).folder != splitFilePath(p.newText).folder) {
        return m_ui.ask(
                   "File move via edit and undo/redo not implemented yet\r\rChange item "
                   "nevertheless?",
                   "can't move file", Buttons::OkCancel, Answer::Ok) == Answer::Ok;
    }
    // A replayed CHANGE that renamed renames again without asking.
    if (m_state.replayRename) {
        p.rename = true;
        return true;
    }
    if (m_ui.ask("Change file name?", "Change file name", Buttons::YesNo, Answer::Yes) ==
        Answer::Yes) {
        // When the hooks forbid renaming this file, the whole commit is stopped, not just the
        // rename.
        if (!m_hooks.mayRenameFile(p.oldText)) return false;
        p.rename = true;
    }
    return true;
}

}  // namespace quib
