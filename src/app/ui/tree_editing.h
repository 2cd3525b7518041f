#pragma once
#include <QLineEdit>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <functional>

#include "app/core_access.h"

class QAction;
class QFrame;
class QMainWindow;
class QMenu;
class QMenuBar;
class QTreeView;

namespace quib {
struct EditBox;
}  // namespace quib

namespace quib::ui {

class TreeModel;

// Editing in the main tree: the "&Edit" menu with its keys (also in the tree's context menu),
// the in-place editor (a line edit over the item showing the edit text: Enter commits, Escape
// cancels, F2 and Shift+Return start and end it), move mode with its marker while Ctrl is
// held, undo and redo, and the Edit Recorder View. Every object given must outlive this one.
class TreeEditing : public QObject {
    Q_OBJECT
public:
    TreeEditing(QMainWindow* window, QTreeView* view, TreeModel* model, CoreAccess core);
    ~TreeEditing() override;

    void buildMenu(QMenuBar* bar);
    QMenu* menu() const { return m_menu; }
    // The open in-place editor, or null.
    QLineEdit* lineEdit() const { return m_lineEdit; }
    // Starts (or, when one runs, ends) the edit of the selected item.
    void editCommand();
    void openRecorderView();
    // The save action follows the edit recorder.
    void updateSaveAction(bool enabled);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addAction(const QString& caption, const QList<QKeySequence>& keys,
                       std::function<void()> command);
    // Runs a command of the core; opens the editor when the command started an edit.
    void run(const std::function<void()>& command);
    void openEditor(const EditBox& box);
    void commitEdit();
    void cancelEdit();
    void closeEditor();
    bool editorKey(QEvent* event);
    void moveCommand(bool backward);
    void updateMarker();
    void enableForSelection(bool all);

    QMainWindow* m_window;
    QTreeView* m_view;
    TreeModel* m_model;
    CoreAccess m_core;
    QMenu* m_menu = nullptr;
    QList<QAction*> m_actions;
    // The window's save entries, found once: the recorder reports its state after every item
    // an undo replays, and searching the window's objects each time made that quadratic.
    QList<QPointer<QAction>> m_saveActions;
    QList<std::function<bool()>> m_available;  // per action: may it run on the selection?
    QPointer<QLineEdit> m_lineEdit;
    QPersistentModelIndex m_editIndex;
    QFrame* m_marker = nullptr;
    bool m_closing = false;
};

}  // namespace quib::ui
