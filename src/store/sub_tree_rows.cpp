// A sub-tree read down to a depth in one read snapshot, for views that list what lies below
// an item without loading it into the tree.
#include <unordered_set>

#include "store/child_list_blob.h"
#include "store/store.h"

namespace quib {

bool Store::readSubTree(int ix, int depth, std::vector<SubTreeRow>& rows) {
    rows.clear();
    if (!isOpen()) return false;
    store::Statement query;
    if (query.prepare(m_db.get(),
                      "SELECT i.tx, i.sx, i.space, s.strings FROM itemsTab i "
                      "LEFT JOIN stringsTab s ON s.sx = i.sx WHERE i.ix = ?1;") != SQLITE_OK)
        return false;
    std::unordered_set<int32_t> seen{ix};
    std::vector<int32_t> level{ix}, next, children;
    inOneReadSnapshot([&] {
        for (int d = 0; d <= depth && !level.empty(); ++d) {
            next.clear();
            for (int32_t at : level) {
                query.reset();
                query.bindInt(1, at);
                if (query.step() != SQLITE_ROW) continue;
                if (d > 0) {
                    rows.push_back({at, query.columnInt(0), query.columnInt(1), d,
                                    query.columnIsNull(3) ? std::string() : query.columnText(3)});
                }
                if (d == depth) continue;
                // A list edited in memory and not yet written is the one that counts.
                if (heldListHasChildren(at)) {
                    children = childrenOf(at).value_or(std::vector<int32_t>{});
                } else {
                    int size = 0;
                    const void* blob = query.columnBlob(2, size);
                    store::readChildListBlob(blob, size, children);
                }
                for (int32_t child : children)
                    if (child > 0 && seen.insert(child).second) next.push_back(child);
            }
            level.swap(next);
        }
    });
    return true;
}

}  // namespace quib
