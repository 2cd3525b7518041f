/*
 * A separate top-level window listing, for the tree's selected item, the three lists
 * selectionListsOf reads from the store at the spin box's depth. refresh runs on showForSelection,
 * on each depth change, on the button and on F5. Each list item keeps its entry's ix under
 * Qt::UserRole. A double click reads that ix back and has the tree loader show that item.
 */
#include "app/ui/selection_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/busy_state.h"
#include "app/ui/qt_ui.h"
#include "session/store_session.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"

namespace quib::ui {

SelectionView::SelectionView(CoreAccess core, QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_core(core),
      m_depth(new QSpinBox(this)),
      m_item(new QLabel(this)) {
    setObjectName("selectionView");
    setWindowTitle("Selection View");
    m_depth->setRange(kSelectionMinDepth, kSelectionMaxDepth);
    m_depth->setValue(kDefaultDepth);
    m_depth->setPrefix("depth ");
    auto* again = new QPushButton("&Refresh  ( F5 )", this);
    auto* top = new QHBoxLayout;
    top->addWidget(m_depth);
    top->addWidget(again);
    top->addWidget(m_item, 1);
    auto* grid = new QGridLayout;
    const char* titles[] = {"Dates", "Names", "Variants"};
    // The list index fixes the column: 0 dates, 1 names, 2 variants, the order refresh fills them
    // in.
    for (int i = 0; i < 3; ++i) {
        m_lists[i] = new QListWidget(this);
        grid->addWidget(new QLabel(titles[i], this), 0, i);
        grid->addWidget(m_lists[i], 1, i);
        connect(m_lists[i], &QListWidget::itemDoubleClicked, this,
                [this](QListWidgetItem* item) { selectEntry(item); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid, 1);
    // Each step of the spin box reads the lists again at once.
    connect(m_depth, &QSpinBox::valueChanged, this, [this] { refresh(); });
    connect(again, &QPushButton::clicked, this, [this] { refresh(); });
    // Heard in this window only: the main window has its own Esc.
    new QShortcut(
        QKeySequence("F5"), this, [this] { refresh(); }, Qt::WidgetWithChildrenShortcut);
    // Esc hides rather than frees the window, so showForSelection can show it again.
    new QShortcut(
        QKeySequence("Esc"), this, [this] { hide(); }, Qt::WidgetWithChildrenShortcut);
    resize(720, 420);
}

void SelectionView::showForSelection() {
    refresh();
    show();
    raise();
    activateWindow();
}

void SelectionView::refresh() {
    const TreeNode* node = m_core.session().tree().selected();
    // With no selection, a non-positive data value or a closed store, all three lists are cleared
    // and only the label speaks.
    if (!node || node->data() <= 0 || !m_core.session().store().isOpen()) {
        m_item->setText("no item selected");
        for (QListWidget* list : m_lists) list->clear();
        return;
    }
    m_item->setText(fromCore(node->text()));
    const SelectionLists lists =
        selectionListsOf(m_core.session().store(), node->data(), m_depth->value());
    fill(m_lists[0], lists.dates);
    fill(m_lists[1], lists.names);
    fill(m_lists[2], lists.variants);
}

void SelectionView::fill(QListWidget* list, const std::vector<SelectionEntry>& entries) {
    // Old entries are dropped before the new ones are added.
    list->clear();
    for (const SelectionEntry& entry : entries) {
        auto* item = new QListWidgetItem(fromCore(entry.caption), list);
        item->setData(Qt::UserRole, entry.ix);
    }
}

void SelectionView::selectEntry(QListWidgetItem* item) {
    const int ix = item->data(Qt::UserRole).toInt();
    // Entries with no positive ix, and double clicks while the core is busy, do nothing.
    if (ix <= 0 || m_core.busy().active()) return;
    // An item deleted since the lists were read is reported by ix_show itself.
    m_core.session().loader().ix_show(ix);
}

}  // namespace quib::ui
