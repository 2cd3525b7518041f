/*
 * Tells report entries apart by the row of their parent: a parent whose absolute tx is a report
 * type. Each lookup goes from an ix to the users of its string and then to their parents.
 */
#include "tree/report_lookup.h"

#include <cstdlib>
#include <optional>

#include "model/type_ids.h"
#include "store/store.h"

namespace quib {

namespace {

bool isReportRow(const std::optional<ItemRow>& row) {
    return row && isReportType(std::abs(row->tx));
}

}  // namespace

std::string ix_ix2reportString(Store& store, int ix) {
    const std::optional<ItemRow> item = store.readItemRow(ix);
    if (!item || item->px < 1 || item->sx <= 0) return {};
    // One query for every user and its parent: a string may have thousands of users.
    for (const Store::UserOfString& user : store.usersWithParents(item->sx))
        if (user.px >= 1 && isReportType(std::abs(user.parentTx)))
            return store.sx_sx2string(user.parentSx);
    return {};
}

int ix_ix2reportIXofTwo(Store& store, int ix) {
    const std::optional<ItemRow> item = store.readItemRow(ix);
    if (!item || item->px < 1 || item->sx <= 0) return 0;
    if (isReportRow(store.readItemRow(item->px))) return 0;
    const std::vector<int32_t> users = store.usersOfString(item->sx);
    if (users.size() != 2) return 0;
    // The other user is whichever is not ix: users {7, 12} with ix 12 gives 7.
    const int other = users[0] == ix ? users[1] : users[0];
    return liesInReport(store, other) ? other : 0;
}

bool liesInReport(Store& store, int ix) {
    const std::optional<ItemRow> row = store.readItemRow(ix);
    if (!row || row->px < 1 || isReportType(std::abs(row->tx))) return false;
    return isReportRow(store.readItemRow(row->px));
}

}  // namespace quib
