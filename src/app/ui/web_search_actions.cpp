/*
 * Connects the window's web-search controls to WebSearchCommands and the core's command dispatch.
 * The engine menu is rebuilt from the current engine list each time it opens. The search box gains
 * a Web button, a context-menu entry and key handling through eventFilter. Every search path ends
 * in runWebSearch, which refuses while the core is busy. The constructor also hands the file
 * viewer two callbacks for showing and updating a sitemap.
 */
#include "app/ui/web_search_actions.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTreeView>

#include "app/command_tags.h"
#include "app/exec_commands.h"
#include "app/ui/file_viewer.h"
#include "app/ui/qt_ui.h"
#include "app/ui/window_widgets.h"
#include "app/web_search_commands.h"
#include "net/websearch/search_engines.h"

namespace quib::ui {

// Parented to the main window, so it is deleted together with that window.
WebSearchActions::WebSearchActions(QMenu* internetMenu, const WindowWidgets& parts,
                                   FileViewer* viewer, CoreAccess core, WebSearchCommands& engines,
                                   ExecCommands& exec)
    : QObject(parts.window), m_parts(parts), m_core(core), m_engines(engines) {
    // The menu starts empty and is filled on aboutToShow, so it reflects engines and active flags
    // as they stand.
    m_engineMenu = internetMenu->addMenu(QStringLiteral("Search Engine"));
    connect(m_engineMenu, &QMenu::aboutToShow, this, &WebSearchActions::fillEngineMenu);
    bindSearchBox();
    // Both key sequences are window-wide shortcuts running the same search.
    for (const char* key : {"Ctrl+Shift+F", "Ctrl+Shift+F3"})
        connect(new QShortcut(QKeySequence(key), parts.window), &QShortcut::activated, this,
                &WebSearchActions::runWebSearch);
    FileViewerActions& actions = viewer->actions();
    // Captures exec by reference, so exec must stay alive for as long as the viewer can call these
    // callbacks.
    actions.sitemapShown = [&exec] {
        return WebSearchCommands::isSitemapPath(exec.textPanel().viewerFilePath());
    };
    actions.updateSitemap = [this, &exec] {
        // While the core is busy, the update is refused with a beep.
        if (m_core.busy().active()) return QApplication::beep();
        m_engines.updateSitemap(exec.textPanel().viewerFilePath());
    };
}

// Clears and rebuilds the entries each time. The engine at position n dispatches
// kTagSearchEngineFirst + n, so the third engine sends kTagSearchEngineFirst + 2.
void WebSearchActions::fillEngineMenu() {
    m_engineMenu->clear();
    const auto& engines = m_engines.engines();
    for (int entry = 0; entry < static_cast<int>(engines.size()); ++entry) {
        QAction* action = m_engineMenu->addAction(fromCore(engineCaption(engines[entry])));
        action->setCheckable(true);
        action->setChecked(m_engines.isActive(entry));
        connect(action, &QAction::triggered, this,
                [this, entry] { m_core.dispatchCommand(kTagSearchEngineFirst + entry); });
    }
    m_engineMenu->addSeparator();
    connect(m_engineMenu->addAction(QStringLiteral("Open Setup File")), &QAction::triggered, this,
            [this] { m_core.dispatchCommand(kTagSearchEngineSetupFile); });
}

// Adds the Web button two positions after the box in the search bar and hooks the box and its line
// edit.
void WebSearchActions::bindSearchBox() {
    QComboBox* box = m_parts.searchBox;
    auto* button = new QPushButton(QStringLiteral("Web"));
    button->setToolTip(QStringLiteral("InterNet Search ( Ctrl+Return, Shift+Ctrl+F )"));
    // NoFocus means clicking the button leaves keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QPushButton::clicked, this, &WebSearchActions::runWebSearch);
    m_parts.searchBar->insertWidget(m_parts.searchBar->indexOf(box) + 2, button);
    QLineEdit* line = box->lineEdit();
    // The box and its line edit hand keys to each other: whichever sees Ctrl+Enter takes it.
    box->installEventFilter(this);
    line->installEventFilter(this);
    line->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(line, &QLineEdit::customContextMenuRequested, this, [this, line](const QPoint& at) {
        QMenu* menu = line->createStandardContextMenu();
        // Each popup builds a fresh menu, and WA_DeleteOnClose frees it when it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        connect(menu->addAction(QStringLiteral("InterNet Search\tCtrl+Return")),
                &QAction::triggered, this, &WebSearchActions::runWebSearch);
        menu->popup(line->mapToGlobal(at));
    });
    // A web address pasted into the box may lose its "&" parameter before it is searched.
    connect(line, &QLineEdit::textEdited, this, [this, line](const QString& text) {
        // Only an edit flagged as a paste by eventFilter is checked. The flag is cleared at once,
        // so later typing passes untouched.
        if (!line->property("pasting").toBool()) return;
        line->setProperty("pasting", false);
        const std::string checked = m_engines.checkBoxAddress(toCore(text.trimmed()));
        // The box text is replaced only when checkBoxAddress returned something other than the
        // trimmed text.
        if (fromCore(checked) != text.trimmed()) line->setText(fromCore(checked));
    });
}

// Ctrl+Return or Ctrl+Enter from either the box or its line edit runs the search. Returning true
// consumes the key, so neither widget handles it too.
bool WebSearchActions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (key->modifiers() & Qt::ControlModifier)) {
            runWebSearch();
            return true;
        }
        // Ctrl+V and Shift+Insert: the edit that follows is a paste.
        if (key->matches(QKeySequence::Paste))
            m_parts.searchBox->lineEdit()->setProperty("pasting", true);
    }
    // All other events go on normally, including the paste key itself.
    return QObject::eventFilter(watched, event);
}

// The search uses the box's current text and then moves focus back to the tree.
void WebSearchActions::runWebSearch() {
    if (m_core.busy().active()) {
        QApplication::beep();
        return;
    }
    m_engines.webSearch(toCore(m_parts.searchBox->currentText()));
    m_parts.tree->setFocus(Qt::OtherFocusReason);
}

}  // namespace quib::ui
