/*
 * Passes the store's delete callbacks on: node takes, account names and partner reports to the
 * owner if set, the last only after takeReportEntries; counts and deleted items to the editor.
 */
#include "editing/recorded_delete.h"

#include "editing/item_editor.h"

namespace quib {

std::optional<TakenNode> RecordedDelete::takeNode(int ix) {
    return m_owner ? m_owner->takeNode(ix) : std::nullopt;
}

void RecordedDelete::accountNameDeleted(const std::string& text) {
    if (m_owner) m_owner->accountNameDeleted(text);
}

void RecordedDelete::reportPartnerDeleting(int ix, int otherIx) {
    if (m_owner && m_takesReportEntries) m_owner->reportPartnerDeleting(ix, otherIx);
}

int RecordedDelete::editRecordCount() {
    return m_editor.editRecordCount();
}

void RecordedDelete::itemDeleted(const DeletedItem& item) {
    m_editor.itemDeleted(item, m_ix, m_flags, m_kept);
}

}  // namespace quib
