#pragma once
// The store: the only code that talks to SQLite. One store file holds the items, the
// interned strings and the store's own settings rows. A Store object owns the connection,
// its prepared statements and the shared record buffers (ixRec, spaceList, ixeList); every
// other part reads and writes items through its record operations.
//
// Texts are Windows-1252 bytes, stored and read with their full length. Failures are shown
// through the Ui with the store's fixed messages and reported as false, 0 or -1; with no
// store open every operation does nothing and reports zero.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shell.h"
#include "platform/ui.h"
#include "store/settings_rows.h"
#include "store/sqlite_handles.h"
#include "store/statements.h"
#include "store/store_file_state.h"
#include "store/store_hooks.h"
#include "store/string_index.h"
#include "util/file_helpers.h"
#include "util/integer_list.h"

namespace quib {

namespace store {
class Batch;
class CheckQueries;
}

// The current item record: filled by ix_Read, written by ix_Write, the source of ix_New.
struct IxRec {
    int32_t ix = 0;
    int32_t px = 0;
    int32_t tx = 0;  // negative for a link
    int32_t sx = 0;  // 0 for a blank line
};

// A whole item row as stored; hasChildren: its child list is not empty.
struct ItemRow {
    int32_t ix = 0;
    int32_t px = 0;
    int32_t tx = 0;
    int32_t sx = 0;
    bool hasChildren = false;
};

// One hit of sx_DB_findWord.
struct StringHit {
    std::string text;
    int sx = 0;
};

// The highest ix or sx a child list (32-bit entries) can name.
inline constexpr int64_t kMaxRowId = 2147483647;

enum class CompactResult { Cancelled, Compacted, Failed };

inline std::string statusItemsText(int count) {
    return " items = " + std::to_string(count);
}
inline std::string statusStringsText(int count) {
    return " strings = " + std::to_string(count);
}

class Store {
public:
    // --- creating, opening and closing the store (store_open.cpp)
    // `ui` must outlive the store.
    explicit Store(Ui& ui);
    // Closes a store left open without writing its settings rows: owners call DB_close.
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // The hooks stay the caller's and must outlive the store (or be unset first). nullptr:
    // none.
    void setHooks(StoreHooks* hooks);
    // How long a statement waits for another connection's lock before it fails: 3 s unless
    // set (for the open connection and the next ones). Tests shorten it.
    void setBusyTimeout(int milliseconds);
    // The notes side window's rows (its note and placement) are read and written with the
    // settings rows only by an owner that shows one.
    void setNotesRows(bool on) { m_notesRows = on; }

    // Opens an existing store (upgrading an older one) or creates a new, empty one where no
    // file is; settingsRows() then holds what was restored and the hooks hear of it. An
    // existing file that is not a store is refused with a message and left untouched. False
    // too, without a message, when another instance shows the store.
    bool DB_open(const std::string& path);
    // Opens an existing store without changing it: no upgrade, nothing written at close.
    bool DB_openReadOnly(const std::string& path);
    // Writes the settings rows (unless read-only) and closes. False when none was open.
    bool DB_close();
    bool isOpen() const { return static_cast<bool>(m_db); }
    bool isReadOnly() const { return m_readOnly; }
    // Opened for the window, but the file cannot be written (no permission, a read-only
    // mount): the tree is shown, and every change is refused, once with protectedText() and
    // then with a beep.
    bool isWriteProtected() const { return isOpen() && m_writeProtected; }
    static std::string protectedText(const std::string& path) {
        return "This store is read-only: its file or folder cannot be written.\r" + path +
               "\r\rChanges are not possible; use Save As for a copy you can edit.";
    }
    // A batch or a read snapshot is open. Closing, saving or opening is refused then, with
    // busyText(): it would end the transaction under the operation that holds it.
    bool inTransaction() const { return m_batchDepth > 0 || m_snapshotDepth > 0; }
    static std::string inUseText(const std::string& path) {
        return "The store is in use by another quIb window or quib-cli:\r" + path;
    }
    static std::string busyText() {
        return "The store is busy: a running operation holds it. Try again when it has ended.";
    }
    bool existedBeforeOpen() const { return m_existedBefore; }
    bool reloading() const { return m_reloading; }
    const std::string& currentTreeFileName() const { return m_currentTreeFileName; }
    void setCurrentTreeFileName(const std::string& path) { m_currentTreeFileName = path; }
    StoreSettingsRows& settingsRows() { return m_rows; }

