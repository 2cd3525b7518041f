// The editing glue of the main window core, and the Txp1 hooks through which the store and
// the tree loader record new and deleted items.
#include "app/edit_commands.h"

#include "app/target_commands.h"
#include "app/subsystems.h"
#include "app/txp1.h"
#include "model/type_ids.h"

namespace quib {

EditCommands::EditCommands(Txp1& owner)
    : m_owner(owner),
      m_recorder(owner.ui(), this),
      m_parts{owner.m_store,         owner.m_tree,           owner.m_loader,
              owner.m_registry,      owner.m_types,          owner.m_platform.ui,
              owner.m_platform.shell, owner.m_platform.clock, &owner.m_icons,
              static_cast<LinkHooks&>(owner)},
      m_editor(m_parts, m_recorder, *this),
      m_paster(m_parts, m_editor, *this, owner.m_settings, owner.clipboard()) {}

void EditCommands::setSaveButton(std::function<void(bool)> enable) {
    m_saveButton = std::move(enable);
    saveButtonEnabled(m_recorder.saveEnabled());
}

void EditCommands::storeOpened(bool reloading) {
    if (reloading) {
        m_owner.finishPendingClone();
        if (editSoundsOn()) m_owner.m_platform.ui.sound(Sound::CopyOrSave);
    } else {
        // Records of another store would name items that are not there.
        m_recorder.Clear();
        m_editor.treeReset();
    }
    m_recorder.setSavePoint();
}

void EditCommands::storeClosed() {
    m_recorder.Clear();
    m_editor.treeReset();
    saveButtonEnabled(false);
}

void EditCommands::registerCommands(std::map<int, std::function<void()>>& commands) {
    commands[1015] = [this] { m_editor.newStampedItem(txUnknownSearchKey, false); };
    commands[1017] = [this] { m_editor.newStampedItem(txContend, false); };
    commands[1018] = [this] { m_editor.newStampedItem(txContendWrite, false); };
    commands[1030] = [this] { m_editor.run(EditCommand::Delete); };
    registerPasteCommands(commands);
}

void EditCommands::setEdited() {
    m_owner.setEdited();
}

bool EditCommands::editSoundsOn() {
    return m_owner.m_settings.sndx;
}

void EditCommands::userActivity() {
    m_owner.m_autosave.activity();
}

void EditCommands::contentListRefresh() {
    m_owner.m_list.test8reListOld(nullptr);
}

void EditCommands::contentListLeaving(TreeNode* node) {
    m_owner.m_list.leaving(node);
}

void EditCommands::historyAdd(TreeNode* node) {
    static_cast<LinkHooks&>(m_owner).historyAdd(node);
}

bool EditCommands::mayRenameFile(const std::string& path) {
    return m_owner.subsystems().targets().mayRenameFile(path);
}

bool EditCommands::keepsDeletedFiles() { return m_owner.subsystems().targets().keepsDeletedFiles(); }

bool EditCommands::moveToDeletedFiles(const std::string& path) {
    return m_owner.subsystems().targets().moveToDeletedFiles(path);
}

bool EditCommands::restoreFromDeletedFiles(const std::string& path) {
    return m_owner.subsystems().targets().restoreFromDeletedFiles(path);
}

void EditCommands::historyEdited(TreeNode* node) {
    m_owner.m_history.edited(node);
    m_owner.m_mark.edited(node);
    m_owner.showHistory();
}

TreeNode* EditCommands::pendingClone() {
    return m_owner.m_pendingClone ? m_owner.m_registry.find(m_owner.m_pendingClone) : nullptr;
}

void EditCommands::finishPendingClone() {
    m_owner.finishPendingClone();
}

void EditCommands::pendingCloneEdited() {
    m_owner.m_pendingClone = 0;
}

void EditCommands::showStatus(const std::string& text) {
    m_owner.m_view->showStatus(text);
}

void EditCommands::saveButtonEnabled(bool enabled) {
    if (m_saveButton) m_saveButton(enabled);
}

// --- the recording hooks of Txp1

int Txp1::editRecordCount() {
    return m_edit->editor().editRecordCount();
}

void Txp1::itemDeleted(const DeletedItem& item) {
    m_edit->editor().itemDeleted(item);
}

void Txp1::itemCreated(const NewItem& item) {
    m_edit->editor().itemCreated(item);
}

}  // namespace quib
