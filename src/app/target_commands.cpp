// The target folders bound to the main window: the box's list and selection, the file
// operations into the selected folder, and the deleted-files folder behind delete and undo.
#include "app/target_commands.h"

#include <filesystem>
#include <system_error>

#include "app/exec_commands.h"
#include "app/subsystems.h"
#include "files/file_paths.h"
#include "model/type_ids.h"
#include "platform/posix_files.h"
#include "targets/file_protection.h"
#include "util/cp1252.h"
#include "util/date_stamp.h"
#include "util/file_helpers.h"
#include "util/text_checks.h"

namespace quib {

namespace {

}  // namespace

// The list is built on the shared settings file, while the deleted-files folder starts with an
// empty home; started() and each keeper method below call setHome with the user data folder before
// it is used.
TargetCommands::TargetCommands(const AppContext& app) : m_app(app), m_list(app.settingsFile, {}) {
    m_deleted = std::make_unique<DeletedFiles>(app.ui, app.shell, app.clock, std::string());
    // FileOperations takes the session's parts, the deleted-files object and this object as its
    // host, so m_deleted has to exist first; the host callbacks reach m_exec and m_dialogs, which
    // setExec and setDialogs fill in after construction.
    m_ops = std::make_unique<FileOperations>(
        FileOpParts{app.ui, app.shell, app.session.store(), app.session.tree(),
                    app.session.registry(), app.session.loader(), app.session.types(),
                    app.session.editor(), app.session.paster(), *m_deleted, *this});
}

TargetCommands::~TargetCommands() = default;

// Every command captures this, so the table must stop calling them once this object is destroyed.
void TargetCommands::registerCommands(std::map<int, std::function<void()>>& commands) {
    commands[kTagFileMove] = [this] { m_ops->menuOperation(FileMode::Move); };
    commands[kTagFileCopy] = [this] { m_ops->menuOperation(FileMode::Copy); };
    // Linking calls the move routine directly with the selected tree item and Link mode, rather
    // than the menu operation that move and copy use.
    commands[kTagFileLink] = [this] {
        m_ops->test8doFileMove(m_app.session.tree().selected(), FileMode::Link, {});
    };
    commands[kTagFileMoveDialog] = [this] { m_ops->dialogOperation(FileMode::Move); };
    commands[kTagFileCopyDialog] = [this] { m_ops->dialogOperation(FileMode::Copy); };
    commands[kTagNewTextFile] = [this] {
        m_ops->newTextFile(m_app.session.tree().selected(), false);
    };
    commands[kTagOpenTargetFolder] = [this] { openTargetFolder(); };
    commands[kTagCreateTargetFolder] = [this] { createTargetFolder(); };
    // A cancelled dialog returns an empty path and adds nothing; the default TargetDialogs always
    // returns empty, so without a window's dialogs this command does nothing.
    commands[kTagAddTargetByDialog] = [this] {
        const std::string chosen = m_dialogs->chooseFolder(selectedFolder());
        if (!chosen.empty()) addTargetFolder(chosen);
    };
    commands[kTagAddItemFolder] = [this] { addItemFolder(); };
    commands[kTagSelectItemFolder] = [this] { selectItemFolder(); };
    commands[kTagRemoveTarget] = [this] { removeSelected(); };
    commands[kTagOpenDeletedFiles] = [this] { m_deleted->openFolder(); };
    commands[kTagTrashDeletedFiles] = [this] { m_deleted->moveAllToTrash(); };
    registerListCommands(commands);
}

void TargetCommands::started() {
    // Without a user settings folder the list gets an empty settings path.
    m_list.setSettingsPath(m_app.folders.userSettings.empty() ? std::string()
                                                              : m_app.folders.settingsFile());
    m_deleted->setHome(m_app.folders.userData);
    m_ops->repeatOption = m_app.settingsFile.readBool("Options", "fileOpRepeat", false);
    m_ops->samePathOption = m_app.settingsFile.readBool("Options", "fileOpSamePath", false);
    m_list.ini_readTargets();
    const int wanted = m_list.indexOf(m_app.settings.defTarget);
    // Selection falls back in order: defTarget if it is listed, else the first entry, else -1. For
    // example, with three entries and defTarget not among them, entry 0 is selected. select() uses
    // m_exec, so setExec must come before started().
    select(wanted >= 0 ? wanted : (m_list.entries().empty() ? -1 : 0));
    std::string& lastCheck = m_app.settings.delCheck;
    // delCheck may rewrite the stored check value in lastCheck; only when it reports a change is
    // that key written back.
    if (m_deleted->delCheck(m_app.clock.now(), lastCheck)) saveStartUpKey("delCheck", lastCheck);
}

void TargetCommands::setRepeatOption(bool on) {
    m_ops->repeatOption = on;
    // The flag is written to the settings at once, not only when the settings are saved.
    m_app.settingsFile.writeBool("Options", "fileOpRepeat", on);
}

void TargetCommands::setSamePathOption(bool on) {
    m_ops->samePathOption = on;
    m_app.settingsFile.writeBool("Options", "fileOpSamePath", on);
}

void TargetCommands::saveStartUpKey(const std::string& key, const std::string& value) {
    // The in-memory settings always take the value; the disk file is touched only when a user
    // settings folder exists and the file loads, otherwise nothing is written there.
    m_app.settingsFile.writeString("StartUp", key, value);
    if (m_app.folders.userSettings.empty()) return;
    // Only this key changes on disk: another window's list must not be overwritten.
    IniFile disk;
    if (!disk.load(m_app.folders.settingsFile())) return;
    disk.writeString("StartUp", key, value);
    disk.save(m_app.folders.settingsFile());
}

std::string TargetCommands::selectedFolder() const {
    const auto& entries = m_list.entries();
    // A stale or -1 index yields an empty string rather than an out-of-range read.
    return m_selected >= 0 && m_selected < static_cast<int>(entries.size())
               ? entries[static_cast<size_t>(m_selected)]
               : std::string();
}

void TargetCommands::select(int index) {
    const int count = static_cast<int>(m_list.entries().size());
    // Any index outside the list becomes -1, so select(5) on a three-entry list deselects.
    m_selected = index >= 0 && index < count ? index : -1;
    const std::string folder = selectedFolder();
    m_exec->executor().setTargetFolder(folder);
    // An empty selection leaves defTarget as it was, so deselecting does not forget the last
    // folder.
    if (!folder.empty()) m_app.settings.defTarget = folder;
    m_dialogs->targetsChanged();
    if (folder.empty()) return;
    // A missing folder beeps and shows the highlighted warning; an existing one clears the warning
    // and restores the recorder's status text.
    if (pathKind(folder) == PathKind::Folder) {
        m_dialogs->showWarningStatus({});
        m_app.view().showStatus(m_app.session.recorder().statusText());
    } else {
        m_app.ui.beep();
        m_dialogs->showWarningStatus("NOT EXISTS =>  " + folder);
    }
}

bool TargetCommands::addTargetFolder(const std::string& path) {
    int index = -1;
    switch (m_list.addTargetFolder(path, index)) {
        case TargetList::AddResult::Added:
            select(index);
            return true;
        // A duplicate still moves the selection to the existing entry, but reports false.
        case TargetList::AddResult::AlreadyListed:
            select(index);
            m_dialogs->raiseWindow();
            m_app.ui.beep();
            m_app.ui.message("Directory already noted");
            return false;
        case TargetList::AddResult::Failed:
            break;
    }
    m_app.ui.beep();
    return false;
}

bool TargetCommands::addDropped(const std::vector<std::string>& paths) {
    if (paths.empty()) return false;
    // A dropped file gives its folder; a dropped link, the folder of what it points to.
    std::string path = paths.front();
    std::error_code ec;
    if (pathKind(path) == PathKind::Link) {
        const auto resolved = std::filesystem::canonical(toOsPath(path), ec);
        if (!ec) path = fromOsPath(resolved.string());
    }
    if (pathKind(path) != PathKind::Folder) path = folderPart(path);
    if (path.empty()) {
        m_app.ui.beep();
        return false;
    }
    return addTargetFolder(path);
}

bool TargetCommands::removeSelected() {
    const std::string folder = selectedFolder();
    if (folder.empty()) {
        m_app.ui.beep();
        return false;
    }
    if (m_app.ui.ask(folder + "\r\rDelete this targetBox item?", "Delete item", Buttons::OkCancel,
                     Answer::Ok) != Answer::Ok)
        return false;
    const int at = m_list.remove(folder);
    const int count = static_cast<int>(m_list.entries().size());
    // After removal the entry now at the same index is selected, or the last one if the removed
    // entry was last; e.g. removing index 2 of three leaves two entries and selects index 1, and
    // emptying the list selects -1. A folder not found keeps the current selection.
    select(at < 0 ? m_selected : (at < count ? at : count - 1));
    return at >= 0;
}

bool TargetCommands::openTargetFolder() {
    const std::string folder = selectedFolder();
    if (!folder.empty() && pathKind(folder) == PathKind::Folder) {
        m_exec->executor().ex_openFolder(folder);
        return true;
    }
    m_app.ui.beep();
    // An empty selection also ends here, with empty quotes in the message.
    m_app.ui.message("DIR not exists: \"" + folder + "\"");
    return false;
}

bool TargetCommands::createTargetFolder() {
    const std::string folder = selectedFolder();
    // Creation applies only to a selected folder that is missing and whose mount point exists, the
    // same test menuState uses for createFolder.
    if (folder.empty() || pathKind(folder) == PathKind::Folder) return false;
    const std::string drive = pathDrive(folder, systemMountPoints());
    if (drive.empty() || pathKind(drive) != PathKind::Folder) {
        m_app.ui.message("DRIVE not exists");
        return false;
    }
    std::error_code ec;
    // create_directories makes every missing level; reselecting afterwards refreshes the
    // missing-folder warning.
    std::filesystem::create_directories(toOsPath(folder), ec);
    select(m_selected);
    return !ec;
}

std::string TargetCommands::itemFolder(const TreeNode* node) {
    // Only file items have a folder; anything else gives empty, which callers treat as failure.
    if (!node || node->type() != txFile) return {};
    const std::string p = withoutAnchor(node->text());
    if (pathKind(p) == PathKind::Folder) return TargetList::normalised(p);
    const std::string folder = folderPart(p);
    // A path with no folder part yields its own delimiter alone.
    return folder.empty() ? std::string(1, pathDelimiter(p)) : folder;
}

bool TargetCommands::addItemFolder() {
    const std::string folder = itemFolder(m_app.session.tree().selected());
    if (folder.empty()) {
        m_app.ui.beep();
        return false;
    }
    // The folder goes through append, not addTargetFolder, and the index append returns is
    // selected.
    select(m_list.append(folder));
    return true;
}

bool TargetCommands::selectItemFolder() {
    const int index = m_list.indexOf(itemFolder(m_app.session.tree().selected()));
    if (index < 0) {
        m_app.ui.beep();
        return false;
    }
    select(index);
    return true;
}

bool TargetCommands::itemDropped(TreeNode* node, bool ctrl, bool shift, bool fromList) {
    // A drop while another busy operation runs is refused; the scope marks busy for this drop so a
    // second one is refused too.
    if (m_app.busy.active()) {
        m_app.ui.beep();
        return false;
    }
    BusyState::Scope busy(m_app.busy);
    return m_ops->dropOnBox(node, ctrl, shift, fromList);
}

bool TargetCommands::mayRenameFile(const std::string& path) {
    return file_mayChange(path, "rename", m_app.ui);
}

bool TargetCommands::keepsDeletedFiles() {
    // Each keeper call resets the home first, so it works even before started() has run.
    m_deleted->setHome(m_app.folders.userData);
    return m_deleted->canKeep();
}

bool TargetCommands::moveToDeletedFiles(const std::string& path, std::string& kept) {
    m_deleted->setHome(m_app.folders.userData);
    return m_deleted->virtualDelete(path, kept);
}

bool TargetCommands::restoreFromDeletedFiles(const std::string& path, const std::string& kept) {
    m_deleted->setHome(m_app.folders.userData);
    return m_deleted->undelete(path, kept);
}

TargetCommands::MenuState TargetCommands::menuState(bool textPanelFocused) {
    MenuState s;
    const bool editing = m_app.session.editor().isEditing();
    // While the editor is editing, no item counts as selected and all item-based flags stay off.
    const TreeNode* node = editing ? nullptr : m_app.session.tree().selected();
    // Items with non-positive data count as no type (-1).
    const int type = node && node->data() > 0 ? node->type() : -1;
    const std::string folder = selectedFolder();
    s.move = m_ops->moveAvailable(node);
    s.copy = m_ops->copyAvailable(node);
    // A new text file needs a positive-type item outside the excluded types, not a link, and a
    // text panel without focus.
    s.newTextFile = type > 0 && type != txFile && type != txMailto && type != txInternet &&
                    type != 125 && type != 126 && type != 7 && !node->isLink() && !textPanelFocused;
    if (type == txFile) {
        // Add and select are exclusive: an unlisted item folder enables adding, a listed one that
        // is not already selected enables selecting.
        const int listed = m_list.indexOf(itemFolder(node));
        s.addItemFolder = listed < 0;
        s.selectItemFolder = listed >= 0 && listed != m_selected;
    }
    if (!folder.empty() && pathKind(folder) != PathKind::Folder) {
        const std::string drive = pathDrive(folder, systemMountPoints());
        s.createFolder = !drive.empty() && pathKind(drive) == PathKind::Folder;
    }
    s.targetLists = !folder.empty();
    s.treeList = node && !node->isLink() && node->childCount() > 0;
    m_deleted->setHome(m_app.folders.userData);
    s.deletedFiles = m_deleted->exists();
    return s;
}

Answer TargetCommands::askCopy(const std::string& text, bool& addCopyItem) {
    return m_dialogs->askCopy(m_app.ui, text, addCopyItem);
}

std::string TargetCommands::chooseSavePath(const std::string& title, const std::string& startPath,
                                           bool textFile) {
    return m_dialogs->chooseSavePath(title, startPath, textFile);
}

void TargetCommands::fileLeaving(const std::string& path) {
    TextPanel& panel = m_exec->textPanel();
    // The panel closes only when it holds no loaded file and its image pane shows the leaving
    // path, compared without case.
    if (!panel.fileLoaded() && equalsIgnoreCase(panel.imagePanePath(), path))
        panel.textPanelClose(true);
}

void TargetCommands::itemChanged(TreeNode* /*node*/, bool /*fromListDrag*/) {
    // Both item changes and insertions re-list the content list.
    m_app.session.contentList().test8reListOld(nullptr);
}

void TargetCommands::itemsInserted() {
    m_app.session.contentList().test8reListOld(nullptr);
}

void TargetCommands::showNewTextFile(const std::string& path, int ix) {
    // The same path is passed as both arguments of showFile.
    m_exec->textPanel().showFile(path, path, ix);
}

}  // namespace quib
