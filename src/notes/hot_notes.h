#pragma once
// The notes of the open store: settings row 9 holds the text, rows 11-14 the window's bounds.
// HotNotes keeps them in step with the notes window once it exists: the window's text follows
// each store opened, goes back into row 9 whenever the store writes its rows while the text
// is modified (closing, and saving, which closes and reopens: so Ctrl+A and autosave keep
// the notes as safe as the items), and serves the text export. Before the window exists the
// rows stay as the store has them.
#include <optional>
#include <string>

#include "notes/notes_rules.h"
#include "store/settings_rows.h"

namespace quib {

class Store;

// What HotNotes needs of the window. Texts are Windows-1252.
class NotesWindow {
public:
    virtual ~NotesWindow() = default;
    virtual std::string notesText() const = 0;
    virtual bool notesModified() const = 0;
    virtual void setNotesModified(bool modified) = 0;
    // Replaces the whole text, marked as not modified; never cut to the limit.
    virtual void replaceNotes(const std::string& text) = 0;
    // The file of the store whose notes the window holds now (its name is in the caption).
    virtual void showStore(const std::string& storePath) = 0;
    // Left, top, width and height as rows 11-14 keep them.
    virtual notes::Placement notesBounds() const = 0;
};

class HotNotes {
public:
    // The store must outlive this object.
    explicit HotNotes(Store& store) : m_store(store) {}
    HotNotes(const HotNotes&) = delete;
    HotNotes& operator=(const HotNotes&) = delete;

    // The window was created: from now on the store reads and writes the notes rows. Returns
    // the rows as they are: row 9's text and rows 11-14 (0 where a row could not be read).
    // The window must stay until detach().
    StoreSettingsRows attach(NotesWindow& window);
    void detach();
    bool hasWindow() const { return m_window != nullptr; }

    // The store's hooks, passed on by the session.
    void storeOpened(bool reloading);
    void collectRows(StoreSettingsRows& rows);
    void rowsWritten();

    // The text the export writes: the window's while it exists; none: row 9.
    std::optional<std::string> exportText() const;
    // An import wrote `text` to row 9 of the new store.
    void imported(const std::string& text);
    // The periodic status update: true when the notes hold a change the store does not know
    // of (the recorder is then told, so the save button and autosave take it).
    bool unsavedBeyond(bool storeUnsaved) const;

private:
    Store& m_store;
    NotesWindow* m_window = nullptr;
    bool m_written = false;  // the last collected text was modified: written with the rows
};

}  // namespace quib
