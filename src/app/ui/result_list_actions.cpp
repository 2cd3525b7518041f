/*
 * Binds commands as actions on the search result widgets. The parents and hits lists each get Mark
 * Item, Item Copy and List Copy, and the content list gets Search Item and the element search.
 * Opening the mark menu while one of the two lists has focus marks that list's row. Every action
 * captures the core by value and its widget's pointer, and is owned by that widget. rowItem turns
 * a list row into a tree node, building its branch first, so marking and copying always get a
 * loaded node or a message.
 */
#include "app/ui/result_list_actions.h"

#include <QAction>
#include <QApplication>
#include <QListView>
#include <QMenu>
#include <QTreeView>

#include "app/core_access.h"
#include "app/edit_commands.h"
#include "app/ui/search_dialogs.h"
#include "model/type_ids.h"
#include "model/type_table.h"
#include "tree/tree_loader.h"

namespace quib::ui {

namespace {

// WidgetShortcut makes the keys act only while this view has focus, so the same keys on the
// parents and hits lists never clash; the view owns the action, so it lives as long as the view.
QAction* addCommand(QWidget* view, const QString& caption, const QList<QKeySequence>& keys,
                    std::function<void()> run) {
    auto* action = new QAction(caption, view);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(action, &QAction::triggered, view, std::move(run));
    view->addAction(action);
    return action;
}

// The item of the list's focused row, its branch loaded; null after the message that says
// why there is none.
TreeNode* rowItem(CoreAccess core, QListView* view, bool hits) {
    const QModelIndex current = view->currentIndex();
    if (!current.isValid()) {
        core.ui().message("no selection");
        return nullptr;
    }
    const SearchHitRow hit = core.session().search().hitRow(current.row());
    // The hits list takes the hit's own index and the parents list the parent's index; an index of
    // 0 or less means no item and leads to the message below without a lookup.
    const int ix = hits ? hit.ix : hit.px;
    // The branch is built before the lookup so that nodeOf can find an item whose branch was not
    // loaded yet.
    if (ix > 0) core.session().loader().node_buildUpTree(ix, false);
    TreeNode* node = ix > 0 ? core.session().loader().nodeOf(ix) : nullptr;
    if (!node) core.ui().message("m04_mark: no selected");
    return node;
}

// One line per hit row, each ended by "\r\n", taken from the hit side or the parent side of every
// row.
std::string listText(CoreAccess core, bool hits) {
    const bool typed = !core.session().paster().options().untyped;
    std::string text;
    const int count = core.session().search().hitCount();
    for (int row = 0; row < count; ++row) {
        const SearchHitRow hit = core.session().search().hitRow(row);
        const int tx = hits ? hit.tx : hit.parentTx;
        // Unless the paster is set to untyped, each line starts with the type chars; a negative tx
        // is passed as its absolute value with the flag set, e.g. -5 becomes tx_tx2TxChars(5,
        // true, true).
        if (typed) text += core.session().types().tx_tx2TxChars(std::abs(tx), tx < 0, true);
        text += hits ? hit.text : hit.parentText;
        text += "\r\n";
    }
    return text;
}

void searchListItem(CoreAccess core, QTreeView* list) {
    const QModelIndex current = list->currentIndex();
    TreeNode* node =
        current.isValid() ? core.session().contentList().nodeAt(current.row()) : nullptr;
    // Rows without a node, or whose node data is 0 or less, are ignored silently.
    if (!node || node->data() <= 0) return;
    std::string text = node->text();
    while (!text.empty() && (text[0] == '^' || text[0] == txLinkMark)) text.erase(0, 1);
    if (text.size() <= 2) return;
    core.session().search().searchFor(text);
}

// The element search of the content list's row: the chosen elements go to the search.
void searchListElements(CoreAccess core, QTreeView* list, QWidget* window) {
    const QModelIndex current = list->currentIndex();
    TreeNode* node =
        current.isValid() ? core.session().contentList().nodeAt(current.row()) : nullptr;
    // Unlike Search Item, a row without a usable node gives a beep.
    if (!node || node->data() <= 0) return core.ui().beep();
    const int type = node->type();
    const std::string chars = core.session().types().tx_tx2TxChars(type, false, true);
    const std::string text = askElementSearch(window, type, chars, node->text());
    if (!text.empty()) core.session().search().searchFor(text);
}

}  // namespace

void bindResultListActions(CoreAccess core, const WindowWidgets& parts) {
    // The same three commands go on both lists; `hits` picks which side of each hit row they read.
    for (QListView* view : {parts.parents, parts.hits}) {
        const bool hits = view == parts.hits;
        addCommand(view, "Mark Item", {QKeySequence("Ctrl+X")}, [core, view, hits] {
            if (TreeNode* node = rowItem(core, view, hits)) core.session().markNode(node);
        });
        addCommand(view, "Item Copy",
                   {QKeySequence("Ctrl+U"), QKeySequence("Ctrl+C"), QKeySequence("Ctrl+Ins")},
                   [core, view, hits] {
                       if (TreeNode* node = rowItem(core, view, hits))
                           core.session().paster().copyItem(node);
                   });
        addCommand(view, "List Copy", {QKeySequence("Ctrl+Shift+U"), QKeySequence("Ctrl+Shift+C")},
                   [core, hits] {
                       // An empty result list only beeps and leaves the clipboard as it was.
                       if (core.session().search().hitCount() == 0) return core.ui().beep();
                       core.clipboard().setText(listText(core, hits));
                       core.ui().sound(Sound::CopyOrSave);
                   });
    }
    QTreeView* list = parts.contentList;
    addCommand(list, "Search Item", {}, [core, list] { searchListItem(core, list); });
    QWidget* window = parts.window;
    addCommand(list, "&Search Item-Elements ...", {},
               [core, list, window] { searchListElements(core, list, window); });
    // Without a mark menu only the list and content commands are bound.
    if (!parts.markMenu) return;
    QListView* parents = parts.parents;
    QListView* hits = parts.hits;
    QObject::connect(parts.markMenu, &QMenu::aboutToShow, parts.markMenu, [core, parents, hits] {
        // The menu marks only when focus is in one of the two result lists, and uses the row of
        // the list that has it.
        QWidget* focused = QApplication::focusWidget();
        if (focused != parents && focused != hits) return;
        if (TreeNode* node = rowItem(core, static_cast<QListView*>(focused), focused == hits))
            core.session().markNode(node);
    });
}

}  // namespace quib::ui
