// The per-store settings rows of quIbTab and the upgrade of older stores.
#include "store/batch.h"
#include "store/schema.h"
#include "store/store.h"

namespace quib {

using store::param::kReadLfx;
using store::param::kSettingName;
using store::param::kSettingValue;
using store::param::kWriteLfx;

namespace {

// Tests for restoreRow: a stored value that fails the test leaves the field's current value in
// place.
bool notZero(int value) {
    return value != 0;
}
bool notNegative(int value) {
    return value >= 0;
}
bool anyValue(int) {
    return true;
}

}  // namespace

// Outputs are reset first, so a failed read yields 0 and an empty name. Any result other than a
// row is reported, a missing lfx (SQLITE_DONE) included.
bool Store::quIbTab_read(int lfx, int& value, std::string& name) {
    value = 0;
    name.clear();
    if (!isOpen()) return false;
    store::StatementUse query(statement(store::Stmt::ReadSetting));
    query->bindInt(kReadLfx, lfx);
    int rc = query->step();
    if (rc != SQLITE_ROW) {
        m_ui.message("Error quIbTab_read = " + std::to_string(rc));
        return false;
    }
    value = query->columnInt(1);
    name = query->columnText(2);
    return true;
}

// Gives no message, and returns true on SQLITE_DONE even when no row has that lfx.
bool Store::quIbTab_write(int lfx, int value, const std::string& name) {
    if (!isOpen()) return false;
    store::StatementUse update(statement(store::Stmt::WriteSetting));
    update->bindInt(kSettingValue, value);
    update->bindText(kSettingName, name);
    update->bindInt(kWriteLfx, lfx);
    return update->step() == SQLITE_DONE;
}

void Store::restoreRow(int lfx, int& field, bool (*accept)(int)) {
    int value = 0;
    std::string name;
    if (quIbTab_read(lfx, value, name) && accept(value)) field = value;
}

// A missing version row reads as 0, so the store counts as older than any version: DB_upgrade(0)
// runs both of its steps unless the store is write-protected.
void Store::restoreSettingsRows() {
    int version = 0;
    std::string name;
    quIbTab_read(1, version, name);
    m_rows.version = version;

    // Any stored value is accepted, but only 1 makes the window maximized.
    int maximized = 0;
    restoreRow(3, maximized, anyValue);
    m_rows.maximized = maximized == 1;
    restoreRow(4, m_rows.split, notZero);
    restoreRow(5, m_rows.left, notNegative);
    restoreRow(6, m_rows.top, notNegative);
    restoreRow(7, m_rows.width, notZero);
    restoreRow(8, m_rows.height, notZero);
    restoreRow(10, m_rows.resSplit, notZero);
    int value = 0;
    // Row 9 keeps the notes in its name column, not its value, and is read only when m_notesRows
    // is set.
    if (m_notesRows && quIbTab_read(9, value, name)) {
        m_rows.hotNotes = name;
        m_rows.hotNotesModified = false;
    }

    // Stamping kStoreVersion right after the upgrade makes the upgrade run once. A write-protected
    // store keeps its old number in m_rows.version.
    if (version < store::kStoreVersion && !m_writeProtected) {
        DB_upgrade(version);
        quIbTab_write(1, store::kStoreVersion, "version");
        m_rows.version = store::kStoreVersion;
    }
    // An export folder that is gone would only send the next export astray.
    bool read = quIbTab_read(15, value, name);
    m_rows.lastExportFolder = read && folderExists(name) ? name : std::string();
}

// All writes share one batch, and their single results go unchecked. Row 1 is never written here;
// row 9 is written only when the notes changed, with selected in its value column. Row 15 holds
// the folder in its name and 0 as its value.
void Store::writeSettingsRows() {
    store::Batch batch(*this);
    const StoreSettingsRows& r = m_rows;
    quIbTab_write(2, r.selected, "selected");
    quIbTab_write(3, r.maximized ? 1 : 0, "maximized");
    quIbTab_write(4, r.split, "split");
    quIbTab_write(5, r.left, "left");
    quIbTab_write(6, r.top, "top");
    quIbTab_write(7, r.width, "width");
    quIbTab_write(8, r.height, "height");
    if (m_notesRows) {
        if (r.hotNotesModified) quIbTab_write(9, r.selected, r.hotNotes);
        quIbTab_write(11, r.notesLeft, "hn.L");
        quIbTab_write(12, r.notesTop, "hn.T");
        quIbTab_write(13, r.notesWidth, "hn.W");
        quIbTab_write(14, r.notesHeight, "hn.H");
    }
    quIbTab_write(10, r.resSplit, "ressplit");
    quIbTab_write(15, 0, r.lastExportFolder);
    batch.commit();
}

// Steps are chosen by the stored version: for example, 945 skips the first step and only adds row
// 15, while 930 runs both.
void Store::DB_upgrade(int storedVersion) {
    if (!isOpen()) return;
    store::Batch batch(*this);
    if (storedVersion < 940) {
        // Every item of type 153 is rewritten as type 7, the blank-line type in item_delete; an
        // item that cannot be read is skipped, but count still includes it.
        int count = tx_tx2ixe(153);
        for (int32_t ix : m_ixeList.values()) {
            if (!ix_Read(ix)) continue;
            m_ixRec.tx = 7;
            ix_Write();
        }
        m_ui.message(std::to_string(count) +
                     " txBlankLine old Version\r\rupdate quibDB to version " +
                     std::to_string(store::kStoreVersion));
    }
    // Adds row 15, which stores older than 950 lack; restoreSettingsRows and writeSettingsRows
    // both use it.
    if (storedVersion < 950) m_db.exec("INSERT INTO quIbTab VALUES(15,0,\"\");");
    batch.commit();
}

}  // namespace quib
