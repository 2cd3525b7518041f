// The workshop menu: the children of the item "Workshop // quIb", three levels deep.
#include <cstdlib>

#include "app/txp1.h"
#include "model/type_ids.h"
#include "tree/origins.h"

namespace quib {

namespace {

// Entries come from levels 0 to 2 below the holder, at most 40 counted per parent, with captions
// cut to 50 characters plus "...".
constexpr int kMaxLevels = 3;
constexpr int kMaxEntries = 40;
constexpr size_t kMaxCaption = 50;

// Appends depth first, so each entry's children follow it directly; children are loaded before
// they are read. Child holders and blank lines are skipped and do not count against the 40.
void addLevel(TreeLoader& loader, TreeNode* parent, int level, std::vector<WorkshopEntry>& out) {
    loader.node_loadChildren(parent);
    int added = 0;
    for (int i = 0; i < parent->childCount() && added < kMaxEntries; ++i) {
        TreeNode* node = parent->child(i);
        if (node->isChildHolder() || node->type() == txBlankLine) continue;
        WorkshopEntry entry;
        entry.level = level;
        entry.node = node;
        entry.image = node->image();
        entry.separator = node->type() == txSeperator;
        std::string caption = node->text();
        if (caption.size() > kMaxCaption) caption = caption.substr(0, kMaxCaption) + "...";
        // Link items get a prefix before their caption.
        entry.caption = (node->isLink() ? "\xB0 " : "") + caption;
        out.push_back(entry);
        ++added;
        if (level + 1 < kMaxLevels && node->childCount() > 0) addLevel(loader, node, level + 1, out);
    }
}

}  // namespace

void Txp1::rebuildWorkshopMenu() {
    m_workshop.clear();
    TreeNode* holder =
        stringNonLink2nodeOrigin(m_session.store(), m_session.loader(), "Workshop // quIb");
    // Without the holder the menu is left empty, yet the view is still told to rebuild.
    if (holder) addLevel(m_session.loader(), holder, 0, m_workshop);
    m_view->workshopMenuChanged(m_workshop);
}

}  // namespace quib
