/*
 * Builds the Edit menu, whose actions run editor commands of the core through run(); run refuses
 * any command while the in-place line edit is open, opens that line edit when a command leaves the
 * core editing, and then places the red move marker. The line edit sits over the item's row by
 * setIndexWidget, and its keys and focus loss reach commitEdit or cancelEdit through eventFilter;
 * both remove the widget before they hand the result to the core. m_actions and m_available are
 * parallel lists filled by addAction, so an action's availability check is set right after the
 * action is added. The same filter serves the tree's context menu, Ctrl release in move mode and
 * double clicks on the status bar.
 */
#include "app/ui/tree_editing.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTreeView>
#include <QValidator>

#include "app/command_tags.h"
#include "app/core_access.h"
#include "app/ui/date_key.h"
#include "app/ui/edit_recorder_view.h"
#include "app/ui/key_editor_menu.h"
#include "app/ui/qt_ui.h"
#include "app/ui/tree_model.h"
#include "app/ui/window_options.h"
#include "editing/edit_cliches.h"
#include "exchange/tree_text_format.h"
#include "model/type_ids.h"
#include "util/date_stamp.h"
#include "util/scoped_flag.h"

namespace quib::ui {

namespace {

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Ctrl+1 .. Ctrl+8: the number of a cliché, else 0.
int clicheNumber(const QKeyEvent* key) {
    // Ctrl+3 gives Key_3 - Key_0 = 3. Ctrl+0, which gives 0, and any key whose difference falls
    // outside 1..editClicheCount give 0, so the key is not treated as a cliché.
    if (!(key->modifiers() & Qt::ControlModifier)) return 0;
    int n = key->key() - Qt::Key_0;
    return n >= 1 && n <= editClicheCount ? n : 0;
}

}  // namespace

TreeEditing::TreeEditing(QMainWindow* window, QTreeView* view, TreeModel* model, CoreAccess core)
    : QObject(window), m_window(window), m_view(view), m_model(model), m_core(core) {
    // The marker is a child of the viewport, so its geometry uses the same coordinates as
    // visualRect in updateMarker. It stays hidden until updateMarker finds a marked row.
    m_marker = new QFrame(view->viewport());
    m_marker->setObjectName("moveMarker");
    m_marker->setStyleSheet("background: rgb(200, 0, 0);");
    m_marker->hide();
    // The view's filter sees Ctrl release and focus loss for move mode, and the status bar's
    // filter sees double clicks.
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);  // a mouse's context menu arrives there
    window->statusBar()->installEventFilter(this);
    // The save entries start out in the recorder's current state.
    updateSaveAction(core.session().recorder().saveEnabled());
    // Moves go by the rows the user sees: the core follows the view's open branches.
    connect(view, &QTreeView::expanded, this, [this](const QModelIndex& i) {
        // nodeAt gives null for an invalid index, so such an index leaves the core unchanged.
        if (TreeNode* node = m_model->nodeAt(i)) m_core.session().tree().setExpanded(node, true);
    });
    connect(view, &QTreeView::collapsed, this, [this](const QModelIndex& i) {
        if (TreeNode* node = m_model->nodeAt(i)) m_core.session().tree().setExpanded(node, false);
    });
}

TreeEditing::~TreeEditing() = default;

QAction* TreeEditing::addAction(const QString& caption, const QList<QKeySequence>& keys,
                                std::function<void()> command) {
    // Each action gets an always-true check here, so m_actions and m_available keep the same
    // length and index order, which enableForSelection relies on. Callers replace the check
    // through m_available.back().
    QAction* action = m_menu->addAction(uiText(caption));
    action->setShortcuts(keys);
    connect(action, &QAction::triggered, this, [command] { command(); });
    m_actions << action;
    m_available << [] { return true; };
    return action;
}

