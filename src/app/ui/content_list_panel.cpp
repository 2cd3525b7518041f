// Keys and clicks of the content list and the path bar.
#include "app/ui/content_list_panel.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>

#include "app/core_access.h"
#include "app/exec_commands.h"
#include "app/ui/icon_set.h"
#include "app/ui/list_rows_model.h"
#include "app/ui/qt_ui.h"
#include "app/ui/tree_drag_drop.h"

namespace quib::ui {

ContentListPanel::ContentListPanel(CoreAccess core, ExecCommands& exec, const IconSet& icons,
                                   QTreeView* pathBar, QTreeView* list, QObject* parent)
    : QObject(parent),
      m_core(core),
      m_exec(exec),
      m_icons(icons),
      m_pathBar(pathBar),
      m_list(list) {
    ContentList& content = core.session().contentList();
    // The model reads the session's rows and column caption through callbacks on each reload,
    // keeping a reference to the content list, which must outlive the model.
    m_listModel = new ListRowsModel([&content]() -> const auto& { return content.rows(); },
                                    [&content] { return content.columnCaption(); }, icons, this);
    m_pathModel = new QStandardItemModel(this);
    m_list->setModel(m_listModel);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->header()->setSectionsClickable(true);
    m_listModel->setEditor([this](int row, const QString& text) {
        // The edit reaches the session from the event loop, after the model's edit call has
        // returned.
        QTimer::singleShot(0, this,
                           [this, row, text] { m_core.session().listEdited(row, toCore(text)); });
    });
    m_pathBar->setModel(m_pathModel);
    m_pathBar->setHeaderHidden(true);
    m_pathBar->setRootIsDecorated(false);
    m_pathBar->setItemsExpandable(false);  // its two rows never collapse
    m_pathBar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Fixed to two text rows plus 16 pixels, the most the path bar ever shows.
    m_pathBar->setFixedHeight(2 * m_pathBar->fontMetrics().height() + 16);

    // A click on any column header toggles the list's sort.
    connect(m_list->header(), &QHeaderView::sectionClicked, this,
            [this] { m_core.session().contentList().toggleSort(); });
    connect(m_list, &QTreeView::clicked, this, [this](const QModelIndex& i) {
        // A plain click goes into the row; Ctrl clicks are left to listDoubleClicked, which acts
        // only with Ctrl.
        if (!(QApplication::keyboardModifiers() & Qt::ControlModifier)) m_exec.listGoInto(i.row());
    });
    connect(m_list, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) {
        listDoubleClicked(i.row(), QApplication::keyboardModifiers());
    });
    connect(m_pathBar, &QTreeView::clicked, this, [this](const QModelIndex& i) {
        // Row 0 is the parent and row 1 the listed item, as pathRow reads the nesting.
        if (!(QApplication::keyboardModifiers() & Qt::ControlModifier))
            m_core.session().pathBarActivate(pathRow(i));
    });
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // During listChanged the view's selection is being set from the session, so it
                // must not be sent back to it.
                if (m_reloading) return;
                m_core.session().contentList().selectRow(current.row());
                m_core.userActivity();
            });
    m_list->installEventFilter(this);
    // The viewport is kept so eventFilter can tell its mouse events from the list's keys.
    m_listViewport = m_list->viewport();
    m_listViewport->installEventFilter(this);
    m_pathBar->installEventFilter(this);
}

