#pragma once
// The search index in the window: its two options and its removal in the Options menu, and
// its state (a build's progress, a problem) in the status bar.
#include <QObject>

#include "app/core_access.h"

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QTimer;

namespace quib::ui {

class SearchIndexActions : public QObject {
public:
    SearchIndexActions(QMenu* options, QStatusBar* status, CoreAccess core, QObject* parent);
    // The program itself turns the index on (as its setting says); windows made by tests
    // leave the user's cache folder alone.
    void allow();
    // The settings were read again: the entries and the index follow them.
    void apply();

private:
    void poll();
    void removeIndex();

    CoreAccess m_core;
    bool m_allowed = false;
    QAction* m_index = nullptr;
    QAction* m_asYouType = nullptr;
    QLabel* m_state = nullptr;
    QTimer* m_poll = nullptr;
};

}  // namespace quib::ui