void TreeEditing::buildMenu(QMenuBar* bar) {
    ItemEditor& editor = m_core.session().editor();
    m_menu = new QMenu("&Edit", bar);
    QList<QAction*> top = bar->actions();
    // The menu goes before the bar's second menu. With one menu or none, the null position appends
    // it.
    bar->insertMenu(top.size() > 1 ? top[1] : nullptr, m_menu);
    // stamped(type, inside) makes a command that creates a stamped item of that type, as a child
    // when `inside` is true.
    auto stamped = [this, &editor](int type, bool inside) {
        return [this, &editor, type, inside] {
            run([&editor, type, inside] { editor.newStampedItem(type, inside); });
        };
    };
    // tag(number) makes a command that dispatches that command number to the core. The number is
    // also stored as the action's data.
    auto tag = [this](int number) {
        return [this, number] { run([this, number] { m_core.dispatchCommand(number); }); };
    };
    auto inside = [&editor] { return editor.available(EditCommand::NewItemInside); };
    auto before = [&editor] { return editor.available(EditCommand::NewItem); };

    addAction("NoteLine  ( . )", {QKeySequence("Ctrl+.")}, stamped(txNote, false));
    // "before" makes an entry available when a new item can go before the selection, and "inside"
    // when one can go into it.
    m_available.back() = before;
    // Keys are named by the character they give, so that one binding serves every keyboard
    // layout: Shift+Ctrl+. gives Ctrl+: on a German one, and on an American one Shift+Ctrl+.
    // is Ctrl+>, which moves the item.
    addAction("NoteLine  ( Insert )", {QKeySequence("Ctrl+:")}, stamped(txNote, true));
    m_available.back() = inside;
    addAction("Search Item  ( ? )", {QKeySequence("Ctrl+?")}, tag(1015))->setData(1015);
    m_available.back() = before;
    addAction("Content Item  ( , )", {QKeySequence("Ctrl+,")}, tag(1017))->setData(1017);
    m_available.back() = before;
    addAction("Content Self Item  ( ; )", {QKeySequence("Ctrl+;")}, tag(1018))
        ->setData(1018);
    m_available.back() = before;
    addAction("Blank Line", {QKeySequence("Ctrl+Space")},
              [this, &editor] { run([&editor] { editor.newBlankLine(false); }); });
    m_available.back() = before;
    addAction("Blank Line  ( Insert )", {QKeySequence("Ctrl+Shift+Space")},
              [this, &editor] { run([&editor] { editor.newBlankLine(true); }); });
    m_available.back() = inside;
    m_menu->addSeparator();

    QAction* edit =
        addAction("Edit  ( = Shift+Return or 1sec LMouse  or =>)",
                  {QKeySequence("F2"), QKeySequence("Shift+Return")}, [this] { editCommand(); });
    m_available.back() = [&editor] { return editor.available(EditCommand::Edit); };
    addAction("Move &Foreward", {QKeySequence("Ctrl+<")}, [this] { moveCommand(false); });
    m_available.back() = [&editor] { return editor.available(EditCommand::MoveForward); };
    addAction("Move &Backward", {QKeySequence("Ctrl+>")}, [this] { moveCommand(true); });
    m_available.back() = [&editor] { return editor.available(EditCommand::MoveBackward); };
    // In move mode Delete drops the pending move instead of deleting. It calls the editor
    // directly, outside run, so it also works while the line edit is open.
    QAction* remove = addAction("Delete", {QKeySequence(QKeySequence::Delete)}, [this, &editor] {
        if (editor.moveModeActive()) {
            editor.cancelMoveMode();
            updateMarker();
            return;
        }
        run([this] { m_core.dispatchCommand(1030); });
    });
    remove->setData(1030);
    m_available.back() = [&editor] { return editor.available(EditCommand::Delete); };
    m_menu->addSeparator();
    addAction("un&do", {QKeySequence("Ctrl+Z")},
              [this, &editor] { run([&editor] { editor.undo(); }); });
    m_available.back() = [&editor] { return editor.available(EditCommand::Undo); };
    addAction("&redo", {QKeySequence("Ctrl+Shift+Z")},
              [this, &editor] { run([&editor] { editor.redo(); }); });
    m_available.back() = [&editor] { return editor.available(EditCommand::Redo); };
    addAction("E&dit Recorder ...", {QKeySequence("Ctrl+E")}, [this] { openRecorderView(); });

    // Edit and Delete belong to the tree; the other commands work from anywhere in the window.
    for (QAction* action : {edit, remove}) {
        // With this context the keys fire only while focus is in the tree, so F2 and Delete typed
        // in other widgets reach those widgets.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // Edit and Delete are added to the view first, so they head its context menu, which lists
        // m_view->actions() in order; a separator and the remaining actions follow.
        m_view->addAction(action);
    }
    auto* separator = new QAction(m_view);
    separator->setSeparator(true);
    m_view->addAction(separator);
    for (QAction* action : m_actions)
        if (action != edit && action != remove) m_view->addAction(action);
    // While the menu is shown, only what can run on the selection is enabled. Everything is
    // enabled again on hide, so every shortcut stays live.
    connect(m_menu, &QMenu::aboutToShow, this, [this] { enableForSelection(false); });
    connect(m_menu, &QMenu::aboutToHide, this, [this] { enableForSelection(true); });
}

