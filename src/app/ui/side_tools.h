#pragma once
// The side windows of the main window: the side text editor and the selection view, their
// entries in "&Tools && Views", and the editor's question when the program closes.
#include <QObject>

#include "app/core_access.h"

class QMenu;
class QWidget;

namespace quib::ui {

class SelectionView;
class SideTextEditor;

class SideTools : public QObject {
    Q_OBJECT
public:
    // `core` must outlive this object; `window` (the main window) owns it and the windows.
    // The selection view is made now, hidden; the editor on first use.
    SideTools(CoreAccess core, QMenu* toolsMenu, QWidget* window);

    // Shows the editor with the file `path` (as the desktop spells it).
    void openInEditor(const QString& path);
    void showEditor();
    void showSelectionView();
    // The tree font or its option for the side windows changed.
    void applyFont();
    // Asked before the program closes: unsaved editor text is offered for saving; false
    // keeps the program open.
    bool mayClose();

    SideTextEditor* editor();
    SelectionView* selectionView() const { return m_selectionView; }

private:
    CoreAccess m_core;
    QWidget* m_window;
    SideTextEditor* m_editor = nullptr;
    SelectionView* m_selectionView;
};

}  // namespace quib::ui
