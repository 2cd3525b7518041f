/*
 * Adds the colour pecker's entries to the tools menu and the image panel, and a double-click hook
 * on the tree, and routes all of them to one pecker that is made on the first open. Every path
 * ends in open(), which hands the session's selected item text to the pecker and shows it
 * modeless; takeSampleText leaves the pecker unchanged when the text is no sample. The
 * double-click hook and showNextSample both change the session's selection first, so open() then
 * reads the new item.
 */
#include "app/ui/colour_pecker_actions.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeView>

#include "app/ui/colour_pecker.h"
#include "app/ui/image_panel.h"
#include "app/ui/translation.h"
#include "app/ui/tree_model.h"
#include "images/colour_sample.h"
#include "model/type_ids.h"
#include "session/store_session.h"

namespace quib::ui {

ColourPeckerActions::ColourPeckerActions(StoreSession& session, Desktop& desktop, QMenu* tools,
                                         ImagePanel* panel, QTreeView* tree, TreeModel* model,
                                         QWidget* window)
    : QObject(window),
      m_session(session),
      m_desktop(desktop),
      m_tree(tree),
      m_model(model),
      m_window(window) {
    tools->addSeparator();
    QAction* open = tools->addAction(uiText("&Color Pecker ..."), this, [this] { this->open(); });
    open->setShortcut(QKeySequence("Ctrl+7"));
    QAction* next =
        tools->addAction(uiText("Color Pecker  -  show next sample color  (colorSamp:)"), this,
                         [this] { showNextSample(); });
    next->setShortcut(QKeySequence("Shift+Ctrl+7"));
    // The image panel's own pecker entry opens this same pecker, but only when a panel is given.
    if (panel) panel->actions().colourPecker = [this] { this->open(); };
    // Double clicks are watched on the viewport, where the tree's mouse events land, and only when
    // both tree and model exist.
    if (m_tree && m_model) m_tree->viewport()->installEventFilter(this);
}

bool ColourPeckerActions::eventFilter(QObject* watched, QEvent* event) {
    // The type first: a view being torn down may no longer be asked for its viewport.
    if (event->type() != QEvent::MouseButtonDblClick || watched != m_tree->viewport()) return false;
    return openOnDoubleClick(event);
}

// A plain double click on the text of a colour sample item shows its colour; a file item
// keeps its double click, as do Ctrl and Shift, which belong to execution and opening.
bool ColourPeckerActions::openOnDoubleClick(QEvent* event) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || mouse->modifiers() != Qt::NoModifier) return false;
    const QPoint at = mouse->position().toPoint();
    const QModelIndex index = m_tree->indexAt(at);
    // The click must fall inside the item's own rectangle, not just anywhere on its row.
    if (!index.isValid() || !m_tree->visualRect(index).contains(at)) return false;
    TreeNode* node = m_model->nodeAt(index);
    if (!node || node->type() == txFile || !isColourSample(node->text())) return false;
    // Selecting first lets open() read this item as the session's selected one.
    if (node != m_session.tree().selected()) m_session.nodeSelected(node);
    m_window->raise();
    m_window->activateWindow();
    open();
    return true;
}

void ColourPeckerActions::open() {
    // Made once, parented to the window and not in OK mode, so the desktop colour button is
    // offered.
    if (!m_pecker) m_pecker = new ColourPecker(m_session.ui(), &m_desktop, false, m_window);
    if (TreeNode* selected = m_session.tree().selected())
        m_pecker->takeSampleText(selected->text());
    m_pecker->show();
    m_pecker->raise();
}

void ColourPeckerActions::showNextSample() {
    TreeNode* selected = m_session.tree().selected();
    TreeNode* next = selected ? selected->nextSibling() : nullptr;
    if (!next) {
        m_session.ui().beep();
        return;
    }
    // The selection moves even when the next item is no colour sample; the beep then follows
    // without opening.
    m_session.tree().select(next);
    if (!isColourSample(next->text())) {
        m_session.ui().beep();
        return;
    }
    open();
    m_window->activateWindow();
}

}  // namespace quib::ui
