#include "app/ui/backup_menu.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QUrl>
#include <QWidget>

#include "app/backup_commands.h"
#include "app/core_access.h"
#include "app/subsystems.h"
#include "app/ui/qt_ui.h"

namespace quib::ui {

namespace {

// Mount points a backup can go to: the system's own file systems (/proc, /sys, /run ...)
// are no place for it.
bool offeredVolume(const QString& mount) {
    if (mount == "/") return true;
    for (const char* system : {"/proc", "/sys", "/dev", "/run/user", "/snap", "/boot"})
        if (mount == system || mount.startsWith(QString(system) + "/")) return false;
    return mount.startsWith("/media/") || mount.startsWith("/mnt/") ||
           mount.startsWith("/run/media/") || mount.startsWith("/home") || mount.startsWith("/srv");
}

}  // namespace

BackupMenu::BackupMenu(CoreAccess core, BackupCommands& backup, QMenu* menu, QWidget* window,
                       QObject* parent)
    : QObject(parent), m_core(core), m_backup(backup), m_window(window) {
    auto add = [this, menu](const QString& caption, int tag) {
        QAction* a = menu->addAction(caption);
        a->setData(tag);
        connect(a, &QAction::triggered, this, [this, tag] { m_core.dispatchCommand(tag); });
        return a;
    };
    menu->addSeparator();
    m_run = add({}, kTagBackupRun);
    m_runCleanUp = add({}, kTagBackupRunCleanUp);
    // The run restricted by file types, folders and dates has no behaviour yet.
    menu->addAction(tr("Run backup &conditional"))->setEnabled(false);
    add(tr("Open backup dir"), kTagBackupOpenFolder);
    add(tr("Select backup drive ..."), kTagBackupSelectRoot);
    m_backup.setDialogs(this);
    connect(menu, &QMenu::aboutToShow, this, &BackupMenu::showCaptions);
    showCaptions();
}

// The core goes before the window's children and takes the dialogs set here with it.
BackupMenu::~BackupMenu() = default;

void BackupMenu::showCaptions() {
    m_run->setText(fromCore(m_backup.runCaption(false)));
    m_runCleanUp->setText(fromCore(m_backup.runCaption(true)));
}

std::string BackupMenu::chooseBackupRoot(const std::string& current,
                                         const std::vector<std::string>& volumes) {
    QFileDialog dialog(m_window, tr("Select a Drive"),
                       current.empty() ? QDir::homePath() : fromCore(current));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // The side bar lists the mounted volumes, as a drive dialog would list the drives.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QList<QUrl> places;
    for (const std::string& v : volumes) {
        const QString mount = fromCore(v);
        if (offeredVolume(mount)) places << QUrl::fromLocalFile(mount);
    }
    dialog.setSidebarUrls(places);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return toCore(dialog.selectedFiles().front());
}

void BackupMenu::copyStarts() {
    if (m_window->isMaximized()) m_window->showNormal();
}

void BackupMenu::copyEnded() {
    m_window->raise();
    m_window->activateWindow();
}

}  // namespace quib::ui
