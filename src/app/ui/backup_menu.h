#pragma once
// The backup entries of the target box menu: the two runs with the backup root in their
// captions, the backup folder opened, the backup root chosen in a folder dialog that lists the
// mounted volumes. It also stands for the window around a run.
#include <QObject>

#include "app/backup_commands.h"
#include "app/core_access.h"

class QAction;
class QMenu;
class QWidget;

namespace quib {}

namespace quib {
class BackupCommands;
}

namespace quib::ui {

class BackupMenu : public QObject, private BackupDialogs {
    Q_OBJECT
public:
    // Appends the entries to `menu`; everything given must outlive this object.
    BackupMenu(CoreAccess core, BackupCommands& backup, QMenu* menu, QWidget* window,
               QObject* parent);
    ~BackupMenu() override;

private:
    // BackupDialogs
    std::string chooseBackupRoot(const std::string& current,
                                 const std::vector<std::string>& volumes) override;
    void copyStarts() override;
    void copyEnded() override;
    void rootChanged() override { showCaptions(); }

    void showCaptions();

    CoreAccess m_core;
    BackupCommands& m_backup;
    QWidget* m_window;
    QAction* m_run = nullptr;
    QAction* m_runCleanUp = nullptr;
};

}  // namespace quib::ui