    // --- what a side index over the strings needs (string_changes.cpp)
    // Null for none; it must outlive the store or be unset before it goes.
    void setStringIndex(StringIndex* index) { m_stringIndex = index; }
    StringIndex* stringIndex() const { return m_stringIndex; }
    // Temporary triggers, on this connection only (the file gains nothing), note every string
    // inserted, changed or deleted, with its text before the first change since the last
    // takeStringChanges(). False when they cannot be made.
    bool logStringChanges();
    // The log and its triggers go again (the index was switched off or deleted): nothing
    // gathers changes nobody will take.
    void stopLoggingStringChanges();
    struct StringChange {
        int32_t sx = 0;
        std::optional<std::string> before;  // the text the index holds; none: not indexed
        std::optional<std::string> after;   // the text now; none: deleted
    };
    // The noted changes with each string's text now, taken from the log, in one read
    // snapshot; `state` is then the file's state (see readStoreFileState). False when the
    // store was changed by another connection since the last call or the log cannot be read.
    bool takeStringChanges(std::vector<StringChange>& changes, StoreFileState& state);
    // The file's state, read under a read lock.
    bool fileState(StoreFileState& state);
    // Changes only when another connection committed a change to the store.
    int64_t dataVersion();

    // --- a store whose file vanished while open (store_rescue.cpp)
    // The file the store was opened from was deleted, moved or replaced since. The connection
    // still reads the file it opened, but no write can reach it: every batch is refused then,
    // once with vanishedText().
    bool fileVanished() const;
    static std::string vanishedText(const std::string& path);
    // Copies the open store, page by page from the connection, to `target` (through a
    // temporary file renamed when complete). The store itself stays as it is; the caller
    // opens the copy. False, with a message, when no copy was made.
    bool rescueTo(const std::string& target);
    // Whether `path` can be opened as a store (or names no file yet, so a new store would be
    // made): looked at read-only, before the open store is closed for it. False after the
    // same message DB_open would give.
    static bool canOpenAsStore(const std::string& path, Ui& ui);

    // --- settings rows and the upgrade of older stores (settings_rows.cpp)
    bool quIbTab_read(int lfx, int& value, std::string& name);
    bool quIbTab_write(int lfx, int value, const std::string& name);
    void DB_upgrade(int storedVersion);

    // --- commands on the store file (store_commands.cpp)
    // Closes and reopens the store so its data is safe on disk, keeping the window's state.
    // A store whose file vanished is not closed: false after vanishedText().
    bool save();
    // Copies the store to `target` and goes on with the current one. When the store's file
    // vanished, the copy is made from the open connection (rescueTo) and nothing is closed.
    bool saveAs(const std::string& target, Shell& shell);
    // Asks, saves, closes and compacts. Unless Cancelled the store is closed afterwards and
    // the main window should close.
    CompactResult compact();

    // --- item records (item_records.cpp)
    IxRec& ixRec() { return m_ixRec; }
    int ix_recycle() const { return m_ixRecycle; }
    void setIxRecycle(int ix) { m_ixRecycle = ix; }
    // A new row from ixRec's px, tx, sx; its ix, or -1.
    int ix_New();
    bool ix_Read(int ix);
    bool ix_Write();
    void ix_countGet();
    void sx_countGet();
    int pix_Count() const { return m_pixCount; }
    int psx_Count() const { return m_psxCount; }
    int tx_tx2ixe(int tx);
    const TIntegerList& ixeList() const { return m_ixeList; }