void TreeEditing::enableForSelection(bool all) {
    // Disabled only while the menu is open: a refused shortcut still reaches the core, which
    // beeps.
    for (int i = 0; i < m_actions.size(); ++i) m_actions[i]->setEnabled(all || m_available[i]());
}

void TreeEditing::run(const std::function<void()>& command) {
    // Any command while the line edit is open only beeps, so the core never runs a command in the
    // middle of an edit.
    if (m_lineEdit) {
        m_core.ui().beep();
        return;
    }
    command();
    ItemEditor& editor = m_core.session().editor();
    // A command such as Edit or a new item leaves the core in edit mode with an edit box. The line
    // edit is opened here from that box.
    if (editor.isEditing() && !m_lineEdit) openEditor(editor.editBox());
    updateMarker();
}

void TreeEditing::editCommand() {
    // F2 or Shift+Return with the line edit open ends the edit rather than starting another.
    if (m_lineEdit) {
        commitEdit();
        return;
    }
    run([this] { m_core.session().editor().run(EditCommand::Edit); });
}

namespace {

// A text may hold as many bytes as a line of the tree text does: counted as stored, where a
// character outside Windows-1252 takes a whole reference ("&#1052;"), so QLineEdit's
// maxLength, which counts characters, cannot say it.
class StoredLengthValidator : public QValidator {
public:
    explicit StoredLengthValidator(QObject* parent) : QValidator(parent) {}
    State validate(QString& input, int& /*pos*/) const override {
        // Invalid makes QLineEdit refuse the keystroke and emit inputRejected, which beeps. With
        // three bytes left, three Latin letters fit, but no character that needs a reference like
        // the seven-byte one above.
        return toCore(input).size() <= treetext::kMaxTextLength ? Acceptable : Invalid;
    }
};

}  // namespace

void TreeEditing::openEditor(const EditBox& box) {
    ItemEditor& editor = m_core.session().editor();
    QModelIndex index = m_model->indexOf(editor.editNode());
    // If the edited node has no index (null or the invisible top), the core's edit is cancelled so
    // that it does not stay in edit mode with no editor shown.
    if (!index.isValid()) {
        editor.cancelEdit();
        return;
    }
    // The row is scrolled into view before the line edit is placed over it.
    m_view->scrollTo(index);
    auto* edit = new QLineEdit;
    edit->setObjectName("itemEditor");
    edit->setText(fromCore(box.text));
    // The selection comes from the core's box, so a command can open the edit with part of the
    // text already selected.
    edit->setSelection(static_cast<int>(box.selStart), static_cast<int>(box.selLength));
    edit->setValidator(new StoredLengthValidator(edit));
    connect(edit, &QLineEdit::inputRejected, this, [this] { m_core.ui().beep(); });
    if (box.multiItemFont) {
        QFont font = edit->font();
        font.setBold(true);
        font.setItalic(true);
        edit->setFont(font);
    }
    // The filter lets editorKey see keys and focus loss before the line edit does.
    edit->installEventFilter(this);
    addDateKey(edit);
    addKeyEditCommands(edit, m_core);
    m_lineEdit = edit;
    // A persistent index follows the row if rows above it are inserted or removed during the edit.
    m_editIndex = index;
    m_view->setIndexWidget(index, edit);
    edit->setFocus();
}

