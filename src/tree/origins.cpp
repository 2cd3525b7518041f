/*
 * Counts and finds the non-link users (positive tx) of a string, as sx_sx2ixe fills the store's
 * ixe list. The count decides whether a jump is ambiguous; stringNonLink2nodeOrigin loads the
 * branches of candidates and prefers an origin outside reports.
 */
#include "tree/origins.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "model/type_ids.h"
#include "store/store.h"
#include "tree/report_lookup.h"
#include "tree/tree_loader.h"

namespace quib {

namespace {

std::vector<int32_t> usersOf(Store& store, int sx) {
    store.sx_sx2ixe(sx);
    return store.ixeList().values();
}

}  // namespace

int ix_ixsx2originCount(Store& store, int key, bool& hasLinks) {
    hasLinks = false;
    if (key == 0) return 0;
    // A negative key is a negated sx used as is; a positive key is an ix whose row gives the sx.
    int sx = -key;
    if (key > 0) {
        std::optional<ItemRow> row = store.readItemRow(key);
        if (!row) return 0;
        sx = row->sx;
    }
    if (sx <= 0) return 0;
    int origins = 0;
    for (int32_t ix : usersOf(store, sx)) {
        std::optional<ItemRow> row = store.readItemRow(ix);
        if (!row) continue;
        if (row->tx > 0) ++origins;
        if (row->tx < 0) hasLinks = true;
    }
    return origins;
}

bool hasSeveralOrigins(Store& store, int ix) {
    bool hasLinks = false;
    const int origins = ix_ixsx2originCount(store, ix, hasLinks);
    // Two origins are taken as an item and its report entry when report text exists, and then
    // count as one.
    return origins > 2 || (origins == 2 && ix_ix2reportString(store, ix).empty());
}

TreeNode* stringNonLink2nodeOrigin(Store& store, TreeLoader& loader, const std::string& text) {
    int sx = store.sx_string2sx(text);
    if (sx <= 0) return nullptr;
    std::vector<int32_t> users = usersOf(store, sx);
    // In ix order, the first loaded origin whose parent is no report ends the loop; if every one
    // lies under a report, the last loaded one is returned.
    std::sort(users.begin(), users.end());
    TreeNode* taken = nullptr;
    for (int32_t ix : users) {
        std::optional<ItemRow> row = store.readItemRow(ix);
        if (!row || row->tx <= 0) continue;
        if (!loader.nodeOf(ix)) loader.node_buildUpTree(ix, false);
        TreeNode* node = loader.nodeOf(ix);
        if (!node) continue;
        taken = node;
        TreeNode* parent = node->parent();
        if (!parent || !isReportType(parent->type())) break;
    }
    return taken;
}

}  // namespace quib
