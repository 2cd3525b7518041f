#pragma once
#include <QObject>
#include <string>
#include <vector>

#include "app/txp1.h"
#include "tree/history.h"

class QMenu;
class QMenuBar;
class QAction;

namespace quib::ui {

class IconSet;

// The menus "History (&x)" and "&mark: ...": back, forward and one entry per visited item;
// marking, going to and cloning the marked item. The core and icons must outlive them.
class HistoryMenus : public QObject {
    Q_OBJECT
public:
    HistoryMenus(QMenuBar* bar, Txp1& core, const IconSet& icons, QObject* parent);

    void showHistory(const std::vector<HistoryEntry>& entries, int position);
    void showMark(const std::string& caption);
    QMenu* historyMenu() const { return m_history; }
    QMenu* markMenu() const { return m_mark; }

private:
    Txp1& m_core;
    const IconSet& m_icons;
    QMenu* m_history;
    QMenu* m_mark;
    std::vector<QAction*> m_entries;
    std::vector<std::pair<QAction*, Txp1::MarkCommand>> m_markActions;
};

}  // namespace quib::ui
