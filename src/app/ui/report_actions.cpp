#include "app/ui/report_actions.h"

#include <QAction>
#include <QTreeView>

#include "app/command_tags.h"
#include "app/ui/translation.h"

namespace quib::ui {

namespace {

void addReportAction(QTreeView* tree, const char* caption, const QList<QKeySequence>& keys, int tag,
                     CoreAccess core) {
    auto* action = new QAction(uiText(caption), tree);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(action, &QAction::triggered, tree, [core, tag] { core.dispatchCommand(tag); });
    tree->addAction(action);
}

}  // namespace

void bindReportActions(CoreAccess core, QTreeView* tree) {
    auto* separator = new QAction(tree);
    separator->setSeparator(true);
    tree->addAction(separator);
    // Keys are named by the character they give. Where plus is a key of its own, Shift with
    // it gives "*"; where plus is Shift+"=", Shift+Ctrl+plus cannot be told from Ctrl+plus, so
    // the founds report takes Ctrl and "*" there and on the keypad.
    addReportAction(
        tree, "Add to &Works-Report",
        {QKeySequence(Qt::CTRL | Qt::Key_Plus),
         QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus))},
        kTagWorksReport, core);
    addReportAction(
        tree, "Add to &Founds-Report",
        {QKeySequence(Qt::CTRL | Qt::Key_Asterisk),
         QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Asterisk))},
        kTagFoundsReport, core);
}

}  // namespace quib::ui
