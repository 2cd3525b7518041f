/*
 * Reads and replaces the notes text held in store row 9. The write runs inside a batch, so the
 * change takes effect only when the batch commits.
 */
#include "notes/stored_notes.h"

#include "notes/notes_rules.h"
#include "platform/ui.h"
#include "store/batch.h"
#include "store/store.h"

namespace quib {

std::optional<std::string> storedNotes(Store& store) {
    int value = 0;
    std::string text;
    // The row's value is read only because the call needs it; only the text is returned.
    if (!store.quIbTab_read(9, value, text)) return std::nullopt;
    return text;
}

std::string notesTooLongText(size_t bytes) {
    return "hotNotes: the text has " + std::to_string(bytes) + " characters, " +
           std::to_string(notes::kMaxBytes) + " at most; nothing was changed";
}

bool replaceStoredNotes(Store& store, Ui& ui, const std::string& text) {
    if (text.size() > static_cast<size_t>(notes::kMaxBytes)) {
        ui.message(notesTooLongText(text.size()));
        return false;
    }
    int value = 0;
    std::string old;
    // This read supplies the value that the write puts back unchanged.
    if (!store.quIbTab_read(9, value, old)) return false;
    store::Batch batch(store);
    // A refused write returns before commit, so the batch is never committed.
    if (!store.quIbTab_write(9, value, text)) {
        ui.message("hotNotes: the store refused the new text");
        return false;
    }
    return batch.commit();
}

}  // namespace quib
