// The field editor of a music item text.
#include "music/music_items.h"
#include "session/store_session.h"

namespace quib {

bool MusicItems::mp3_tagEditor() {
    TreeNode* node = m_session.tree().selected();
    if (!node || node->isChildHolder() || node->data() <= 0) return false;
    const std::optional<EditorFields> fields =
        m_dialogs->tagEditor(node->text(), editorFields(node->text()));
    if (!fields) return false;
    const std::string text = editorText(*fields);
    if (m_session.ui().ask("Set new item text? =\r\r" + text, "Change Item Text", Buttons::OkCancel,
                           Answer::Ok) != Answer::Ok)
        return false;
    // An ordinary edit of the item: its type stays, and undo takes it back.
    std::string typed =
        m_session.types().tx_tx2TxChars(std::abs(node->type()), node->isLink(), false) + "  " +
        text;
    return m_session.editor().node_Edited(node, typed) == EditOutcome::Committed;
}

}  // namespace quib