void TreeEditing::commitEdit() {
    // Both m_closing and the cleared m_lineEdit stop a second end of the same edit, for example
    // from a focus change caused by closing.
    if (!m_lineEdit || m_closing) return;
    // The text is read before closeEditor, which clears m_lineEdit and schedules the widget's
    // deletion.
    std::string text = toCore(m_lineEdit->text());
    closeEditor();
    m_core.session().editor().endEdit(text);
    updateMarker();
}

void TreeEditing::cancelEdit() {
    if (!m_lineEdit || m_closing) return;
    closeEditor();
    m_core.session().editor().cancelEdit();
}

void TreeEditing::closeEditor() {
    ScopedFlag closing(m_closing);
    QLineEdit* edit = m_lineEdit;
    // m_lineEdit is cleared first, so run and the filter no longer treat an edit as open.
    m_lineEdit = nullptr;
    if (edit) {
        // The filter is removed before hide(), so the focus loss that hiding causes does not reach
        // commitEdit.
        edit->removeEventFilter(this);
        if (m_editIndex.isValid()) m_view->setIndexWidget(m_editIndex, nullptr);
        edit->hide();
        // deleteLater, not delete: this can run inside the line edit's own key event, through
        // editorKey.
        edit->deleteLater();
    }
    m_editIndex = QPersistentModelIndex();
    // Focus returns to the tree, so its keys and move mode work again.
    m_view->setFocus();
}

bool TreeEditing::editorKey(QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    // F2 ends an edit as it starts one, unless the user switched that off: then it is only
    // the start key and does nothing inside the edit.
    const bool f2Ends = m_core.settings().f2EditStartEnd;
    // Swallowing F2 here stops both the edit shortcut and the line edit from acting on it.
    if (key->key() == Qt::Key_F2 && !f2Ends) {
        event->accept();  // neither the edit shortcut nor the line edit gets it
        return true;
    }
    // Shift+Return also counts as Enter here, so the key that starts an edit also commits it.
    const bool ours = isEnter(key->key()) || key->key() == Qt::Key_Escape ||
                      key->key() == Qt::Key_F2 || clicheNumber(key) > 0;
    if (!ours) return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting ShortcutOverride keeps window shortcuts such as F2's edit action from firing,
        // so the key arrives as a KeyPress below.
        event->accept();  // the editor takes these keys before any shortcut does
        return true;
    }
    if (event->type() != QEvent::KeyPress) return false;
    if (int n = clicheNumber(key)) {
        // A cliché is inserted at the cursor, built from the local time at the moment of the key
        // press.
        m_lineEdit->insert(fromCore(editCliche(n, localNow())));
    } else if (key->key() == Qt::Key_Escape) {
        cancelEdit();
    } else {
        commitEdit();
    }
    return true;
}

