/*
 * Implements the helpers of store_fixture.h. RawDb opens the store file on its own SQLite
 * connection, and addItemTo builds tree items the way the program adds them. The query helpers
 * step one row and report a missing row as a test failure. They still return the first column, so
 * the test goes on.
 */
#include "store_fixture.h"

#include "store/batch.h"

namespace quib::test {

RawDb::RawDb(const std::string& path, bool create) {
    // Without create, opening a missing file fails instead of making an empty database.
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    EXPECT_EQ(m_db.open(path, flags), SQLITE_OK) << path;
}

int RawDb::queryInt(const std::string& sql) {
    store::Statement query;
    EXPECT_EQ(query.prepare(m_db.get(), sql.c_str()), SQLITE_OK) << sql;
    EXPECT_EQ(query.step(), SQLITE_ROW) << sql;
    return query.columnInt(0);
}

std::string RawDb::queryText(const std::string& sql) {
    store::Statement query;
    EXPECT_EQ(query.prepare(m_db.get(), sql.c_str()), SQLITE_OK) << sql;
    EXPECT_EQ(query.step(), SQLITE_ROW) << sql;
    return query.columnText(0);
}

std::string RawDb::queryBlob(const std::string& sql, bool* isNull) {
    store::Statement query;
    EXPECT_EQ(query.prepare(m_db.get(), sql.c_str()), SQLITE_OK) << sql;
    EXPECT_EQ(query.step(), SQLITE_ROW) << sql;
    if (isNull) *isNull = query.columnIsNull(0);
    int size = 0;
    const void* bytes = query.columnBlob(0, size);
    // A NULL or empty BLOB gives an empty string; isNull is the only way to tell them apart.
    return bytes ? std::string(static_cast<const char*>(bytes), size) : std::string();
}

void RawDb::exec(const std::string& sql) {
    EXPECT_EQ(m_db.exec(sql.c_str()), SQLITE_OK) << sql;
}

std::vector<int32_t> blobWords(const std::string& blob) {
    std::vector<int32_t> words;
    // Reads four bytes at a time, low byte first, so the bytes 01 00 00 00 give 1. A tail of fewer
    // than four bytes is dropped.
    for (size_t i = 0; i + 4 <= blob.size(); i += 4) {
        uint32_t w = 0;
        for (int b = 0; b < 4; ++b) w |= uint32_t(static_cast<unsigned char>(blob[i + b])) << 8 * b;
        words.push_back(static_cast<int32_t>(w));
    }
    return words;
}

int StoreTest::addItem(int px, int tx, const std::string& text) {
    return addItemTo(store, px, tx, text);
}

int addItemTo(Store& store, int px, int tx, const std::string& text) {
    IxRec& rec = store.ixRec();
    rec.px = px;
    rec.tx = tx;
    // An empty text gets sx 0 and interns nothing.
    rec.sx = text.empty() ? 0 : store.sx_putString(text);
    int ix = store.ix_New();
    EXPECT_GT(ix, 0);
    // The new ix is appended to the parent's stored child list by reading the list, adding to it
    // and writing it back; items with px 0 get no list entry.
    if (px > 0) {
        store.ix_Space_Read(px);
        store.spaceList().add(ix);
        EXPECT_TRUE(store.ix_Space_Write(px));
    }
    return ix;
}

void writeTree(Store& store, const std::function<void()>& write) {
    store::Batch batch(store);
    ASSERT_TRUE(batch.ok()) << "the transaction for the tree did not begin";
    write();
    // An ASSERT in a void function returns only from writeTree, so the calling test goes on,
    // marked as failed.
    ASSERT_TRUE(batch.commit()) << "the tree was not committed";
}

void StoreTest::reopen() {
    ASSERT_TRUE(store.DB_close());
    ASSERT_TRUE(store.DB_open(path));
}

}  // namespace quib::test
