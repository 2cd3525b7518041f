#pragma once
#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "app/core_access.h"
#include "tree/history.h"

class QMenu;
class QMenuBar;
class QAction;

namespace quib::ui {

class ImageBank;
using IconSet = ImageBank;

// The menus "History (&x)" and "&mark: ...": back, forward and one entry per visited item;
// marking, going to and cloning the marked item. The core and icons must outlive them.
class HistoryMenus : public QObject {
    Q_OBJECT
public:
    HistoryMenus(QMenuBar* bar, CoreAccess core, const IconSet& icons, QObject* parent);

    // Kept until the menu opens: a replay of many edits changes the history once per item,
    // and rebuilding the menu each time made a long undo several times slower.
    void showHistory(const std::vector<HistoryEntry>& entries, int position);
    void showMark(const std::string& caption);
    QMenu* historyMenu() const { return m_history; }
    QMenu* markMenu() const { return m_mark; }

private:
    struct Entry {
        QString text;
        int type;
    };
    void rebuildHistory();

    CoreAccess m_core;
    const IconSet& m_icons;
    QMenu* m_history;
    QMenu* m_mark;
    std::vector<QAction*> m_entries;
    std::vector<Entry> m_shown;  // what the menu shows when it opens next
    int m_position = -1;
    bool m_historyChanged = false;
    std::vector<std::pair<QAction*, StoreSession::MarkCommand>> m_markActions;
};

}  // namespace quib::ui
