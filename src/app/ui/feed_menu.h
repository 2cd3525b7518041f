#pragma once
#include <QObject>
#include <functional>

#include "app/core_access.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace quib {
class FeedCommands;
}

namespace quib::ui {

class FileViewer;

// The menu "FEED   Functions": update, unpack and view, each enabled for its feed item type,
// and "Check RSS link(s) in selected html-file" on Ctrl+R in the tree. It also gives the text
// panel its "Save Feed Item ..." entry while a feed entry is shown. Commands run through
// `run`, as the window's other menu entries do. The core, `viewer` and `window` must outlive it.
class FeedMenu : public QObject {
    Q_OBJECT
public:
    FeedMenu(QMenuBar* bar, QWidget* tree, FileViewer* viewer, CoreAccess core, FeedCommands& feeds,
             std::function<void(int)> run, QWidget* window);

    QMenu* menu() const { return m_menu; }
    // Enables the entries for the selection now.
    void refresh();
    // "Save Feed Item ...": the save dialog at the proposed name, then the shown text written.
    void saveShownItem();

private:
    CoreAccess m_core;
    FeedCommands& m_feeds;
    FileViewer* m_viewer;
    QWidget* m_window;
    QMenu* m_menu;
};

}  // namespace quib::ui
