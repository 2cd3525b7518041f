#pragma once
// The target folders of the main window: the list and its selected entry (the target box),
// the file operations into the selected folder, the deleted-files folder with its reminder,
// and the lists of referenced and unreferenced files. Owned by the Subsystems of a Txp1; the
// window shows the box and supplies the dialogs through TargetDialogs.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/command_tags.h"
#include "session/session_events.h"
#include "targets/deleted_files.h"
#include "targets/file_operations.h"
#include "targets/target_list.h"

namespace quib {

class ExecCommands;
class TreeNode;

// The window's dialogs and the box's look. The defaults stand in for a window that has none:
// the copy question is a plain Yes/No question, every dialog is cancelled.
class TargetDialogs {
public:
    virtual ~TargetDialogs() = default;
    virtual Answer askCopy(Ui& ui, const std::string& text, bool& /*addCopyItem*/) {
        return ui.ask(text, "File Copy", Buttons::YesNo, Answer::Yes);
    }
    virtual std::string chooseSavePath(const std::string& /*title*/,
                                       const std::string& /*startPath*/, bool /*textFile*/) {
        return {};
    }
    virtual std::string chooseFolder(const std::string& /*start*/) { return {}; }
    // A drive (mount point) for the missing-files list; empty when cancelled.
    virtual std::string chooseDrive(const std::vector<std::string>& /*drives*/) { return {}; }
    virtual void raiseWindow() {}
    // The list or its selection changed: the box shows them again.
    virtual void targetsChanged() {}
    // Status panel 3 on a highlighted background (a selected folder that is missing); an
    // empty text ends the highlight.
    virtual void showWarningStatus(const std::string& /*text*/) {}
};

class TargetCommands : public DeletedFileKeeper, private FileOpsHost {
public:
    explicit TargetCommands(const AppContext& app);
    ~TargetCommands() override;
    TargetCommands(const TargetCommands&) = delete;
    TargetCommands& operator=(const TargetCommands&) = delete;

    // Null for none; must outlive this object or be unset.
    void setDialogs(TargetDialogs* dialogs) { m_dialogs = dialogs ? dialogs : &m_noDialogs; }
    void registerCommands(std::map<int, std::function<void()>>& commands);
    // The execution that opens folders and shows new text files; made after this object.
    void setExec(ExecCommands* exec) { m_exec = exec; }

    // After the start-up: the list is read, `defTarget` (or the first entry) selected, and
    // the deleted-files reminder runs once a day.
    void started();

    TargetList& list() { return m_list; }
    DeletedFiles& deletedFiles() { return *m_deleted; }
    FileOperations& fileOps() { return *m_ops; }

    // The menu's two flags, saved with the settings ([Options] fileOpRepeat, fileOpSamePath).
    void setRepeatOption(bool on);
    void setSamePathOption(bool on);

    // The selected entry, -1 for none; selecting notes it as `defTarget` and tells whether
    // the folder exists.
    int selected() const { return m_selected; }
    std::string selectedFolder() const;
    void select(int index);

    // The box's own actions.
    bool addTargetFolder(const std::string& path);
    bool addDropped(const std::vector<std::string>& paths);
    // "&REMOVE   DIR": asks first.
    bool removeSelected();
    bool openTargetFolder();
    bool createTargetFolder();
    bool addItemFolder();
    bool selectItemFolder();
    // An item dropped on the box (from the tree, or from the content list).
    bool itemDropped(TreeNode* node, bool ctrl, bool shift, bool fromList);

    // DeletedFileKeeper, for the editor.
    bool mayRenameFile(const std::string& path) override;
    bool keepsDeletedFiles() override;
    bool moveToDeletedFiles(const std::string& path, std::string& kept) override;
    bool restoreFromDeletedFiles(const std::string& path, const std::string& kept) override;

    // Menu enabling, evaluated when the menu opens.
    struct MenuState {
        bool move = false, copy = false, newTextFile = false;
        bool addItemFolder = false, selectItemFolder = false;
        bool createFolder = false, targetLists = false, treeList = false;
        bool deletedFiles = false;
    };
    MenuState menuState(bool textPanelFocused);

    // The item's folder as the box lists it: a folder item's own path, else its folder part.
    static std::string itemFolder(const TreeNode* node);

private:
    // FileOpsHost
    std::string targetFolder() override { return selectedFolder(); }
    Answer askCopy(const std::string& text, bool& addCopyItem) override;
    std::string chooseSavePath(const std::string& title, const std::string& startPath,
                               bool textFile) override;
    void raiseWindow() override { m_dialogs->raiseWindow(); }
    void fileLeaving(const std::string& path) override;
    void itemChanged(TreeNode* node, bool fromListDrag) override;
    void itemsInserted() override;
    void showNewTextFile(const std::string& path, int ix) override;

    void saveStartUpKey(const std::string& key, const std::string& value);
    void registerListCommands(std::map<int, std::function<void()>>& commands);

    AppContext m_app;
    ExecCommands* m_exec = nullptr;
    TargetDialogs m_noDialogs;
    TargetDialogs* m_dialogs = &m_noDialogs;
    TargetList m_list;
    std::unique_ptr<DeletedFiles> m_deleted;
    std::unique_ptr<FileOperations> m_ops;
    int m_selected = -1;
};

}  // namespace quib
