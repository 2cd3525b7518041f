// "Pad &Window": the pad opens on the tree's selection and the main window minimises.
#include <QMenu>
#include <QShortcut>
#include <QTreeView>

#include "app/txp1.h"
#include "app/ui/main_window.h"
#include "app/ui/pad_window.h"
#include "app/ui/translation.h"

namespace quib::ui {

void MainWindow::addPadCommand(QMenu* menu) {
    auto open = [this] {
        if (!m_core->session().store().isOpen()) return;
        if (!m_padWindow) m_padWindow = new PadWindow(*this);
        m_padWindow->openOn(m_core->session().tree().selected());
    };
    QAction* action = menu->addAction(uiText("Pad &Window"));
    action->setShortcut(QKeySequence("Ctrl+1"));
    // On the tree and the list themselves: during a label edit Ctrl+1 is a text cliché.
    action->setShortcutContext(Qt::WidgetShortcut);
    m_treeView->addAction(action);
    m_contentList->addAction(action);
    connect(action, &QAction::triggered, this, open);
    m_storeActions << action;
    // Alt+Enter opens the pad from anywhere in the window.
    new QShortcut(QKeySequence("Alt+Return"), this, open);
}

}  // namespace quib::ui
