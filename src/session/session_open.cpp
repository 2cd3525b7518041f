// Opening, closing and reloading: what the session does when the store opens, closes or is
// rolled back under it.
#include "model/type_ids.h"
#include "session/store_session.h"

namespace quib {

void StoreSession::storeOpened(bool existedBefore, bool reloading) {
    if (reloading) {
        finishPendingClone();
        if (editSoundsOn()) m_platform.ui.sound(Sound::CopyOrSave);
    } else {
        // Records of another store would name items that are not there.
        m_recorder.Clear();
        m_editor.treeReset();
        // Before the first level loads: new items are checked against the account names.
        m_values.account_rebuild();
    }
    m_recorder.setSavePoint();
    m_notes.storeOpened(reloading);
    m_sideIndex.attach(m_store);
    m_events->storeOpened(existedBefore, reloading);
}

void StoreSession::showFirstLevel() {
    TreeNode* root = m_loader.loadRoot();
    // The first level is what a user looks for on opening a store.
    m_loader.node_loadChildren(root);
    m_tree.setExpanded(root, true);
    int selected = m_store.settingsRows().selected;
    if (selected > 0 && m_loader.ix_show(selected)) historyAdd(m_tree.selected());
    if (!m_tree.selected()) m_tree.select(root);
    listAtStart();
}

void StoreSession::collectSettingsRows(StoreSettingsRows& rows) {
    TreeNode* selected = m_tree.selected();
    if (selected && selected->data() > 0) rows.selected = selected->data();
    m_notes.collectRows(rows);
    m_events->collectSettingsRows(rows);
}

void StoreSession::settingsRowsWritten() {
    m_notes.rowsWritten();
    m_events->settingsFileDue();
}

void StoreSession::storeClosed() {
    m_recorder.Clear();
    m_editor.treeReset();
    saveButtonEnabled(false);
    m_events->storeClosed();
}

void StoreSession::closedForCopy() {
    reset();
}

void StoreSession::reset() {
    m_events->sessionReset();
    m_search.reset();
    clearTree();
    m_icons.clear();
}

void StoreSession::clearTree() {
    m_pendingClone = 0;
    m_editor.treeReset();
    // History, mark and list hold nodes of the tree that goes now.
    m_history.clear();
    m_mark.clear();
    showHistory();
    m_list.clear();
    m_tree.clear();
    m_registry.clear();
}

void StoreSession::storeRolledBack() {
    reloadTree();
}

void StoreSession::reloadTree() {
    // Nodes loaded since the batch began may show rows that are gone: start over from the
    // store as it is.
    int selected = m_tree.selected() ? m_tree.selected()->data() : 1;
    clearTree();
    if (m_store.isOpen()) {
        m_loader.loadRoot();
        m_loader.ix_show(selected > 0 ? selected : 1);
        listAtStart();
    }
    m_events->treeReloaded();
}

void StoreSession::listAtStart() {
    TreeNode* node = m_tree.selected();
    while (node && node->type() == txBlankLine) node = node->previousSibling();
    if (node) m_list.showListView(node, false);
}

}  // namespace quib
