// The backup commands of the target box menu.
#include "app/backup_commands.h"

#include "app/busy_state.h"
#include "app/exec_commands.h"
#include "app/subsystems.h"
#include "app/target_commands.h"
#include "backup/backup_run.h"
#include "files/file_paths.h"
#include "platform/posix_files.h"
#include "util/cp1252.h"

namespace quib {

BackupCommands::BackupCommands(const AppContext& app, TargetCommands& targets, ExecCommands& exec,
                               std::function<void()> saveIfEdited)
    : m_app(app), m_targets(targets), m_exec(exec), m_saveIfEdited(std::move(saveIfEdited)) {}

// Each entry calls back into this object, so the map must not be used after this object is gone.
void BackupCommands::registerCommands(std::map<int, std::function<void()>>& commands) {
    commands[kTagBackupRun] = [this] { run(false); };
    commands[kTagBackupRunCleanUp] = [this] { run(true); };
    commands[kTagBackupOpenFolder] = [this] { openBackupFolder(); };
    commands[kTagBackupSelectRoot] = [this] { selectBackupRoot(); };
}

// Only a root starting with '/' counts; anything else, such as a bare drive letter, reads as no
// root chosen.
std::string BackupCommands::backupRoot() const {
    const std::string& root = m_app.settings.bkUpDrive;
    return !root.empty() && root[0] == '/' ? root : std::string();
}

void BackupCommands::setBackupRoot(const std::string& root) {
    m_app.settings.bkUpDrive = root;
    m_app.settingsFile.writeString("StartUp", "bkUpDrive", root);
    // With a user settings folder set, the key also goes into a freshly loaded copy of the
    // settings file; if loading fails, the file on disk stays as it is.
    if (!m_app.folders.userSettings.empty()) {
        // Only this key changes on disk: another window's target list must stay.
        IniFile disk;
        if (disk.load(m_app.folders.settingsFile())) {
            disk.writeString("StartUp", "bkUpDrive", root);
            disk.save(m_app.folders.settingsFile());
        }
    }
    // m_dialogs is never null here, because setDialogs falls back to the do-nothing defaults.
    m_dialogs->rootChanged();
}

std::string BackupCommands::runCaption(bool cleanUp) const {
    const std::string root = backupRoot();
    return std::string(cleanUp ? "Run bac&kup with &clean &unused" : "Run bac&kup") +
           (root.empty() ? std::string() : " to " + root);
}

bool BackupCommands::selectBackupRoot() {
    const std::string chosen = m_dialogs->chooseBackupRoot(backupRoot(), systemMountPoints());
    if (chosen.empty()) return false;
    std::string root = chosen;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    setBackupRoot(root);
    return true;
}

// Both volumes must be known and share a device; if either volume is unknown, the two paths count
// as different.
bool BackupCommands::onOneVolume(const std::string& a, const std::string& b) {
    const VolumeInfo va = m_volumes->volumeOf(toOsPath(a));
    const VolumeInfo vb = m_volumes->volumeOf(toOsPath(b));
    return va.known && vb.known && va.device == vb.device;
}

bool BackupCommands::openBackupFolder() {
    const std::string folder = m_targets.selectedFolder();
    if (folder.empty()) {
        m_app.ui.message("no selection in targetBox");
        return false;
    }
    const std::string root = backupRoot();
    if (root.empty()) {
        m_app.ui.beep();
        m_app.ui.message("Target drive not available");
        return false;
    }
    // The selected folder is appended to the root; for the root "/", the folder path is used
    // alone.
    const std::string path = (root == "/" ? std::string() : root) + folder;
    if (pathKind(path) != PathKind::Folder) {
        m_app.ui.message(path + "\r\r" + "not found");
        return false;
    }
    m_exec.executor().ex_openFolder(path);
    return true;
}

bool BackupCommands::run(bool cleanUp) {
    // The busy scope lasts through the whole run, including every early return.
    BusyState::Scope busy(m_app.busy);
    Ui& ui = m_app.ui;
    // The store is saved before any check, even when the run is then refused.
    if (m_saveIfEdited) m_saveIfEdited();
    const std::string root = backupRoot();
    if (root.empty() || pathKind(root) != PathKind::Folder) {
        ui.beep();
        ui.message("Target drive not available");
        // The root dialog is offered right away, but the run still returns false and must be
        // started again.
        selectBackupRoot();
        return false;
    }
    const std::string folder = m_targets.selectedFolder();
    if (folder.empty() || pathKind(folder) != PathKind::Folder) {
        ui.beep();
        ui.message("Source directory not available");
        return false;
    }
    if (onOneVolume(root, folder)) {
        ui.beep();
        ui.message("Target drive is equal source drive - do select other target drive");
        selectBackupRoot();
        return false;
    }
    TBackupCopy engine(ui, *m_volumes, m_app.clock.now());
    BusyState& state = m_app.busy;
    // The stop check reads the busy state's cancel request, so Cancel on the progress can stop the
    // engine.
    engine.setStopCheck([&state] { return state.cancelRequested(); });
    const BackupOutcome outcome = runBackupPhases(
        engine, ui, root, folder, cleanUp,
        [this](bool starting) { starting ? m_dialogs->copyStarts() : m_dialogs->copyEnded(); });
    // Only a finished run reports; the answer from showBackupMessage decides whether the report
    // goes to the clipboard.
    if (outcome != BackupOutcome::Done) return false;
    if (showBackupMessage(ui, engine)) engine.reportToClipboard(m_app.clipboard);
    return true;
}

}  // namespace quib
