#pragma once
// The editing parts of the main window: the edit recorder and the item editor, bound to the
// window's status panel, its save button and the parts of Txp1 that editing reaches.
#include <functional>
#include <map>

#include "editing/edit_recorder.h"
#include "editing/editing_hooks.h"
#include "editing/item_editor.h"
#include "editing/paste/paste_in_proc.h"

namespace quib {

class Txp1;

class EditCommands : private EditingHooks, private RecorderDisplay {
public:
    // Made by the Txp1 it belongs to, after its store, tree and loader.
    explicit EditCommands(Txp1& owner);
    EditCommands(const EditCommands&) = delete;
    EditCommands& operator=(const EditCommands&) = delete;

    ItemEditor& editor() { return m_editor; }
    Paster& paster() { return m_paster; }
    TEditRecorder& recorder() { return m_recorder; }
    // The window's save button follows the recorder; none by default.
    void setSaveButton(std::function<void(bool enabled)> enable);
    // A store file was opened, or reopened by a save.
    void storeOpened(bool reloading);
    // No store is open: nothing is left to undo or redo.
    void storeClosed();
    // The numbered commands of editing.
    void registerCommands(std::map<int, std::function<void()>>& commands);
    // Copy and paste (paste_commands.cpp).
    void registerPasteCommands(std::map<int, std::function<void()>>& commands);
    bool copyTree();
    bool pasteAsFile(bool itf);
    // The clipboard's content as the paste takes it.
    ClipboardContent clipboardNow() const;

private:
    // EditingHooks
    void setEdited() override;
    bool editSoundsOn() override;
    void userActivity() override;
    void contentListRefresh() override;
    void contentListLeaving(TreeNode* node) override;
    void historyAdd(TreeNode* node) override;
    void historyEdited(TreeNode* node) override;
    // Files, reached through the target folders' file operations.
    bool mayRenameFile(const std::string& path) override;
    bool keepsDeletedFiles() override;
    bool moveToDeletedFiles(const std::string& path) override;
    bool restoreFromDeletedFiles(const std::string& path) override;
    TreeNode* pendingClone() override;
    void finishPendingClone() override;
    void pendingCloneEdited() override;
    void moneyTotalsRefresh(int ix) override;  // value_commands.cpp
    void moneyDirKeyChanged(const std::string& oldKey, const std::string& newKey) override;
    // RecorderDisplay
    void showStatus(const std::string& text) override;
    void saveButtonEnabled(bool enabled) override;

    Txp1& m_owner;
    std::function<void(bool)> m_saveButton;
    TEditRecorder m_recorder;
    EditingParts m_parts;
    ItemEditor m_editor;
    Paster m_paster;
};

}  // namespace quib
