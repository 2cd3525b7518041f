#include "editing/paste/copy_item.h"

#include "editing/paste/paste_in_proc.h"
#include "html/item_marks.h"
#include "model/type_ids.h"
#include "model/type_table.h"
#include "platform/clipboard.h"
#include "tree/tree_node.h"

namespace quib {

namespace {

// The marks mean nothing in a file path or an address.
bool keepsMarks(int type) {
    return type == txFile || type == txInternet;
}

}  // namespace

std::string copyItemString(int type, bool isLink, const std::string& text, bool typed, bool clean,
                           const TxCharList& types) {
    std::string body = innerTabsBack(text);
    if (clean && !keepsMarks(type)) body = removeItemMarks(body);
    if (type == txInternet) return "http://" + body;
    if (!typed) return body;
    return types.tx_tx2TxChars(type, isLink, true) + body;
}

std::string copyItemTextString(int type, const std::string& text, bool clean) {
    std::string body = innerTabsBack(text);
    if (clean && !keepsMarks(type)) body = removeItemMarks(body);
    if (type == txMailto) return "mailto:" + body;
    if (type == txInternet) return "http://" + body;
    return body;
}

bool Paster::copyItem(TreeNode* node) {
    if (!node || node->data() <= 0) {
        sound(Sound::Warning);
        return false;
    }
    const std::string text = copyItemString(node->type(), node->isLink(), node->text(),
                                            !m_options.untyped, m_options.cleanMarks, m_types);
    // A file item goes as a file too, so that a file manager can paste the file; our own paste
    // takes the file list and makes the same file item again.
    if (node->type() == txFile) m_clipboard.setTextAndFiles(text, {node->text()});
    else m_clipboard.setText(text);
    sound(Sound::CopyOrSave);
    return true;
}

bool Paster::copyItemText(TreeNode* node) {
    if (m_editor.moveModeActive()) {
        sound(Sound::Warning);
        return false;
    }
    if (!node || node->data() <= 0 || node->type() == txBlankLine) return false;
    m_clipboard.setText(copyItemTextString(node->type(), node->text(), m_options.cleanMarks));
    return true;
}

}  // namespace quib
