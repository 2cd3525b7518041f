/*
 * Batch wraps Store::batchBegin and batchEnd. The store keeps a depth count, so only the outermost
 * begin starts a transaction and only the last end commits or rolls back. Any end without a commit
 * marks the whole transaction failed. Held child lists are written just before the commit, and a
 * rollback recounts the counters and notifies the hooks.
 */
#include "store/batch.h"

#include "store/store.h"

namespace quib::store {

Batch::Batch(Store& store) : m_store(store) {
    // A nested batch gets the outermost's begun state.
    m_ok = m_store.batchBegin();
}

Batch::~Batch() {
    // Ending without commit() counts as a failure and leads to a rollback.
    if (!m_done) m_store.batchEnd(false);
}

bool Batch::commit() {
    // A second commit() returns false and leaves the depth count untouched.
    if (m_done) return false;
    m_done = true;
    return m_store.batchEnd(true);
}

}  // namespace quib::store

namespace quib {

bool Store::batchBegin() {
    // The depth rises even when the begin fails, so every batchBegin needs a matching batchEnd;
    // the Batch destructor provides it.
    if (m_batchDepth++ > 0) return m_batchBegun;
    m_batchFailed = false;
    m_batchBegun = false;
    if (!isOpen()) return false;
    if (refuseVanished()) {
        m_batchFailed = true;
        return false;
    }
    if (m_writeProtected) {
        // Only the first refusal shows the message; later ones beep.
        if (m_protectionReported) m_ui.beep();
        else m_ui.message(protectedText(m_currentTreeFileName));
        m_protectionReported = true;
        m_batchFailed = true;
        return false;
    }
    // IMMEDIATE takes the write lock at once, so a competing writer makes the begin fail before
    // anything is changed.
    int rc = m_db.exec("BEGIN IMMEDIATE;");
    if (rc == SQLITE_OK) {
        m_batchBegun = true;
        return true;
    }
    m_batchFailed = true;
    m_ui.message("ERROR by begin = " + std::to_string(rc) +
                 "\rThe store cannot be written now (another program may be writing it); "
                 "nothing was changed.");
    return false;
}

bool Store::isWrite(store::Stmt which) {
    using store::Stmt;
    switch (which) {
        case Stmt::InsertItem:
        case Stmt::InsertItemAt:
        case Stmt::InsertString:
        case Stmt::WriteSpace:
        case Stmt::ReplaceString:
        case Stmt::WriteItem:
        case Stmt::DeleteString:
        case Stmt::DeleteItem:
        case Stmt::WriteSetting:
            return true;
        default:
            return false;
    }
}

bool Store::batchEnd(bool commit) {
    if (m_batchDepth <= 0) return false;
    // An uncommitted end at any depth poisons the whole transaction.
    if (!commit) m_batchFailed = true;
    if (--m_batchDepth > 0) return true;
    // Held child lists are written before the commit, and are forgotten with a rollback.
    if (!m_batchFailed && m_batchBegun && !flushHeldLists()) m_batchFailed = true;
    dropHeldLists();
    if (!m_batchBegun) {
        // Nothing was written, but the callers may have changed the tree in memory.
        if (m_batchFailed && isOpen()) afterRollback();
        return false;
    }
    m_batchBegun = false;
    if (!m_batchFailed) {
        int rc = m_db.exec("COMMIT;");
        if (rc == SQLITE_OK) {
            if (m_stringIndex) m_stringIndex->committed();
            return true;
        }
        m_ui.message("ERROR by commit = " + std::to_string(rc));
    }
    // Reached when the transaction was marked failed or when COMMIT itself failed.
    m_db.exec("ROLLBACK;");
    afterRollback();
    return false;
}

void Store::afterRollback() {
    ix_countGet();
    sx_countGet();
    m_hooks->storeRolledBack();
}

}  // namespace quib
