/*
 * Builds the copy and paste menu entries of the tree and the content list; each entry carries its
 * command tag and forwards a trigger to the core's dispatch, and shortcuts are bound to one view
 * only.
 */
#include "app/ui/clipboard_actions.h"

#include <QAction>
#include <QMenu>
#include <QTreeView>

#include "app/core_access.h"

namespace quib::ui {

ClipboardActions::ClipboardActions(CoreAccess core, QTreeView* tree, QTreeView* list,
                                   QObject* parent)
    : QObject(parent), m_core(core), m_tree(tree), m_list(list) {}

QAction* ClipboardActions::add(QMenu* menu, QTreeView* view, const QString& caption, int tag,
                               const QList<QKeySequence>& keys) {
    QAction* action = menu->addAction(caption);
    action->setData(tag);  // the short tree menu picks its entries by tag
    action->setShortcuts(keys);
    // With the action added to a view, its keys work only while focus is in that view or its
    // children, so the tree and the list can both use Ctrl+U.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, [this, tag] { m_core.dispatchCommand(tag); });
    // Entries without a view, such as the flags, get no working shortcut.
    if (view) view->addAction(action);
    return action;
}

void ClipboardActions::build(QMenu* menu) {
    using K = QKeySequence;
    menu->addSeparator();
    add(menu, m_tree, "Copy Item", 1610, {K("Ctrl+U"), K("Ctrl+Ins")});
    add(menu, m_tree, "Copy Item-Text", 1620, {K("Ctrl+Shift+U")});
    add(menu, m_tree, "Copy Item-&Tree", 1630, {K("Ctrl+T")});
    add(menu, m_tree, "&Paste", 1710, {K("Ctrl+P"), K("Shift+Ins")});
    add(menu, m_tree, "Paste In", 1720, {K("Ctrl+Shift+P")});
    add(menu, m_tree, "Paste as File", 1730, {K("Ctrl+Shift+#")});
    add(menu, m_tree, "Paste as ITF-File", 1740, {K("Ctrl+Shift+T")});
    // "&&" shows one ampersand instead of marking an accelerator.
    QMenu* flags = menu->addMenu("Copy && Paste Flags");
    for (auto [caption, tag] : {std::pair{"   unT&yped copyFlag (incl. DnD)", 1640},
                                {"   hideFiles copyFlag", 1641},
                                {"   clean ixTM copyFlag (incl. DnD)", 1642},
                                {"   Flag: pasteFile&&Minimize", 1504},
                                {"PNG images", 1505}})
        add(flags, nullptr, caption, tag, {})->setCheckable(true);

    // The list copies its own rows; a paste goes to the tree's selection.
    auto* list = new QMenu(m_list);
    add(list, m_list, "&Copy Item", 2410, {K("Ctrl+U"), K("Ctrl+Ins")});
    add(list, m_list, "Copy Item-Text", 2411, {K("Ctrl+Shift+U")});
    // The list's paste sends the tree's paste tag, without Ctrl+P.
    add(list, m_list, "&Paste", 1710, {K("Shift+Ins")});
}

}  // namespace quib::ui
