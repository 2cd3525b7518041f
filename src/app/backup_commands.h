#pragma once
// The backup copy bound to the main window: the backup root (setting bkUpDrive), the runs of
// the selected target folder with and without moving unused files out, and opening the
// backup of that folder. Owned by the Subsystems of a Txp1; the window supplies the folder
// dialog and shows the run's captions.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/command_tags.h"
#include "platform/volumes.h"

namespace quib {

// The window's part. The defaults stand in for a window that has none: the dialog is
// cancelled, the rest does nothing.
class TargetCommands;
class ExecCommands;

class BackupDialogs {
public:
    virtual ~BackupDialogs() = default;
    // A folder on one of `volumes` (mount points) for the backups, starting at `current`;
    // empty when cancelled.
    virtual std::string chooseBackupRoot(const std::string& /*current*/,
                                         const std::vector<std::string>& /*volumes*/) {
        return {};
    }
    // Around the copying: the window leaves a maximized state and lets only the progress's
    // Cancel through; afterwards it comes to the front again.
    virtual void copyStarts() {}
    virtual void copyEnded() {}
    // The backup root changed: the run entries show it.
    virtual void rootChanged() {}
};

class BackupCommands {
public:
    // `saveIfEdited` saves the store when it changed, before a backup run.
    BackupCommands(const AppContext& app, TargetCommands& targets, ExecCommands& exec,
                   std::function<void()> saveIfEdited);
    BackupCommands(const BackupCommands&) = delete;
    BackupCommands& operator=(const BackupCommands&) = delete;

    // Null for none; must outlive this object or be unset.
    void setDialogs(BackupDialogs* dialogs) { m_dialogs = dialogs ? dialogs : &m_noDialogs; }
    // The volumes' figures (tests set their own); null for the system's. Must outlive this.
    void setVolumes(Volumes* volumes) { m_volumes = volumes ? volumes : &m_systemVolumes; }
    void registerCommands(std::map<int, std::function<void()>>& commands);

    // The backup root, empty while none was chosen (a settings file of the drive-letter days
    // holds a bare letter there).
    std::string backupRoot() const;
    // Notes the root and saves it with the settings.
    void setBackupRoot(const std::string& root);
    // "Run bac&kup" or "Run bac&kup with &clean &unused", + " to " + the root when there is one.
    std::string runCaption(bool cleanUp) const;

    bool run(bool cleanUp);
    bool openBackupFolder();
    bool selectBackupRoot();

private:
    bool onOneVolume(const std::string& a, const std::string& b);

    AppContext m_app;
    TargetCommands& m_targets;
    ExecCommands& m_exec;
    std::function<void()> m_saveIfEdited;
    BackupDialogs m_noDialogs;
    BackupDialogs* m_dialogs = &m_noDialogs;
    PosixVolumes m_systemVolumes;
    Volumes* m_volumes = &m_systemVolumes;
};

}  // namespace quib
