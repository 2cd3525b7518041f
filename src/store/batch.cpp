#include "store/batch.h"

#include "store/store.h"

namespace quib::store {

Batch::Batch(Store& store) : m_store(store) {
    m_store.batchBegin();
}

Batch::~Batch() {
    if (!m_done) m_store.batchEnd(false);
}

bool Batch::commit() {
    if (m_done) return false;
    m_done = true;
    return m_store.batchEnd(true);
}

}  // namespace quib::store

namespace quib {

void Store::batchBegin() {
    if (m_batchDepth++ > 0) return;
    m_batchFailed = false;
    m_batchBegun = isOpen() && m_db.exec("BEGIN IMMEDIATE;") == SQLITE_OK;
}

bool Store::batchEnd(bool commit) {
    if (m_batchDepth <= 0) return false;
    if (!commit) m_batchFailed = true;
    if (--m_batchDepth > 0) return true;
    if (!m_batchBegun) return !m_batchFailed && isOpen();
    m_batchBegun = false;
    if (!m_batchFailed) {
        int rc = m_db.exec("COMMIT;");
        if (rc == SQLITE_OK) return true;
        m_ui.message("ERROR by commit = " + std::to_string(rc));
    }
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