    // --- quiet reads of whole item rows (item_rows.cpp)
    // The row of ix, or none when there is no such row; shows no message.
    std::optional<ItemRow> readItemRow(int ix);
    // Every ix whose row uses sx, ascending; leaves ixeList alone, so a caller walking it may
    // ask.
    std::vector<int32_t> usersOfString(int sx);
    // The same with each user's parent row in one query: `parentTx` and `parentSx` are 0 when
    // the user has no parent row.
    struct UserOfString {
        int32_t ix = 0;
        int32_t px = 0;
        int32_t parentTx = 0;
        int32_t parentSx = 0;
    };
    std::vector<UserOfString> usersWithParents(int sx);
    // The child ix of ix in list order (empty for none), or none when there is no such row.
    std::optional<std::vector<int32_t>> childrenOf(int ix);
    // One item of a level, read with its string.
    struct LevelItem {
        int32_t ix = 0;
        int32_t tx = 0;
        int32_t sx = 0;
        bool found = false;      // the row exists
        bool hasChildren = false;
        bool textFound = false;  // sx names a stored string
        std::string text;
    };
    // The rows of `ixs` (the children of px), in their order, each joined with its string, in
    // one read snapshot: a statement per item and string would take and drop the engine's
    // lock for every single row. Shows no message; false when the query cannot be prepared.
    bool readLevel(int px, const std::vector<int32_t>& ixs, std::vector<LevelItem>& items);

    // --- a sub-tree read at once (sub_tree_rows.cpp)
    struct SubTreeRow {
        int32_t ix = 0;
        int32_t tx = 0;
        int32_t sx = 0;
        int depth = 0;  // 1 for a child of the start
        std::string text;
    };
    // The items below `ix` down to `depth` levels, level by level in child-list order, each
    // with its string. Entries that are not positive ixs and ixs met before are skipped, so a
    // damaged store cannot make it loop. Shows no message; false when the query cannot be
    // prepared.
    bool readSubTree(int ix, int depth, std::vector<SubTreeRow>& rows);

    // --- deleting (item_delete.cpp). A sub-tree goes as a whole or not at all.
    bool ix_delete(int ix, bool updateParent, DeleteObserver& observer);
    // The same with nobody to tell.
    bool ix_delete(int ix, bool updateParent);
    int lastDeletedSibling() const { return m_lastDeletedSibling; }

    // --- strings (string_records.cpp)
    // Exact lookup of the text up to its first NUL; 0 when not stored.
    int sx_string2sx(const std::string& text);
    int sx_putString(const std::string& text);
    std::string sx_sx2string(int sx);
    int sx_replaceString(int sx, const std::string& text, bool keepOld);
    bool sx_delete(int sx);
    bool sx_isShared(int sx);
    int sx_sx2ixe(int sx);
    // Raised by the first missing string; never lowered while the program runs.
    bool storeDamaged() const { return m_storeDamaged; }

    // --- child lists (child_lists.cpp)
    TIntegerList& spaceList() { return m_spaceList; }
    bool ix_Space_Read(int ix);
    bool ixSpace_Read2List(int ix, TIntegerList& list);
    bool ix_Space_Write(int ix);
    // Edits of one entry at a time:
    enum class ChildPlace { Front, Before, After };
    enum class ChildEdit { Done, NoRow, Empty, NotListed, Failed };
    // Puts ix into the child list of px: first, or just before or after `anchor`. NoRow (after
    // "ERROR in ixSpace_Read"), NotListed (anchor missing, after the list's message; nothing
    // changed) or Failed (the write) otherwise.
    ChildEdit childListInsert(int px, int ix, ChildPlace place, int anchor);
    // Takes ix out of the child list of px. NoRow after "ERROR in ixSpace_Read"; Empty,
    // NotListed and Failed without a message.
    ChildEdit childListRemove(int px, int ix);
    bool childListHas(int px, int ix);
    // Inside a batch: the lists edited through the three calls above stay in memory until the
    // outermost batch ends, and each is written once when it commits. A group of thousands of
    // edits under one parent then costs one list write instead of one per edit, each of which
    // would decode and rewrite the whole list. Every other read of a held list writes it first.
    void holdChildLists();

