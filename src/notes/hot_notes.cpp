/*
 * Keeps a store's notes rows and a NotesWindow in step. attach() reads row 9 and rows 11-14,
 * storeOpened() refreshes the window, and collectRows() and rowsWritten() bracket each write of
 * the store's rows. m_written carries from the first to the second whether the modified text went
 * out, so that the window's flag is cleared only then.
 */
#include "notes/hot_notes.h"

#include "store/store.h"

namespace quib {

namespace {

// A row that cannot be read counts as 0, and its text is ignored.
int readValue(Store& store, int row) {
    int value = 0;
    std::string name;
    return store.quIbTab_read(row, value, name) ? value : 0;
}

}  // namespace

StoreSettingsRows HotNotes::attach(NotesWindow& window) {
    m_window = &window;
    // This is set before the isOpen() check, so a closed store still takes over the notes rows; it
    // just returns rows as default-constructed.
    m_store.setNotesRows(true);
    StoreSettingsRows rows;
    if (!m_store.isOpen()) return rows;
    int value = 0;
    std::string text;
    if (m_store.quIbTab_read(9, value, text)) rows.hotNotes = text;
    rows.notesLeft = readValue(m_store, 11);
    rows.notesTop = readValue(m_store, 12);
    rows.notesWidth = readValue(m_store, 13);
    rows.notesHeight = readValue(m_store, 14);
    return rows;
}

void HotNotes::detach() {
    m_window = nullptr;
    m_store.setNotesRows(false);
}

void HotNotes::storeOpened(bool reloading) {
    if (!m_window) return;
    m_window->showStore(m_store.currentTreeFileName());
    // A save reopens the same file: the window holds what was just written.
    if (reloading) return;
    // Read here, not from the rows: a new file's rows may still hold the last store's.
    int value = 0;
    std::string text;
    // If row 9 cannot be read, the window is emptied.
    m_window->replaceNotes(m_store.quIbTab_read(9, value, text) ? text : std::string());
}

void HotNotes::collectRows(StoreSettingsRows& rows) {
    // This is reset first, so that without a window rowsWritten() finds nothing to clear.
    m_written = false;
    if (!m_window) return;
    rows.hotNotesModified = m_window->notesModified();
    // Unmodified text is not copied, and rows.hotNotes keeps what the caller put there.
    if (rows.hotNotesModified) rows.hotNotes = m_window->notesText();
    m_written = rows.hotNotesModified;
    const notes::Placement bounds = m_window->notesBounds();
    rows.notesLeft = bounds.left;
    rows.notesTop = bounds.top;
    rows.notesWidth = bounds.width;
    rows.notesHeight = bounds.height;
}

void HotNotes::rowsWritten() {
    // A read-only or vanished store wrote nothing: the change stays pending.
    if (m_window && m_written && !m_store.isWriteProtected() && !m_store.fileVanished())
        m_window->setNotesModified(false);
    // The store's pending flag is cleared whether or not the write succeeded.
    m_store.settingsRows().hotNotesModified = false;
    m_written = false;
}

std::optional<std::string> HotNotes::exportText() const {
    if (!m_window) return std::nullopt;
    return m_window->notesText();
}

void HotNotes::imported(const std::string& text) {
    if (m_window) m_window->replaceNotes(text);
}

bool HotNotes::unsavedBeyond(bool storeUnsaved) const {
    // This is true only when the store has no unsaved change of its own.
    return m_window && !storeUnsaved && m_window->notesModified();
}

}  // namespace quib
