// The content list and path bar in the main window core: listing the selection, the list's
// commands and the navigation step between tree, list and path bar.
#include <algorithm>

#include "app/exec_commands.h"
#include "app/subsystems.h"
#include "app/txp1.h"
#include "editing/paste/copy_item.h"
#include "model/type_ids.h"
#include "util/text_checks.h"

namespace quib {

bool Txp1::isEditing() { return m_edit && m_edit->editor().isEditing(); }

void Txp1::registerListCommands() {
    m_commands[2201] = [this] { listTreeJump(m_list.selectedRow()); };
    m_commands[2202] = [this] { listOriginJump(m_list.selectedRow()); };
    m_commands[2420] = [this] {
        std::string text = copyListText();
        if (text.empty()) return m_platform.ui.beep();
        clipboard().setText(text);
        m_platform.ui.sound(Sound::CopyOrSave);
    };
    m_commands[2410] = [this] { copyListItem(false); };
    m_commands[2411] = [this] { copyListItem(true); };
    m_commands[2430] = [this] { m_listReversed = !m_listReversed; };
    m_commands[2440] = [this] { m_listUntyped = !m_listUntyped; };
    m_commands[2510] = [this] {
        m_list.setHideUpLink(!m_list.hideUpLink());
        m_list.test8reListOld(nullptr);
    };
    m_commands[533] = [this] { m_view->windowCommand(533); };
}

// At start and after an open: the selected item is listed; a blank line lists the nearest
// previous sibling that is not one.
void Txp1::listAtStart() {
    TreeNode* node = m_tree.selected();
    while (node && node->type() == txBlankLine) node = node->previousSibling();
    if (node) m_list.showListView(node, false);
}

bool Txp1::listTreeJump(int row) {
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

bool Txp1::listOriginJump(int row) {
    TreeNode* node = m_list.nodeAt(row);
    if (!node) {
        m_platform.ui.beep();
        return false;
    }
    if (!isJumpSource(node)) return listTreeJump(row);
    return ex_jump2origin(m_store, m_loader, m_platform.ui, *this, node, true);
}

void Txp1::ex_auswahl(bool focusPathBar) {
    TreeNode* selected = m_tree.selected();
    if (selected && selected != m_list.listedNode()) m_list.showListView(selected, true);
    // Selecting already listed it; the visit still counts.
    else if (selected) historyAdd(selected);
    if (focusPathBar) m_view->focusPathBar();
}

void Txp1::listGoInto(int row) {
    TreeNode* entered = m_list.nodeAt(row);
    m_list.goInto(row);
    // A file item entered shows its file's facts.
    if (entered) m_subsystems->exec().executor().ex_fileInfo(entered);
}

void Txp1::pathBarActivate(int row) {
    const auto& bar = m_list.pathBar();
    if (row < 0 || row >= static_cast<int>(bar.size())) return;
    if (row == static_cast<int>(bar.size()) - 1) {
        m_loader.node_setSelectedPos(bar[static_cast<size_t>(row)].node, true, false);
        m_view->focusTree();
        return;
    }
    m_list.goUp();
}

bool Txp1::listEdited(int row, const std::string& text) {
    TreeNode* node = m_list.nodeAt(row);
    if (!node || node->type() == txBlankLine) {
        m_platform.ui.beep();
        return false;
    }
    if (isMoneyType(node->type())) return listOriginJump(row);
    const std::string typed = trimmed(text);
    if (typed.empty()) return false;
    ItemEditor& editor = m_edit->editor();
    std::optional<EditBox> box = editor.beginEdit(node);
    if (!box) return false;
    const int tx = node->isLink() ? -node->type() : node->type();
    editor.endEdit(box->text.substr(0, static_cast<size_t>(m_types.editPrefixLength(tx))) + typed);
    return true;
}

bool Txp1::copyListItem(bool textOnly) {
    TreeNode* node = m_list.nodeAt(m_list.selectedRow());
    if (!node) {
        m_platform.ui.beep();
        return false;
    }
    const bool clean = m_edit->paster().options().cleanMarks;
    const std::string text =
        textOnly ? copyItemTextString(node->type(), node->text(), clean)
                 : copyItemString(node->type(), node->isLink(), node->text(), !m_listUntyped,
                                  clean, m_types);
    if (!textOnly && node->type() == txFile) clipboard().setTextAndFiles(text, {node->text()});
    else clipboard().setText(text);
    m_platform.ui.sound(Sound::CopyOrSave);
    return true;
}

std::string Txp1::copyListText() const {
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