    // --- bulk rows for whole-store text exchange (bulk_rows.cpp). They skip the counters
    // and the hooks: run them inside a store::Batch, then call ix_countGet and sx_countGet.
    // A page cache of 64 MB while a bulk import runs (on), back to the engine's default (off).
    void setBulkCache(bool on);
    // Runs `work`, whose reads then all see one state of the store (inside a batch: the
    // batch's). For long read-only walks.
    void inOneReadSnapshot(const std::function<void()>& work);
    // The sx of `text`, interned now when new; 0 when the insert fails, after the message
    // "ERROR by step = " + code + " String = " + text.
    int internStringBulk(const std::string& text);
    // A new item row (no child list) with the next ix the engine hands out; that ix, or -1.
    int insertItemBulk(int px, int tx, int sx);
    // Writes `children` as the child list of ix, sized to fit (capacity = count + 2 words);
    // NULL when empty.
    bool writeChildListBulk(int ix, const std::vector<int32_t>& children);
    // Hands every item row and its child list to `visit` in ix order; the list is reused
    // between calls. `visit` returns false to stop. False when stopped or when the scan
    // failed before its end.
    using ItemRowVisitor = std::function<bool(const IxRec& row, const std::vector<int32_t>&)>;
    bool scanItemRows(const ItemRowVisitor& visit);
    // The same walk with each item's string joined in (one query, no statement per string):
    // `text` is null when the item names no stored string.
    using ItemTextVisitor = std::function<bool(const IxRec& row, const std::vector<int32_t>&,
                                               const std::string_view* text)>;
    bool scanItemRowsWithText(const ItemTextVisitor& visit);
    // The stored text of sx into `out`, reusing its capacity; false, without a message, when
    // there is no such string.
    bool readStringInto(int sx, std::string& out);

    // --- string search (find_word.cpp)
    // `most`: stop after this many strings (0: all).
    void sx_DB_findWord(const std::string& word, std::vector<StringHit>& hits, bool noAsk,
                        size_t most = 0);
    void setFindAskStep(int step) { m_findAskStep = step; }
    // At most one "Break search?" per interval of searching (zero: at every step).
    void setFindAskInterval(std::chrono::milliseconds interval) { m_findAskInterval = interval; }
    // Every item whose string contains `word` (a LIKE pattern part, escaped by the caller),
    // handed to `visit` as the engine finds it: strings in store order, each string's items
    // in ix order. The views are valid during the call only; `visit` returns false to stop.
    // False when the query failed.
    struct WordItem {
        int sx = 0;
        std::string_view text;
        int ix = 0;
        int px = 0;
        int tx = 0;
        bool parentFound = false;
        int parentTx = 0;
        std::string_view parentText;
    };
    using WordItemVisitor = std::function<bool(const WordItem&)>;
    bool findWordItems(const std::string& word, const WordItemVisitor& visit);

private:
    friend class store::Batch;
    friend class store::CheckQueries;  // whole-table reads of the store checks
    enum class OpenMode { CreateOrOpen, ExistingOnly, ReadOnly };

