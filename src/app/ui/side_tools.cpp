/*
 * Adds two entries to the tools menu, one for a side text editor and one for a selection view,
 * with both windows parented to the main window. The selection view is built in the constructor.
 * The editor is built on first use by editor(), which every editor call goes through. applyFont
 * and mayClose check m_editor directly, so they treat an editor that was never opened as absent.
 * The editor's search hook passes typed text to the session's search under a busy scope.
 */
#include "app/ui/side_tools.h"

#include <QMenu>
#include <QPlainTextEdit>

#include "app/busy_state.h"
#include "app/ui/qt_ui.h"
#include "app/ui/selection_view.h"
#include "app/ui/side_text_editor.h"
#include "app/ui/side_window_font.h"
#include "app/ui/translation.h"
#include "search/search.h"
#include "session/store_session.h"

namespace quib::ui {

SideTools::SideTools(CoreAccess core, QMenu* toolsMenu, QWidget* window)
    : QObject(window),
      m_core(core),
      m_window(window),
      m_selectionView(new SelectionView(core, window)) {
    toolsMenu->addSeparator();
    toolsMenu->addAction(uiText("txt-&Editor ..."), this, [this] { showEditor(); });
    toolsMenu->addAction(uiText("Se&lection View ..."), this, [this] { showSelectionView(); });
}

SideTextEditor* SideTools::editor() {
    // Later calls return the same editor, so its hooks and font are set once, here.
    if (m_editor) return m_editor;
    SideTextEditor::Hooks hooks;
    hooks.search = [this](const QString& text) {
        // The search is skipped for empty text, while another operation holds the busy state, or
        // when no store is open, so it never runs inside a running operation.
        if (text.isEmpty() || m_core.busy().active() || !m_core.session().store().isOpen()) return;
        // The busy state is held until the search returns, which keeps other busy-checking actions
        // out meanwhile.
        BusyState::Scope busy(m_core.busy());
        m_core.session().search().searchFor(toCore(text));
    };
    m_editor = new SideTextEditor(m_core.ui(), std::move(hooks), m_window);
    // A new editor takes the current font option at once; later changes reach it through
    // applyFont.
    applySideWindowFont(m_editor->textEdit(), m_core.settings());
    return m_editor;
}

void SideTools::showEditor() {
    editor()->showPlaced(m_core.settings());
}

void SideTools::openInEditor(const QString& path) {
    // The editor is built, if needed, to try the file, but it is shown only when openFile reports
    // success.
    if (editor()->openFile(path)) showEditor();
}

void SideTools::showSelectionView() {
    m_selectionView->showForSelection();
}

void SideTools::applyFont() {
    // Nothing to update before the editor exists, because editor() applies the font when it
    // creates one.
    if (m_editor) applySideWindowFont(m_editor->textEdit(), m_core.settings());
}

bool SideTools::mayClose() {
    // Without an editor there is no unsaved text, so closing is allowed.
    return !m_editor || m_editor->mayClose();
}

}  // namespace quib::ui
