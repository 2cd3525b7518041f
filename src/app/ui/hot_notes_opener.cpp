/*
 * Opens the notes window from Ctrl+H or the tool bar button, creating it only on the first call
 * and keeping it for later calls.
 */
#include "app/ui/hot_notes_opener.h"

#include <QAction>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QToolBar>

#include "app/ui/notes_edit.h"
#include "app/ui/side_editor_font.h"
#include "session/store_session.h"

namespace quib::ui {

HotNotesOpener::HotNotesOpener(QMainWindow* window, QToolBar* tools, QWidget* tree, CoreAccess core,
                               HotNotesWindow::Links links)
    : QObject(window), m_tree(tree), m_core(core), m_links(std::move(links)) {
    Ui& ui = core.ui();
    // Unset beep and message links fall back to the core's Ui. The handlers keep a reference to
    // it, so that Ui must outlive the window.
    if (!m_links.beep) m_links.beep = [&ui] { ui.beep(); };
    if (!m_links.message) m_links.message = [&ui](const std::string& text) { ui.message(text); };
    auto* action = new QAction("hotNotes", window);
    action->setToolTip("hotNotes  ( Ctrl+H )");
    action->setShortcut(QKeySequence("Ctrl+H"));
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, &HotNotesOpener::open);
    window->addAction(action);
    if (tools) tools->addAction(action);
}

HotNotesOpener::~HotNotesOpener() = default;

void HotNotesOpener::open() {
    if (!m_notes) {
        StoreSession& session = m_core.session();
        // The window is attached to the notes before the text is put in, then placed from the rows
        // that attach returned. Without a primary screen, placing uses 1024 x 768.
        m_notes = std::make_unique<HotNotesWindow>(session.notes(), session.clock(),
                                                   session.store().currentTreeFileName(), m_links);
        followTreeFont(m_tree, m_notes->edit(), m_core.settings());
        const StoreSettingsRows rows = session.notes().attach(*m_notes);
        m_notes->replaceNotes(rows.hotNotes);
        QScreen* screen = QGuiApplication::primaryScreen();
        m_notes->place(rows, screen ? screen->availableGeometry().size() : QSize(1024, 768));
    }
    // Each call shows, raises and activates the window, whether it is new or not.
    m_notes->show();
    m_notes->raise();
    m_notes->activateWindow();
}

}  // namespace quib::ui