void ContentListPanel::buildMenu(QMenu* menu) {
    auto add = [this, menu](const QString& caption, int tag, const QKeySequence& key = {}) {
        QAction* a = menu->addAction(caption);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            // WidgetShortcut limits the key to the list while it has the focus.
            a->setShortcutContext(Qt::WidgetShortcut);
        }
        connect(a, &QAction::triggered, this, [this, tag] { m_core.dispatchCommand(tag); });
        // Added to the list as well, so with ActionsContextMenu the same entries form the list's
        // right-click menu.
        m_list->addAction(a);
        return a;
    };
    add("tree&Jump", 2201);
    add("treeJump &Original", 2202);
    menu->addSeparator();
    add("Copy &List", 2420);
    add("&reverseList copyFlag", 2430)->setCheckable(true);
    add("&unTyped copyFlag", 2440)->setCheckable(true);
    menu->addSeparator();
    add("hideUpLink case included", 2510)->setCheckable(true);
    QAction* mark = menu->addAction("Mark Item");
    connect(mark, &QAction::triggered, this, [this] {
        m_core.session().markNode(m_core.session().contentList().nodeAt(currentRow(m_list)));
    });
    m_list->addAction(mark);
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void ContentListPanel::listChanged() {
    // The flag spans reload and reselect, so currentChanged skips the changes they cause.
    m_reloading = true;
    m_listModel->reload();
    selectInView(m_list, m_core.session().contentList().selectedRow());
    m_reloading = false;
}

void ContentListPanel::pathBarChanged() {
    // The listed item shows as the child of its parent.
    m_pathModel->clear();
    // Each row is appended under the previous one, so two rows become a parent with the listed
    // item as its only child.
    QStandardItem* holder = m_pathModel->invisibleRootItem();
    for (const ListRow& row : m_core.session().contentList().pathBar()) {
        auto* item = new QStandardItem(m_icons.icon(row.image, row.overlay), fromCore(row.caption));
        item->setEditable(false);
        holder->appendRow(item);
        holder = item;
    }
    // Expanded in code, since the user cannot expand or collapse the rows.
    m_pathBar->expandAll();
    const QModelIndex listed = pathIndex(listedPathRow());
    // With an empty path bar listedPathRow is -1 and pathIndex gives an invalid index, so nothing
    // is selected.
    if (listed.isValid()) m_pathBar->setCurrentIndex(listed);
}

void ContentListPanel::focusPathBar() { m_pathBar->setFocus(); }

void ContentListPanel::focusList() {
    // A list with no current row gets row 0 selected first, when there is one.
    if (currentRow(m_list) < 0 && m_listModel->rowCount({}) > 0) selectInView(m_list, 0);
    m_list->setFocus();
}

int ContentListPanel::listedPathRow() const {
    // The last path bar row is the listed item: 1 with two rows, 0 with one, -1 with none.
    return static_cast<int>(m_core.session().contentList().pathBar().size()) - 1;
}

int ContentListPanel::pathRow(const QModelIndex& index) const {
    if (!index.isValid()) return -1;
    // Depth alone gives the row: a top-level item is 0 and its child 1.
    return index.parent().isValid() ? 1 : 0;
}

QModelIndex ContentListPanel::pathIndex(int row) const {
    QModelIndex index = m_pathModel->index(0, 0);
    // Any row other than 0 or 1 gives an invalid index.
    return row == 1 ? m_pathModel->index(0, 0, index) : row == 0 ? index : QModelIndex();
}

int ContentListPanel::currentRow(QTreeView* view) const {
    QModelIndex current = view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ContentListPanel::selectInView(QTreeView* view, int row) {
    // Rows out of range, -1 included, are ignored.
    if (row < 0 || row >= view->model()->rowCount()) return;
    QModelIndex index = view->model()->index(row, 0);
    view->setCurrentIndex(index);
    view->scrollTo(index);
}

bool ContentListPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_listViewport) return listMouse(event);
    if (event->type() == QEvent::ShortcutOverride) {
        // The window's F2 edits the tree item; in the list it edits the row.
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the ShortcutOverride keeps the window's F2 action from firing, so F2 arrives
        // as a KeyPress and listKey edits the row.
        if (watched == m_list && key->key() == Qt::Key_F2) event->accept();
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Keys the row editor leaves unused bubble up to the list; they are the editor's.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != watched && static_cast<QWidget*>(watched)->isAncestorOf(focus))
        return false;
    if (watched == m_list) return listKey(key->key(), key->modifiers());
    if (watched == m_pathBar) return pathBarKey(key->key(), key->modifiers());
    return false;
}

