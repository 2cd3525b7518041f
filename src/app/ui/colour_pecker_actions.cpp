#include "app/ui/colour_pecker_actions.h"

#include <QAction>
#include <QMenu>

#include "app/txp1.h"
#include "app/ui/colour_pecker.h"
#include "app/ui/image_panel.h"
#include "app/ui/translation.h"
#include "images/colour_sample.h"

namespace quib::ui {

ColourPeckerActions::ColourPeckerActions(Txp1& core, Desktop& desktop, QMenu* tools,
                                         ImagePanel* panel, QWidget* window)
    : QObject(window), m_core(core), m_desktop(desktop), m_window(window) {
    tools->addSeparator();
    QAction* open = tools->addAction(uiText("&Color Pecker ..."), this, [this] { this->open(); });
    open->setShortcut(QKeySequence("Ctrl+7"));
    QAction* next =
        tools->addAction(uiText("Color Pecker  -  show next sample color  (colorSamp:)"), this,
                         [this] { showNextSample(); });
    next->setShortcut(QKeySequence("Shift+Ctrl+7"));
    if (panel) panel->actions().colourPecker = [this] { this->open(); };
}

void ColourPeckerActions::open() {
    if (!m_pecker) m_pecker = new ColourPecker(m_core.session().ui(), &m_desktop, false, m_window);
    if (TreeNode* selected = m_core.session().tree().selected())
        m_pecker->takeSampleText(selected->text());
    m_pecker->show();
    m_pecker->raise();
}

void ColourPeckerActions::showNextSample() {
    TreeNode* selected = m_core.session().tree().selected();
    TreeNode* next = selected ? selected->nextSibling() : nullptr;
    if (!next) {
        m_core.session().ui().beep();
        return;
    }
    m_core.session().tree().select(next);
    if (!isColourSample(next->text())) {
        m_core.session().ui().beep();
        return;
    }
    open();
    m_window->activateWindow();
}

}  // namespace quib::ui
