#pragma once
// Ctrl+H and the tool button "hotNotes  ( Ctrl+H )": show the notes window, creating it on
// first use. The opener owns the window; it goes with the main window, after the store has
// been closed (and the notes written).
#include <QObject>
#include <memory>

#include "app/core_access.h"
#include "app/ui/hot_notes_window.h"

class QMainWindow;
class QToolBar;

namespace quib::ui {

class HotNotesOpener : public QObject {
    Q_OBJECT
public:
    // `links.search` and `links.activated` come from the main window; the tree lends its font.
    HotNotesOpener(QMainWindow* window, QToolBar* tools, QWidget* tree, CoreAccess core,
                   HotNotesWindow::Links links);
    ~HotNotesOpener() override;

    void open();
    // The window, or null before the first use.
    HotNotesWindow* window() const { return m_notes.get(); }

private:
    QWidget* m_tree;
    CoreAccess m_core;
    HotNotesWindow::Links m_links;
    std::unique_ptr<HotNotesWindow> m_notes;
};

}  // namespace quib::ui
