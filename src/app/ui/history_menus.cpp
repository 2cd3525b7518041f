/*
 * Builds the History and mark menus on the menu bar and keeps them in step with the session.
 * showHistory only stores the entries, and rebuildHistory turns them into checkable actions when
 * the menu is about to open, appending them below the fixed Forward and Backward entries and the
 * separator. The mark menu's actions are enabled by the session only while it is open. showMark
 * sets its title.
 */
#include "app/ui/history_menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/core_access.h"
#include "app/ui/icon_set.h"
#include "app/ui/qt_ui.h"
#include "tree/tree_node.h"

namespace quib::ui {

namespace {

QAction* addAction(QMenu* menu, const QString& caption, const QList<QKeySequence>& keys,
                   std::function<void()> run) {
    QAction* action = menu->addAction(caption);
    action->setShortcuts(keys);
    // WindowShortcut lets the keys work anywhere in the window, without opening the menu.
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, menu, std::move(run));
    return action;
}

}  // namespace

HistoryMenus::HistoryMenus(QMenuBar* bar, CoreAccess core, const IconSet& icons, QObject* parent)
    : QObject(parent), m_core(core), m_icons(icons) {
    m_history = bar->addMenu("History (&x)");
    addAction(m_history, "&Forward   ( = Shift+Ctrl+TAB  or => )",
              {QKeySequence("Ctrl+Shift+Tab"), QKeySequence("Alt+Right")},
              [this] { m_core.session().historyForward(); });
    addAction(m_history, "&Backward   ( = Ctrl+TAB  or => )",
              {QKeySequence("Ctrl+Tab"), QKeySequence("Alt+Left")},
              [this] { m_core.session().historyBack(); });
    m_history->addSeparator();
    connect(m_history, &QMenu::aboutToShow, this, &HistoryMenus::rebuildHistory);

    m_mark = bar->addMenu("&mark: no active mark");
    using C = StoreSession::MarkCommand;
    auto mark = [this](const QString& caption, const QList<QKeySequence>& keys, C command,
                       std::function<void()> run) {
        // Each mark action is kept with its command, so the menu can ask the session which ones
        // apply right now.
        m_markActions.push_back({addAction(m_mark, caption, keys, std::move(run)), command});
    };
    mark("Mark Item", {}, C::Mark, [this] { m_core.dispatchCommand(1510); });
    mark("Goto Marked", {QKeySequence("Ctrl+G")}, C::Goto,
         [this] { m_core.session().gotoMarked(); });
    mark("Move Marked", {QKeySequence("Ctrl+M")}, C::Move,
         [this] { m_core.session().moveMarked(false); });
    mark("Move-In Marked", {QKeySequence("Ctrl+Shift+M")}, C::MoveIn,
         [this] { m_core.session().moveMarked(true); });
    mark("Clone Marked", {QKeySequence("Ctrl+V")}, C::Clone,
         [this] { m_core.session().cloneMarked(false); });
    mark("Clone-In Marked", {QKeySequence("Ctrl+Shift+V")}, C::CloneIn,
         [this] { m_core.session().cloneMarked(true); });
    // Disabled only while the menu is open: a refused shortcut still reaches the core, which
    // says why.
    connect(m_mark, &QMenu::aboutToShow, this, [this] {
        for (auto [action, command] : m_markActions)
            action->setEnabled(m_core.session().markCommandAvailable(command));
    });
    connect(m_mark, &QMenu::aboutToHide, this, [this] {
        // Re-enabled on close, so a shortcut refused by the session still reaches it.
        for (auto [action, command] : m_markActions) action->setEnabled(true);
    });
}

void HistoryMenus::showHistory(const std::vector<HistoryEntry>& entries, int position) {
    m_shown.clear();
    for (const HistoryEntry& entry : entries)
        m_shown.push_back({fromCore(entry.text), entry.node ? entry.node->type() : 0});
    // The entry at this index is shown checked. A position outside the list, such as -1, checks
    // none.
    m_position = position;
    m_historyChanged = true;
}

void HistoryMenus::rebuildHistory() {
    if (!m_historyChanged) return;
    m_historyChanged = false;
    // The menu is about to open, so none of its entries is running now.
    for (QAction* a : m_entries) delete a;
    m_entries.clear();
    for (size_t i = 0; i < m_shown.size(); ++i) {
        QAction* a = m_history->addAction(m_icons.icon(m_shown[i].type, -1), m_shown[i].text);
        a->setCheckable(true);
        a->setChecked(static_cast<int>(i) == m_position);
        // The index is copied into the handler, so each entry goes to its own place in the
        // history.
        int entry = static_cast<int>(i);
        connect(a, &QAction::triggered, this,
                [this, entry] { m_core.session().historyGoto(entry); });
        m_entries.push_back(a);
    }
}

// The mark menu's title shows the mark's state.
void HistoryMenus::showMark(const std::string& caption) { m_mark->setTitle(fromCore(caption)); }

}  // namespace quib::ui