    // store_open.cpp
    bool openStore(const std::string& path, OpenMode mode);
    bool takeHold(const std::string& path);
    bool openConnection(const std::string& path, OpenMode mode, bool existed);
    void finishOpen(const std::string& path, bool existed);
    void closeConnection();
    void setCounts(int items, int strings);
    // store_rescue.cpp
    void rememberFileIdentity(const std::string& path);
    // True, after the message (once), when the file vanished and writes must not begin.
    bool refuseVanished();
    // settings_rows.cpp
    void restoreSettingsRows();
    void writeSettingsRows();
    void restoreRow(int lfx, int& field, bool (*accept)(int));
    // store_commands.cpp
    bool vacuum(const std::string& path);
    // item_records.cpp
    int maxRowId(store::Stmt which);
    int newRowId(const char* table, const char* key);
    int collectIx(store::Stmt which, int number, int value);
    int countRows(const char* sql, const char* errorPrefix);
    // string_records.cpp
    int findString(const std::string& bytes);
    // child_lists.cpp
    bool readChildren(int ix, TIntegerList& list, bool& found);
    struct HeldList;
    struct HeldLists;
    HeldList* heldList(int px, bool& found);
    bool writeHeldList(int px, const HeldList& list);
    // Writes a held list when it was edited (write) and forgets it.
    bool releaseHeldList(int px, bool write);
    bool flushHeldLists();
    // Whether the held list of ix has entries; none when it is not held or not edited.
    std::optional<bool> heldListHasChildren(int ix) const;
    void dropHeldLists();
    // item_delete.cpp
    struct DeleteFrame;
    bool deleteWithin(int ix, bool updateParent);
    bool deleteItem(int ix, bool updateParent, bool& changed);
    bool enterDelete(int ix, std::vector<DeleteFrame>& stack, bool& changed);
    bool finishDelete(const DeleteFrame& frame, bool updateParent, bool& changed);
    bool removeFromParent(int ix, int px);
    void noteReportPartner(int ix, int sx);
    int nonLinkUsers(int sx);
    // batch.cpp: transactions, driven by store::Batch.
    // A write statement inside a batch whose transaction could not begin is refused (an
    // unprepared statement whose step fails): it would otherwise write in autocommit, outside
    // the all-or-nothing the batch promised.
    store::Statement& statement(store::Stmt which) {
        if (m_batchDepth > 0 && !m_batchBegun && isWrite(which)) return m_refused;
        return m_statements[which];
    }
    static bool isWrite(store::Stmt which);
    bool batchBegin();
    bool batchEnd(bool commit);
    void afterRollback();

    Ui& m_ui;
    StoreHooks m_noHooks;
    StoreHooks* m_hooks = &m_noHooks;
    DeleteObserver m_noDeletes;
    DeleteObserver* m_deletes = &m_noDeletes;  // the observer of the running ix_delete
    int m_busyTimeoutMs = 3000;
    bool m_notesRows = false;

    store::Database m_db;  // declared before the statements: closed after them
    store::StatementSet m_statements;
    store::Statement m_refused;
    FileHold m_hold;  // tells other instances that this store is open
    bool m_fileKnown = false;  // the file's identity when it was opened
    uint64_t m_fileDev = 0;
    uint64_t m_fileIno = 0;
    bool m_vanishReported = false;
    bool m_writeProtected = false;
    bool m_protectionReported = false;
    bool m_readOnly = false;
    bool m_existedBefore = false;
    bool m_reloading = false;
    std::string m_currentTreeFileName;
    StoreSettingsRows m_rows;

    IxRec m_ixRec;
    int m_ixRecycle = 0;
    TIntegerList m_spaceList;
    std::shared_ptr<HeldLists> m_held;  // shared_ptr: complete only in child_lists.cpp
    bool m_holdLists = false;
    TIntegerList m_ixeList;
    int m_pixCount = 0;
    int m_psxCount = 0;
    bool m_storeDamaged = false;
    int m_lastDeletedSibling = 0;
    int m_findAskStep = 5000;
    std::chrono::milliseconds m_findAskInterval{1000};
    StringIndex* m_stringIndex = nullptr;
    bool m_logsStringChanges = false;
    int64_t m_seenDataVersion = -1;

    int m_batchDepth = 0;
    int m_snapshotDepth = 0;
    bool m_batchBegun = false;
    bool m_batchFailed = false;
};

}  // namespace quib
