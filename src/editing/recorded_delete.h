#pragma once
// The observer of one delete the editor runs: each item the store takes is recorded for undo,
// the deleted item with the file flags of the operation; the node, history, marks and account
// index are the editor's owner's.
#include <optional>
#include <string>

#include "store/store_hooks.h"

namespace quib {

class ItemEditor;

class RecordedDelete : public DeleteObserver {
public:
    // `owner` may be null (nobody above the editor); `ix` is the item asked for.
    // `kept`: where the item's file was put away (recorded with the item), empty for none.
    RecordedDelete(ItemEditor& editor, DeleteObserver* owner, int ix, int flags,
                   std::string kept = {})
        : m_editor(editor), m_owner(owner), m_ix(ix), m_flags(flags), m_kept(std::move(kept)) {}
    // The delete command takes the report entries of the items it deletes along; an undo or
    // a redo replays exactly its records and takes nothing more.
    void takeReportEntries() { m_takesReportEntries = true; }

    std::optional<TakenNode> takeNode(int ix) override;
    void accountNameDeleted(const std::string& text) override;
    void reportPartnerDeleting(int ix, int otherIx) override;
    int editRecordCount() override;
    void itemDeleted(const DeletedItem& item) override;

private:
    ItemEditor& m_editor;
    DeleteObserver* m_owner;
    int m_ix;
    int m_flags;
    std::string m_kept;
    bool m_takesReportEntries = false;
};

}  // namespace quib
