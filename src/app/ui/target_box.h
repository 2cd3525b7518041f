#pragma once
// The target folder box at the right of the search bar and the file entries of its menu: the
// list of target folders, Ctrl+B to reach it, Shift+Ctrl+B for its menu, Delete to remove an
// entry, Arrow Right to open the folder; items dropped on it have their files moved (Ctrl:
// copied, Ctrl+Shift: linked), folders and files dropped from outside become target folders.
// It also stands for the window's dialogs of the file operations.
#include <QObject>
#include <functional>

#include "app/core_access.h"
#include "app/target_commands.h"
#include "app/ui/window_widgets.h"

class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QTreeView;
class QWidget;

namespace quib {}

namespace quib {
class TargetCommands;
class BackupCommands;
}  // namespace quib

namespace quib::ui {

class TargetBox : public QObject, private TargetDialogs {
    Q_OBJECT
public:
    // Everything given must outlive the box; the box's menu is the one the execution
    // bindings made, extended here.
    TargetBox(CoreAccess core, TargetCommands& targets, BackupCommands& backup,
              const WindowWidgets& parts, QObject* parent);
    ~TargetBox() override;

    // Fills the box from the list and shows the selected entry.
    void refill();
    QMenu* menu() const { return m_menu; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // TargetDialogs
    Answer askCopy(Ui& ui, const std::string& text, bool& addCopyItem) override;
    std::string chooseSavePath(const std::string& title, const std::string& startPath,
                               bool textFile) override;
    std::string chooseFolder(const std::string& start) override;
    std::string chooseDrive(const std::vector<std::string>& drives) override;
    void raiseWindow() override;
    void targetsChanged() override { refill(); }
    void showWarningStatus(const std::string& text) override;

    void buildMenu();
    void enableEntries();
    QAction* addEntry(const QString& caption, int tag);
    bool dropEvent(QEvent* event);
    bool typedToSearch(QKeyEvent* key);

    CoreAccess m_core;
    TargetCommands& m_targets;
    BackupCommands& m_backup;
    WindowWidgets m_parts;
    QMenu* m_menu = nullptr;
    QAction* m_repeat = nullptr;
    QAction* m_samePath = nullptr;
    bool m_filling = false;
};

}  // namespace quib::ui
