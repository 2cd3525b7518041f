// The content list and path bar: the navigation step between tree, list and path bar, and
// the list's own copy and edit.
#include <algorithm>

#include "editing/paste/copy_item.h"
#include "model/type_ids.h"
#include "session/store_session.h"
#include "util/text_checks.h"

namespace quib {

// Beeps when the row holds no node; otherwise selects it in the tree, records the visit and moves
// focus to the tree.
bool StoreSession::listTreeJump(int row) {
    TreeNode* node = m_list.nodeAt(row);
    if (!node) {
        m_platform.ui.beep();
        return false;
    }
    m_loader.node_setSelectedPos(node, true, false);
    historyAdd(node);
    m_view->focusTree();
    return true;
}

bool StoreSession::listOriginJump(int row) {
    TreeNode* node = m_list.nodeAt(row);
    if (!node) {
        m_platform.ui.beep();
        return false;
    }
    // A row that is no jump source falls back to a plain jump in the tree.
    if (!isJumpSource(node)) return listTreeJump(row);
    return ex_jump2origin(m_store, m_loader, m_platform.ui, *this, node, true);
}

void StoreSession::listSelection(bool focusPathBar) {
    TreeNode* selected = m_tree.selected();
    // A node not yet listed is listed anew; the one already listed is only added to the history.
    if (selected && selected != m_list.listedNode()) m_list.showListView(selected, true);
    // Selecting already listed it; the visit still counts.
    else if (selected)
        historyAdd(selected);
    if (focusPathBar) m_view->focusPathBar();
}

void StoreSession::pathBarActivate(int row) {
    const auto& bar = m_list.pathBar();
    // A row outside the bar is ignored silently.
    if (row < 0 || row >= static_cast<int>(bar.size())) return;
    // The last entry selects its node in the tree; any other entry moves the list up one level,
    // whichever row it is. Example: with four entries, row 3 selects and rows 0 to 2 each go up
    // once.
    if (row == static_cast<int>(bar.size()) - 1) {
        m_loader.node_setSelectedPos(bar[static_cast<size_t>(row)].node, true, false);
        m_view->focusTree();
        return;
    }
    m_list.goUp();
}

bool StoreSession::listEdited(int row, const std::string& text) {
    TreeNode* node = m_list.nodeAt(row);
    if (!node || node->type() == txBlankLine) {
        m_platform.ui.beep();
        return false;
    }
    // Money items are not edited in the list; the edit becomes a jump to their origin instead.
    if (isMoneyType(node->type())) return listOriginJump(row);
    const std::string typed = trimmed(text);
    // Text that trims to nothing changes nothing.
    if (typed.empty()) return false;
    ItemEditor& editor = m_editor;
    std::optional<EditBox> box = editor.beginEdit(node);
    if (!box) return false;
    const int tx = node->isLink() ? -node->type() : node->type();
    // The new text keeps the type prefix of the edit box, editPrefixLength(tx) characters long,
    // followed by the typed text; a negated tx marks a link.
    editor.endEdit(box->text.substr(0, static_cast<size_t>(m_types.editPrefixLength(tx))) + typed);
    return true;
}

bool StoreSession::copyListItem(bool textOnly) {
    TreeNode* node = m_list.nodeAt(m_list.selectedRow());
    if (!node) {
        m_platform.ui.beep();
        return false;
    }
    const bool clean = m_paster.options().cleanMarks;
    const std::string text = textOnly ? copyItemTextString(node->type(), node->text(), clean)
                                      : copyItemString(node->type(), node->isLink(), node->text(),
                                                       !m_listUntyped, clean, m_types);
    // A file item also puts its path on the clipboard as a file, beside the text.
    if (!textOnly && node->type() == txFile)
        m_platform.clipboard.setTextAndFiles(text, {node->text()});
    else
        m_platform.clipboard.setText(text);
    m_platform.ui.sound(Sound::CopyOrSave);
    return true;
}

// Separators are skipped; each line gets the type chars unless the list shows untyped, the lines
// follow the list's shown order when reversed, and every line, the last included, ends with CRLF.
std::string StoreSession::copyListText() const {
    std::vector<std::string> lines;
    for (const ListRow& row : m_list.rows()) {
        if (row.isSeparator()) continue;
        std::string line = row.caption;
        if (!m_listUntyped)
            line = m_types.tx_tx2TxChars(row.node->type(), row.node->isLink(), true) + line;
        lines.push_back(line);
    }
    if (m_listReversed) std::reverse(lines.begin(), lines.end());
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace quib