bool ContentListPanel::listKey(int key, Qt::KeyboardModifiers mods) {
    const int row = currentRow(m_list);
    const bool ctrl = mods & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Ctrl+Return and Ctrl+Enter pass on; Right goes into the row with or without Ctrl.
        if (ctrl && key != Qt::Key_Right) return false;
        m_exec.listGoInto(row);
        return true;
    case Qt::Key_Left:
        // Shift+Left jumps to the origin, plain Left to the tree.
        if (mods & Qt::ShiftModifier)
            m_core.session().listOriginJump(row);
        else
            m_core.session().listTreeJump(row);
        return true;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        // Only at the top row, or with no current row, do Up and PageUp leave for the path bar;
        // elsewhere, and always with Ctrl, the view moves as usual.
        if (ctrl || row > 0) return false;
        focusPathBar();
        return true;
    case Qt::Key_Delete:
        // Delete is swallowed with a beep instead of reaching the view.
        m_core.ui().beep();
        return true;
    case Qt::Key_F2:
        if (row >= 0) m_list->edit(m_list->currentIndex());
        return true;
    default: return false;
    }
}

bool ContentListPanel::pathBarKey(int key, Qt::KeyboardModifiers mods) {
    const int row = pathRow(m_pathBar->currentIndex());
    const int listedRow = listedPathRow();
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        // Down leaves for the list only from the listed row; from the parent row the view moves
        // down to it.
        if (row != listedRow) return false;
        focusList();
        return true;
    case Qt::Key_Left:
        // Left activates the listed row whichever row is current.
        m_core.session().pathBarActivate(listedRow);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_core.session().pathBarActivate(row);
        return true;
    case Qt::Key_X:
        if (!(mods & Qt::ControlModifier)) return false;
        // Ctrl+X marks the listed node, not the current path bar row.
        m_core.session().markNode(m_core.session().contentList().listedNode());
        return true;
    case Qt::Key_Delete:
        m_core.ui().beep();
        return true;
    default: return false;
    }
}

bool ContentListPanel::listMouse(QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        m_pressAt = mouse->position().toPoint();
        // Only a left press on a row arms a drag; a press on empty space gives row -1.
        m_pressedRow = mouse->button() == Qt::LeftButton ? m_list->indexAt(m_pressAt).row() : -1;
        return false;
    }
    if (event->type() != QEvent::MouseMove || m_pressedRow < 0) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    // The drag starts once the pointer is more than 5 pixels (Manhattan) from the press, with the
    // left button still held.
    if (!(mouse->buttons() & Qt::LeftButton) ||
        (mouse->position().toPoint() - m_pressAt).manhattanLength() <= 5)
        return false;
    const int row = m_pressedRow;
    // Cleared before the drag, so one press starts at most one drag.
    m_pressedRow = -1;
    dragRow(row);
    return true;
}

// A row is dragged as its item is; a context row that stands for a link is only copied, and
// an item dropped somewhere counts as visited.
void ContentListPanel::dragRow(int row) {
    const ContentList& list = m_core.session().contentList();
    // Without a drag helper no drag happens.
    if (row < 0 || row >= static_cast<int>(list.rows().size()) || !m_drags) return;
    const ListRow& listRow = list.rows()[static_cast<size_t>(row)];
    if (listRow.isSeparator()) {
        m_core.ui().beep();
        return;
    }
    TreeNode* node = listRow.node;
    // The third argument asks for copy-only on a context row with overlay 1; a true return counts
    // the item as visited.
    if (m_drags->startDrag(node, m_list, listRow.context && listRow.overlay == 1))
        m_core.session().historyVisit(node);
}

void ContentListPanel::listDoubleClicked(int row, Qt::KeyboardModifiers mods) {
    // Without Ctrl a double click does nothing here, since the single click already went into the
    // row.
    if (!(mods & Qt::ControlModifier)) return;
    if (mods & Qt::ShiftModifier)
        m_core.session().listOriginJump(row);
    else
        m_core.session().listTreeJump(row);
}

}  // namespace quib::ui
