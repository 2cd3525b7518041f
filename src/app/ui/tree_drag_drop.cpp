/*
 * Turns mouse drags in the tree view into QDrag operations, and drops on the view into session
 * calls. An event filter on the viewport arms a drag on a left press over an item and starts it
 * after more than five pixels of movement; it also handles drag entry, movement and drops. While
 * the drag runs, m_dragged holds the dragged node, so a drop back into this tree is treated as the
 * tree's own node. Drops from elsewhere become files or text, and every drop is refused while
 * another busy operation runs.
 */
#include "app/ui/tree_drag_drop.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeView>
#include <QUrl>

#include "app/core_access.h"
#include "app/ui/qt_ui.h"
#include "app/ui/tree_model.h"
#include "model/type_ids.h"
#include "util/text_checks.h"

namespace quib::ui {

namespace {

// Marks a drag that started in this tree; other programs never offer it.
const char* const kOwnFormat = "application/x-quib-item";

}  // namespace

TreeDragDrop::TreeDragDrop(CoreAccess core, QTreeView* view, TreeModel* model, QObject* parent)
    : QObject(parent), m_core(core), m_view(view), m_model(model) {
    m_view->setAcceptDrops(true);
    // Drag, drop and mouse events reach the viewport rather than the view, so the filter goes
    // there.
    m_view->viewport()->setAcceptDrops(true);
    m_view->viewport()->installEventFilter(this);
}

TreeNode* TreeDragDrop::nodeAt(const QPoint& pos) const {
    return m_model->nodeAt(m_view->indexAt(pos));
}

QMimeData* TreeDragDrop::dragData(const TreeNode* node) const {
    auto* data = new QMimeData;
    data->setText(fromCore(m_core.session().dragText(node)));
    // A file item also carries its path as a local-file URL, so other programs can take the file.
    if (node->type() == txFile) data->setUrls({QUrl::fromLocalFile(pathFromCore(node->text()))});
    // A browser takes a web item as its address.
    if (node->type() == txInternet) data->setUrls({QUrl(fromCore("http://" + node->text()))});
    // The node's data() goes out as decimal text; the target box reads it back with toInt and
    // looks it up in the registry.
    data->setData(kOwnFormat, QByteArray::number(node->data()));
    return data;
}

bool TreeDragDrop::startDrag(TreeNode* node, QWidget* source, bool copyOnly) {
    // No drag while a node is being edited.
    if (!node || m_core.session().editor().isEditing()) return false;
    auto* drag = new QDrag(source);
    drag->setMimeData(dragData(node));
    Qt::DropActions actions = copyOnly ? Qt::CopyAction : Qt::CopyAction | Qt::MoveAction;
    // Link is offered only for file items.
    if (node->type() == txFile) actions |= Qt::LinkAction;
    // exec blocks in its own event loop, so drops into this tree during it still see m_dragged
    // set.
    m_dragged = node;
    const Qt::DropAction done = drag->exec(actions, copyOnly ? Qt::CopyAction : Qt::MoveAction);
    m_dragged = nullptr;
    return done != Qt::IgnoreAction;
}

bool TreeDragDrop::drop(const QMimeData* data, TreeNode* target, TreeNode* own,
                        Qt::KeyboardModifiers mods) {
    // Shift sets the inside flag passed to both drop calls.
    const bool inside = mods & Qt::ShiftModifier;
    StoreSession& session = m_core.session();
    ClipboardContent content;
    if (!own) {
        for (const QUrl& url : data->urls())
            if (url.isLocalFile()) content.files.push_back(pathToCore(url.toLocalFile()));
        // Text is used only when there are no local files.
        if (content.files.empty()) content.text = toCore(data->text());
        // Only outside content is checked here; an own node skips these checks.
        if (!target || session.isEditing() || !session.store().isOpen() || content.empty())
            return false;
    }
    // A drop while another operation runs would write under its open transaction.
    if (m_core.busy().active()) {
        m_core.ui().beep();
        return false;
    }
    BusyState::Scope busy(m_core.busy());
    // An own node keeps Ctrl as the last argument, the same key DragMove uses to choose Copy.
    if (own) return session.dropTreeNode(own, target, inside, mods & Qt::ControlModifier);
    return session.dropFromOutside(content, target, inside);
}

bool TreeDragDrop::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        m_pressAt = mouse->position().toPoint();
        // Only a left press over an item arms a drag; any other press disarms it.
        m_pressed = mouse->button() == Qt::LeftButton ? nodeAt(m_pressAt) : nullptr;
        return false;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_pressed || !(mouse->buttons() & Qt::LeftButton)) return false;
        // A movement of five pixels or less (Manhattan distance) is not a drag.
        if ((mouse->position().toPoint() - m_pressAt).manhattanLength() <= 5) return false;
        TreeNode* node = m_pressed;
        // Cleared first, so one press starts at most one drag.
        m_pressed = nullptr;
        startDrag(node, m_view, false);
        // The move is consumed so the view does not also handle it.
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* move = static_cast<QDragMoveEvent*>(event);
        const QMimeData* data = move->mimeData();
        if (!data->hasText() && !data->hasUrls()) return false;
        // Own drags move unless Ctrl is held; drags from elsewhere always copy.
        move->setDropAction(m_dragged && !(move->modifiers() & Qt::ControlModifier)
                                ? Qt::MoveAction
                                : Qt::CopyAction);
        move->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* dropEvent = static_cast<QDropEvent*>(event);
        TreeNode* target = nodeAt(dropEvent->position().toPoint());
        if (!target) {
            m_core.ui().beep();
            return true;
        }
        // The format alone does not mark the node as own: without m_dragged the drop is treated as
        // coming from outside.
        TreeNode* own = dropEvent->mimeData()->hasFormat(kOwnFormat) ? m_dragged : nullptr;
        if (drop(dropEvent->mimeData(), target, own, dropEvent->modifiers()))
            dropEvent->acceptProposedAction();
        // The drop is consumed even when it fails, so the view's own drop handling never runs.
        return true;
    }
    default: return false;
    }
}

}  // namespace quib::ui
