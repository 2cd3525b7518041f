/*
 * Loads the item table and the string ids into the column arrays of StoreRows and keeps them in ix
 * order, so checks find rows and strings by binary search instead of queries. readStoreRows resets
 * the rows, scans the items, collects the string ids, then sorts both; positionOf and hasString
 * depend on that sorting. repairCount counts the findings a repair acts on.
 */
#include "validation/store_rows.h"

#include <algorithm>
#include <numeric>

#include "store/validation_queries.h"

namespace quib::validation {

namespace {

// A table scan yields the rows in ix order; should it ever not, the lookups by binary search
// still need them sorted.
void sortByIx(StoreRows& rows) {
    if (std::is_sorted(rows.ix.begin(), rows.ix.end())) return;
    // A permutation of positions sorted by ix; each column is copied in that order and each child
    // list is re-packed behind the previous one. Example: ix [5, 2] with listStart [0, 3, 4] gives
    // ix [2, 5], entries 3..4 then 0..3, and listStart [0, 1, 4].
    std::vector<int> order(rows.ix.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return rows.ix[a] < rows.ix[b]; });
    // Starts with listStart {0} from the member default, so each push below marks the end of one
    // list.
    StoreRows sorted;
    sorted.stringIds = std::move(rows.stringIds);
    for (int p : order) {
        sorted.ix.push_back(rows.ix[p]);
        sorted.px.push_back(rows.px[p]);
        sorted.tx.push_back(rows.tx[p]);
        sorted.sx.push_back(rows.sx[p]);
        sorted.listDamaged.push_back(rows.listDamaged[p]);
        sorted.entries.insert(sorted.entries.end(), rows.entries.begin() + rows.listStart[p],
                              rows.entries.begin() + rows.listStart[p + 1]);
        sorted.listStart.push_back(static_cast<uint32_t>(sorted.entries.size()));
    }
    rows = std::move(sorted);
}

}  // namespace

int StoreRows::positionOf(int32_t wanted) const {
    // Example with ix [2, 5, 9]: 5 gives 1; 6 lands on 9 and gives -1.
    auto it = std::lower_bound(ix.begin(), ix.end(), wanted);
    return it != ix.end() && *it == wanted ? static_cast<int>(it - ix.begin()) : -1;
}

bool StoreRows::hasString(int32_t wanted) const {
    return std::binary_search(stringIds.begin(), stringIds.end(), wanted);
}

bool readStoreRows(store::CheckQueries& queries, StoreRows& rows, std::string& error) {
    // The fresh StoreRows also brings listStart back to its single 0.
    rows = StoreRows();
    if (queries.prepareItems() != SQLITE_OK || queries.prepareStrings() != SQLITE_OK) {
        error = queries.errorText();
        return false;
    }
    int rc = queries.scanItems([&rows](const store::ScannedRow& row) {
        rows.ix.push_back(row.ix);
        rows.px.push_back(row.px);
        rows.tx.push_back(row.tx);
        rows.sx.push_back(row.sx);
        rows.listDamaged.push_back(row.listDamaged ? 1 : 0);
        rows.entries.insert(rows.entries.end(), row.children->begin(), row.children->end());
        // Each row pushes the end of its list, so position p's list ends at listStart[p + 1].
        rows.listStart.push_back(static_cast<uint32_t>(rows.entries.size()));
    });
    // SQLITE_DONE means the scan reached its last row; the string ids are read only then, and any
    // other code from either read fails with the engine's text.
    if (rc == SQLITE_DONE) rc = queries.collectStringIds(rows.stringIds);
    if (rc != SQLITE_DONE) {
        error = queries.errorText();
        return false;
    }
    sortByIx(rows);
    std::sort(rows.stringIds.begin(), rows.stringIds.end());
    return true;
}

int RepairPlan::repairCount() const {
    int count = 0;
    for (const Finding& finding : findings)
        if (finding.kind != FindingKind::Integrity) ++count;
    return count;
}

}  // namespace quib::validation
