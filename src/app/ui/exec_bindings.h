#pragma once
// Item execution in the window: Ctrl+Enter and Ctrl+double-click (with Shift: alternate) in
// the tree, the content list and the path bar, the target box's execution entries, the list's
// "Execute Item", the text and picture panel's actions and the file search and save dialogs.
#include <QObject>

#include "app/core_access.h"
#include "app/ui/window_widgets.h"
#include "files/item_executor.h"

class QComboBox;
class QMenu;
class QTreeView;
class QWidget;

namespace quib {}

namespace quib {
class ExecCommands;
}

namespace quib::ui {

class FileViewer;
class TreeModel;
class SearchPanel;

class ExecBindings : public QObject, private ExecDialogs {
    Q_OBJECT
public:
    // Everything given must outlive the bindings, except the core: the window's core goes
    // before the window's children, and takes the panel view and dialogs set here with it.
    ExecBindings(CoreAccess core, ExecCommands& exec, const WindowWidgets& parts, QObject* parent);
    // The target box's entries (its context menu).
    QMenu* targetMenu() const { return m_targetMenu; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ExecDialogs
    FoundFile findFile(const std::string& name, const std::vector<std::string>& roots) override;
    std::string chooseSavePath(const std::string& path) override;

    void buildTargetMenu();
    void bindViewer();
    // Ctrl+Enter or Ctrl+double-click in one of the three views.
    bool execute(QObject* watched, bool alternate, bool doubleClick, const QPoint* at);
    int rowAt(QTreeView* view, const QPoint* at) const;

    CoreAccess m_core;
    ExecCommands& m_exec;
    WindowWidgets m_parts;
    QMenu* m_targetMenu = nullptr;
};

}  // namespace quib::ui
