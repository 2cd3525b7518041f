/*
 * Gives the tree view its context-menu actions: Clone, Clone-In and the jump to a link's origin.
 * Two more routes lead to the jump, an unmodified Right arrow through an event filter and a double
 * click. Both of them dispatch command 541, as the menu entry does, but only when the node is a
 * jump source.
 */
#include "app/ui/link_actions.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeView>

#include "app/core_access.h"
#include "app/edit_commands.h"
#include "app/ui/qt_ui.h"
#include "app/ui/tree_model.h"
#include "tree/links.h"

namespace quib::ui {

namespace {

// Right arrow on a link jumps to its origin; elsewhere it keeps its usual meaning.
class JumpKeyFilter : public QObject {
public:
    // The view is the filter's parent, so the filter is deleted with the view.
    JumpKeyFilter(QTreeView* view, CoreAccess core) : QObject(view), m_core(core) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        // Only a bare Right arrow counts, so Shift+Right and the like keep their usual meaning.
        if (key->key() == Qt::Key_Right && key->modifiers() == Qt::NoModifier &&
            isJumpSource(m_core.session().tree().selected())) {
            m_core.dispatchCommand(541);
            // Consuming the key stops the view from also handling the Right arrow itself.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    CoreAccess m_core;
};

}  // namespace

void bindLinkActions(QTreeView* view, TreeModel* model, CoreAccess core) {
    // The right-click menu lists the view's actions in the order they were added.
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* clone = new QAction("Cl&one", view);
    QObject::connect(clone, &QAction::triggered, view, [core, view] {
        // While an item text is edited the command copies the editor's selected text.
        if (core.session().editor().isEditing()) {
            // The first QLineEdit child of the view is taken as the item editor.
            auto* editor = view->findChild<QLineEdit*>();
            if (!editor || !editor->hasSelectedText()) return core.ui().beep();
            core.clipboard().setText(toCore(editor->selectedText()));
            return core.ui().sound(Sound::CopyOrSave);
        }
        // Clone and Clone-In differ only in the flag they pass to `cloneSelected`.
        core.session().cloneSelected(false);
    });
    auto* cloneIn = new QAction("Clone-&In", view);
    QObject::connect(cloneIn, &QAction::triggered, view,
                     [core] { core.session().cloneSelected(true); });
    auto* jump = new QAction("goto origin  ( inside treeView )  ==> DClick  OR  right arrow", view);
    QObject::connect(jump, &QAction::triggered, view, [core] { core.dispatchCommand(541); });
    view->addActions({clone, cloneIn, jump});
    view->installEventFilter(new JumpKeyFilter(view, core));
    QObject::connect(view, &QTreeView::doubleClicked, view, [core, model](const QModelIndex& i) {
        // The double click checks the clicked node, whereas the Right arrow checks the tree's
        // selection.
        if (isJumpSource(model->nodeAt(i))) core.dispatchCommand(541);
    });
}

}  // namespace quib::ui