bool TreeEditing::eventFilter(QObject* watched, QEvent* event) {
    if (m_lineEdit && watched == m_lineEdit) {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
            return editorKey(event);
        if (event->type() == QEvent::FocusOut) {
            auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Clicking elsewhere ends the edit; another window or a pop-up menu does not.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                commitEdit();
        }
        // Returning false lets the line edit handle its other events itself.
        return false;
    }
    if (event->type() == QEvent::ContextMenu &&
        (watched == m_view || watched == m_view->viewport())) {
        // The tree's menu offers what can run on the selection now, as the Edit menu does.
        enableForSelection(false);
        // "Complete Tree Menu" off: only edit, delete and the clipboard entries.
        QList<QAction*> actions = m_view->actions();
        // WindowOptions::shortTreeMenu trims the list.
        if (!m_core.settings().treeMenu) actions = WindowOptions::shortTreeMenu(actions);
        // exec blocks until the menu closes. Returning true stops the view from also handling the
        // event.
        QMenu::exec(actions, static_cast<QContextMenuEvent*>(event)->globalPos(), nullptr, m_view);
        enableForSelection(true);
        return true;
    }
    if (watched == m_view) {
        ItemEditor& editor = m_core.session().editor();
        if (event->type() == QEvent::KeyRelease &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control && editor.moveModeActive()) {
            // Releasing Ctrl carries out the pending move through run, which then places the
            // marker again.
            run([&editor] { editor.finishMoveMode(); });
        } else if (event->type() == QEvent::FocusOut && editor.moveModeActive()) {
            editor.cancelMoveMode();
            updateMarker();
        }
        // The view still gets these events.
        return false;
    }
    if (watched == m_window->statusBar() && event->type() == QEvent::MouseButtonDblClick) {
        QList<QLabel*> panels =
            m_window->statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Panels at x 0–99 and 100–199: a double click at x 250 opens the recorder view, one at x
        // 150 does not. Fewer than two direct labels never opens it.
        if (panels.size() > 1 && mouse->position().x() > panels[1]->geometry().right())
            openRecorderView();
    }
    return false;
}

void TreeEditing::moveCommand(bool backward) {
    ItemEditor& editor = m_core.session().editor();
    const bool ctrlHeld = QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
    // With Ctrl held in the tree, Ctrl+< and Ctrl+> only step the marker, and the move waits for
    // Ctrl's release. Otherwise, such as a menu click without Ctrl, the move runs at once.
    if (ctrlHeld && m_view->hasFocus() && !m_lineEdit) {
        editor.moveMarkerStep(backward);
        updateMarker();
        return;
    }
    run([&editor, backward] {
        editor.run(backward ? EditCommand::MoveBackward : EditCommand::MoveForward);
    });
}

void TreeEditing::updateMarker() {
    TreeNode* marked = m_core.session().editor().moveMarker();
    QModelIndex index = m_model->indexOf(marked);
    // No marked node, or one without an index, hides the marker.
    if (!marked || !index.isValid()) {
        m_marker->hide();
        return;
    }
    QRect row = m_view->visualRect(index);
    // A 2-pixel bar across the viewport, one pixel above the row: a row at y 40 gives a bar at
    // 39–40. The first row at y 0 is clamped to 0 so the bar stays visible.
    m_marker->setGeometry(0, std::max(0, row.top() - 1), m_view->viewport()->width(), 2);
    m_marker->show();
    // raise keeps the bar above any widget placed over a row.
    m_marker->raise();
}

void TreeEditing::updateSaveAction(bool enabled) {
    // When no save entry was found, the search runs again on the next call.
    if (m_saveActions.isEmpty())
        for (QAction* action : m_window->findChildren<QAction*>())
            if (action->data().toInt() == kTagSave) m_saveActions << action;
    // A store whose file vanished can always be saved: Save copies it to a new file.
    const Store& store = m_core.session().store();
    // Store open, recorder reporting false, file vanished: the entries are still enabled. A closed
    // store always disables them.
    enabled = store.isOpen() && (enabled || store.fileVanished());
    for (const QPointer<QAction>& action : m_saveActions)
        if (action) action->setEnabled(enabled);
}

void TreeEditing::openRecorderView() {
    TEditRecorder& recorder = m_core.session().recorder();
    // The beep means there is nothing to show: no recorded step and nothing to redo.
    if (recorder.top() <= 0 && recorder.redoCount() <= 0) {
        m_core.ui().beep();
        return;
    }
    showEditRecorderView(m_window, recorder.viewLines());
}

}  // namespace quib::ui
