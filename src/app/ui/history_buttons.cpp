/*
 * Adds the Back, Forward and "go parent" buttons to the tool bar and a Ctrl+X mark key to the tree
 * and to the content list. Each handler captures the core by value and the widgets by pointer,
 * then calls into the session when triggered.
 */
#include "app/ui/history_buttons.h"

#include <QAction>
#include <QShortcut>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>

#include "app/core_access.h"
#include "app/edit_commands.h"
#include "app/ui/tree_model.h"
#include "tree/tree.h"

namespace quib::ui {

namespace {

QAction* addButton(QToolBar* tools, QStyle::StandardPixmap icon, const QString& caption,
                   const QString& hint) {
    QAction* action = tools->addAction(tools->style()->standardIcon(icon), caption);
    action->setToolTip(hint);
    return action;
}

}  // namespace

void bindHistoryButtons(CoreAccess core, const WindowWidgets& parts) {
    QToolBar* tools = parts.tools;
    tools->addSeparator();
    // A separator keeps these buttons apart from the tool bar's earlier ones.
    QObject::connect(addButton(tools, QStyle::SP_ArrowBack, "Back", "Ctrl+TAB  or  ALT+Left"),
                     &QAction::triggered, tools, [core] { core.session().historyBack(); });
    QObject::connect(
        addButton(tools, QStyle::SP_ArrowForward, "Forward", "Shift+Ctrl+TAB  or  ALT+Right"),
        &QAction::triggered, tools, [core] { core.session().historyForward(); });
    QTreeView* tree = parts.tree;
    TreeModel* model = parts.model;
    QObject::connect(addButton(tools, QStyle::SP_ArrowUp, "go parent", "go parent"),
                     &QAction::triggered, tools, [core, tree, model] {
                         TreeNode* node = core.session().tree().selected();
                         TreeNode* parent = node ? node->parent() : nullptr;
                         // Beeps instead of moving when nothing is selected, when the selection
                         // has no parent, when the parent's data() is 0 or less, or while the
                         // editor is editing.
                         if (!parent || parent->data() <= 0 || core.session().editor().isEditing())
                             return core.ui().beep();
                         tree->setCurrentIndex(model->indexOf(parent));
                         tree->setFocus();
                     });
    // WidgetShortcut makes Ctrl+X mark only while the tree itself has the focus, so it does not
    // clash with the content list's Ctrl+X.
    new QShortcut(
        QKeySequence("Ctrl+X"), tree, [core] { core.session().markSelected(); },
        Qt::WidgetShortcut);
    QTreeView* list = parts.contentList;
    new QShortcut(
        QKeySequence("Ctrl+X"), list,
        [core, list] {
            const QModelIndex current = list->currentIndex();
            // With no current row, null is passed to markNode.
            core.session().markNode(
                current.isValid() ? core.session().contentList().nodeAt(current.row()) : nullptr);
        },
        Qt::WidgetShortcut);
}

}  // namespace quib::ui
