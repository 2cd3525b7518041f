// The in-place edit: starting it (the edit text and its selection), ending it, and what
// follows the commit (one undo step for a new item, the parent of a renamed file).
#include <cstdlib>

#include "editing/edit_plan.h"
#include "editing/edit_step.h"
#include "editing/recorded_delete.h"
#include "model/node_look.h"
#include "model/type_ids.h"
#include "model/type_table.h"
#include "store/store.h"
#include "tree/origins.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"
#include "util/scoped_flag.h"

namespace quib {

namespace {

// Only the first occurrence is replaced; when `from` is absent, the text stays unchanged.
void replaceFirst(std::string& text, const std::string& from, const std::string& to) {
    size_t pos = text.find(from);
    if (pos != std::string::npos) text.replace(pos, from.size(), to);
}

std::string surrounded(char left, const std::string& text, char right) {
    std::string out(1, left);
    out.append(text);
    out.push_back(right);
    return out;
}

// Drops the leading dot that splitFilePath keeps (".txt" gives "txt"); an empty extension stays
// empty.
std::string withoutDot(const std::string& extension) {
    return extension.empty() ? extension : extension.substr(1);
}

}  // namespace

// An item with at most one origin may be edited at once. Duplicates need a confirmation, and links
// need a second one, both defaulting to No. Allowing the edit sets moneyDuplicateEdit, which makes
// decideStrings keep the change single.
bool ItemEditor::moneyEditAllowed(TreeNode* node) {
    bool hasLinks = false;
    if (ix_ixsx2originCount(m_store, node->data(), hasLinks) <= 1) return true;
    if (m_ui.ask("(Irregular) MONEY dublicates exist!\rYou can select the correct item by "
                 "Shift+Ctrl+Q\r\rOr edit the current selected dublicate?",
                 "Dublicates found!", Buttons::YesNo, Answer::No) != Answer::Yes)
        return false;
    if (hasLinks &&
        m_ui.ask("This edit cannot change the existing MONEY links!\rLinks can be changed only "
                 "if one original (no dublicates) exists\r\rEdit the current selected dublicate?",
                 "Dublicates and Links found!", Buttons::YesNo, Answer::No) != Answer::Yes)
        return false;
    m_state.moneyDuplicateEdit = true;
    return true;
}

EditBox ItemEditor::editBoxFor(TreeNode* node, const std::string& editText, bool shared) const {
    EditBox box;
    box.text = editText;
    const size_t prefix = std::min<size_t>(m_state.editPrefixLen, editText.size());
    if (shared) {
        box.selLength = editText.size();
        box.multiItemFont = true;
    } else if (node->type() == txFile) {
        // Blanks around the file name, so that typing replaces just the name.
        PathParts parts = splitFilePath(editText.substr(prefix));
        std::string head = editText.substr(0, prefix) + parts.folder;
        if (!parts.folder.empty()) head += " ";
        box.text = head + parts.name + (parts.extension.empty() ? "" : " " + parts.extension);
        box.selStart = head.size();
        box.selLength = parts.name.size();
    } else {
        box.selStart = prefix;
        box.selLength = editText.size() - prefix;
    }
    return box;
}

// Refuses items not loaded, blank lines, a second edit and move mode. A different pending clone is
// finished first. A money link jumps to its origin instead of being edited.
std::optional<EditBox> ItemEditor::beginEdit(TreeNode* node) {
    if (!node || node->data() <= 0 || isEditing() || moveModeActive()) return std::nullopt;
    if (node->type() == txBlankLine) {
        sound(Sound::Warning);
        return std::nullopt;
    }
    if (pendingClone() && pendingClone() != node) finishPendingClone();
    const bool pending = node == pendingClone();
    const int type = node->type();
    m_state.moneyDuplicateEdit = false;
    if (isMoneyType(type) && !pending) {
        if (node->isLink()) {
            jumpToOrigin(node);
            return std::nullopt;
        }
        if (!moneyEditAllowed(node)) return std::nullopt;
    }
    m_state.moneyEdit = isMoneyType(type);
    if (type == txMoneyDir) m_loader.node_loadChildren(node);
    std::optional<ItemRow> row = m_store.readItemRow(node->data());
    if (!row) return std::nullopt;
    const bool shared = m_store.sx_isShared(row->sx);
    int signedTx = row->tx;
    // A pending clone that is still a link (negative tx) becomes a plain item in its own step. A
    // key clone keeps its link type. signedTx follows the write, so the edit text carries no link
    // mark.
    if (pending && type != txKey && row->tx < 0) {
        // The fresh clone becomes a plain item that shares the string.
        EditStep step(*this);
        IxRec& rec = m_store.ixRec();
        rec = {node->data(), row->px, -row->tx, row->sx};
        if (!m_store.ix_Write()) step.fail();
        if (!step.finish()) return std::nullopt;
        signedTx = -row->tx;
        m_tree.setLook(node, node->image(), node->selectedImage(), overlayNone);
    }
    const std::string editText = m_types.editText(signedTx, node->text());
    m_state.editStartText = editText;
    m_state.editPrefixLen = m_types.editPrefixLength(signedTx);
    // The session is reset before its fields are filled. Only the first child file of a parent
    // keeps the texts that updateFileParent compares.
    m_edit = Session();
    if (type == txFile && node->row() == 0 && node->parent()) {
        m_edit.fileParentText = node->parent()->text();
        m_edit.oldFileText = node->text();
    }
    m_tree.setText(node, editText);
    m_edit.node = node;
    m_edit.box = editBoxFor(node, editText, shared && !pending);
    m_hooks.userActivity();
    return m_edit.box;
}

// treeEditing is set for the whole commit. pastEdit runs only when node_Edited did not fail the
// step, and finish then rolls back a failure.
void ItemEditor::endEdit(const std::string& text) {
    if (!isEditing()) return;
    ScopedFlag treeEditing(m_state.treeEditing);
    EditStep step(*this);
    std::string typed = text;
    EditOutcome outcome = node_Edited(m_edit.node, typed);
    if (!m_stepFailed) pastEdit(outcome);
    step.finish();
}

void ItemEditor::cancelEdit() {
    if (!isEditing()) return;
    EditStep step(*this);
    showStored(m_edit.node);
    pastEdit(EditOutcome::Cancelled);
    step.finish();
}

// The session is copied and m_edit cleared first, so the follow-up sees no edit running. An edit
// that was not committed may have deleted its node, so the current selection is used instead.
// After a failed step no node is used, since the tree may have been reloaded.
void ItemEditor::pastEdit(EditOutcome outcome) {
    TreeNode* node = m_edit.node;
    Session session = m_edit;
    m_edit = Session();
    m_state.editStartText = node->text();
    m_state.editPrefixLen = 0;
    if (outcome == EditOutcome::Committed) {
        pastEditChanged(node, session);
    } else {
        pastEditUnchanged(node, outcome);
        node = m_stepFailed ? nullptr : m_tree.selected();
    }
    m_state.immediateEdit = false;
    m_state.moneyEdit = m_state.moneyDuplicateEdit = false;
    if (m_stepFailed || !node) return;
    m_hooks.selectionStored(node);
    if (outcome == EditOutcome::Committed) m_hooks.contentListRefresh();
}

void ItemEditor::pastEditChanged(TreeNode* node, const Session& session) {
    const int top = m_recorder.top();
    // When the immediate edit of a new item left its NEW record and a single CHANGE record for it,
    // the NEW record takes the typed text and the CHANGE is dropped. With top 5, the NEW at 3 and
    // the CHANGE at 4 become one NEW at 3, and top goes to 4.
    if (m_state.immediateEdit && top >= 2) {
        // Creating a new item and naming it is one undo step.
        EdRecPtr change = m_recorder.at(top - 1);
        EdRecPtr created = m_recorder.at(top - 2);
        if (change->kind == edChange && change->ix == node->data() &&
            !(change->changeBits() & edChangeMulti) && created->kind == edNew &&
            created->ix == node->data()) {
            m_recorder.replaceAt(top - 2, withText(*created, typedText(node)));
            m_recorder.dropTop(1);
        }
    }
    if (isMoneyType(node->type()) && node->overlay() == overlayLink && !m_lastEditOnlyLinked)
        jumpToOrigin(node);
    m_hooks.moneyTotalsRefresh(node->data());
    m_hooks.historyAdd(node);
    sound(Sound::Edit);
    m_hooks.historyEdited(node);
    // Only an edit that began on a parent's first child file has fileParentText.
    if (!session.fileParentText.empty() && node->type() == txFile) updateFileParent(node, session);
}

void ItemEditor::pastEditUnchanged(TreeNode* node, EditOutcome outcome) {
    if (m_state.immediateEdit && outcome != EditOutcome::Refused) {
        // A new item left as it was leaves no trace, not even in the recorder.
        const int ix = node->data();
        const int before = m_recorder.top();
        TreeNode* previous = node->previousSibling();
        TreeNode* parent = node->parent();
        // The delete records through RecordedDelete. When it added exactly one record for this
        // item right above the item's NEW record, both are dropped. With before 4 and the NEW at
        // 3, top goes from 5 to 3.
        RecordedDelete deletes(*this, m_hooks.itemDeletes(), 0, 0);
        if (!m_store.ix_delete(ix, true, deletes)) {
            m_stepFailed = true;
            return;
        }
        removeNode(node);
        if (m_recorder.top() == before + 1 && before >= 1 && m_recorder.at(before)->ix == ix &&
            m_recorder.at(before - 1)->kind == edNew && m_recorder.at(before - 1)->ix == ix)
            m_recorder.dropTop(2);
        m_tree.select(previous ? previous : parent);
        m_hooks.contentListRefresh();
        return;
    }
    // Otherwise only a pending clone needs more work.
    if (node != pendingClone()) return;
    m_hooks.pendingCloneEdited();
    std::optional<ItemRow> row = m_store.readItemRow(node->data());
    const int id = row ? std::abs(row->tx) : 0;
    // A clone left as a plain money, Master Key or report item becomes a link again.
    if (row && row->tx > 0 && (isMoneyType(id) || id == txMasterKey || isReportType(id)))
        turnIntoLink(node);
    // The clone's NEW record follows what the clone is now.
    const int top = m_recorder.top() - 1;
    if (top >= 0 && m_recorder.at(top)->kind == edNew && m_recorder.at(top)->ix == node->data())
        m_recorder.replaceAt(top, withText(*m_recorder.at(top), typedText(node)));
}

// Commits `typed` outside the in-place edit. The node first gets its edit text as beginEdit gives
// it, so node_Edited compares against that text. Returns Refused when the row cannot be read.
EditOutcome ItemEditor::commitText(TreeNode* node, const std::string& typed) {
    std::optional<ItemRow> row = m_store.readItemRow(node->data());
    if (!row) return EditOutcome::Refused;
    const std::string editText = m_types.editText(row->tx, node->text());
    m_state.editStartText = editText;
    m_state.editPrefixLen = m_types.editPrefixLength(row->tx);
    m_tree.setText(node, editText);
    std::string text = typed;
    EditOutcome outcome = node_Edited(node, text);
    m_state.editPrefixLen = 0;
    return outcome;
}

// The parent is updated only when the first child file's name or extension changed and the
// parent's text contains " name " and "(ext)" of the old file. Example: "a.txt" renamed to "b.txt"
// turns the parent "Notes a (txt)" into "Notes b (txt)". The extension is replaced first, then the
// name.
void ItemEditor::updateFileParent(TreeNode* node, const Session& session) {
    TreeNode* parent = node->parent();
    if (!parent || parent->data() <= 0 || node->row() != 0) return;
    const std::string& parentText = parent->text();
    if (parentText.find("colorSamp:") != std::string::npos) return;
    PathParts before = splitFilePath(session.oldFileText);
    PathParts after = splitFilePath(node->text());
    if (before.name == after.name && before.extension == after.extension) return;
    const std::string name = surrounded(' ', before.name, ' ');
    const std::string ext = surrounded('(', withoutDot(before.extension), ')');
    if (parentText.find(name) == std::string::npos || parentText.find(ext) == std::string::npos)
        return;
    std::string updated = parentText;
    replaceFirst(updated, ext, surrounded('(', withoutDot(after.extension), ')'));
    replaceFirst(updated, name, surrounded(' ', after.name, ' '));
    // Nothing to ask about when the replacements left the text as it was.
    if (updated == parentText) return;
    if (m_ui.ask("Adopt new file name at parent?", "Update Parent?", Buttons::YesNo, Answer::Yes) !=
        Answer::Yes)
        return;
    std::optional<ItemRow> row = m_store.readItemRow(parent->data());
    // The parent is committed through commitText with its own type, so it becomes a change of its
    // own.
    if (row) commitText(parent, typedText(row->tx, updated));
}

}  // namespace quib
