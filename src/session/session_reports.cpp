// The reports' part of edits and deletes: an item's report text, and the report entry that
// goes with the item it was filed for.
#include "session/store_session.h"
#include "tree/report_lookup.h"

namespace quib {

bool StoreSession::hasReportText(int ix) {
    return !ix_ix2reportString(m_store, ix).empty();
}

void StoreSession::reportPartnerDeleting(int ix, int otherIx) {
    if (liesInReport(m_store, otherIx) && !liesInReport(m_store, ix))
        m_notedReportEntries.push_back(otherIx);
}

void StoreSession::deleteNotedReportEntries() {
    std::vector<int> noted;
    noted.swap(m_notedReportEntries);
    for (int ix : noted) {
        // The delete may have taken the entry itself, or the string may have gained a user.
        const std::optional<ItemRow> row = m_store.readItemRow(ix);
        if (!row || m_store.usersOfString(row->sx).size() != 1) continue;
        if (!m_editor.deleteWithinStep(ix)) return;
    }
}

}  // namespace quib
