#pragma once
// The commands of the two search result lists (mark, Item Copy, List Copy) and "Search Item"
// in the content list's menu. The widgets and the core must outlive what this binds.
class QListView;
class QTreeView;

namespace quib {
class Txp1;
}

namespace quib::ui {

struct ResultListParts {
    QListView* parents = nullptr;  // the left list: the hits' parents
    QListView* hits = nullptr;     // the right list
    QTreeView* contentList = nullptr;
};

void bindResultListActions(Txp1& core, const ResultListParts& parts);

}  // namespace quib::ui
