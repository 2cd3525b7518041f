/*
 * Fills the context menus of the tree, the content list and the hit list with value-total entries,
 * each of which dispatches a command tag to the core. First the core's value store takes the
 * locale's decimal separator, so amounts are read the way the user writes them.
 */
#include "app/ui/value_total_actions.h"

#include <QAction>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QTreeView>

#include "app/core_access.h"
#include "app/subsystems.h"
#include "app/value_commands.h"
#include "values/value_totals.h"

namespace quib::ui {

namespace {

// A sub-menu entry in the widget's context menu whose one item runs the command.
QAction* addTotalMenu(QWidget* view, const QString& caption, const QString& item, int tag,
                      CoreAccess core) {
    // The menu is parented to the view, so it is deleted together with that widget.
    auto* menu = new QMenu(caption, view);
    QObject::connect(menu->addAction(item), &QAction::triggered, view,
                     [core, tag] { core.dispatchCommand(tag); });
    // The sub-menu's own action is what the widget shows, so returning it lets a caller hide or
    // disable the whole entry.
    QAction* entry = menu->menuAction();
    view->addAction(entry);
    return entry;
}

// Returns the locale's decimal point as one byte. For example, a German locale gives ','. A
// separator longer than one character, or one beyond U+00FF, falls back to '.'.
char localeSeparator() {
    const QString point = QLocale().decimalPoint();
    // A separator beyond one Latin-1 character has no place in the stored texts.
    return point.size() == 1 && point[0].unicode() < 0x100 ? static_cast<char>(point[0].unicode())
                                                           : '.';
}

}  // namespace

void bindValueTotalActions(CoreAccess core, QTreeView* tree, QTreeView* contentList,
                           QListView* hits) {
    core.session().values().setDecimalSeparator(localeSeparator());
    // The separator line is added to the tree's actions before its value-total entry, so that
    // entry appears below a divider.
    auto* separator = new QAction(tree);
    separator->setSeparator(true);
    tree->addAction(separator);
    addTotalMenu(tree, "V&alue Total  ( Childs )", ".ph - (.ph=n:nn)", kTagValueTotalChildren,
                 core);
    addTotalMenu(contentList, "&Value Total", "ph", kTagValueTotalList, core);
    addTotalMenu(hits, "Value Total", ".ph=", kTagValueTotalHits, core);
    // Money Total is a plain action that runs its command directly, not a sub-menu like the three
    // value totals.
    auto* money = new QAction("Money Total", hits);
    QObject::connect(money, &QAction::triggered, hits,
                     [core] { core.dispatchCommand(kTagMoneyTotalHits); });
    hits->addAction(money);
}

}  // namespace quib::ui
