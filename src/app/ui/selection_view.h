#pragma once
// The selection view: for the item selected in the tree, the dates, names and variants of its
// sub-tree down to a depth of 1 to 9, in three lists. Made hidden at start-up with the main
// window, which frees it; a double click on an entry selects its item in the tree.
#include <QWidget>

#include "app/core_access.h"
#include "sidetools/selection_lists.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QSpinBox;

namespace quib::ui {

class SelectionView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultDepth = 3;

    // `core` must outlive the view; `parent` (the main window) frees it.
    SelectionView(CoreAccess core, QWidget* parent);

    // Shows the view with the lists of the item now selected.
    void showForSelection();
    // Reads the lists again for the selected item at the chosen depth.
    void refresh();

    QSpinBox* depthBox() const { return m_depth; }
    QListWidget* datesList() const { return m_lists[0]; }
    QListWidget* namesList() const { return m_lists[1]; }
    QListWidget* variantsList() const { return m_lists[2]; }

private:
    void fill(QListWidget* list, const std::vector<SelectionEntry>& entries);
    void selectEntry(QListWidgetItem* item);

    CoreAccess m_core;
    QSpinBox* m_depth;
    QLabel* m_item;
    QListWidget* m_lists[3];
};

}  // namespace quib::ui
