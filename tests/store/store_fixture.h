#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "store/store.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"

namespace quib::test {

// Reads a store file behind the Store's back, so tests check what is really on disk.
class RawDb {
public:
    // `create`: make the file when it does not exist.
    explicit RawDb(const std::string& path, bool create = false);
    int queryInt(const std::string& sql);
    std::string queryText(const std::string& sql);
    // The BLOB's bytes; `isNull` tells NULL from an empty BLOB.
    std::string queryBlob(const std::string& sql, bool* isNull = nullptr);
    void exec(const std::string& sql);

private:
    store::Database m_db;
};

// Little-endian words of a BLOB.
std::vector<int32_t> blobWords(const std::string& blob);

// Interns the text, creates the item and appends it to its parent's child list, the way
// new items enter the tree. The root (px 0) is added to no list.
int addItemTo(Store& store, int px, int tx, const std::string& text);

// Runs `write` on `store` inside one store::Batch, so the rows it adds reach the disk in one
// commit rather than one or more each: on a disk that really syncs, a thousand rows take a
// fraction of a second instead of a minute. Tests write their trees through here. Fails the
// test when the transaction does not begin or commit.
void writeTree(Store& store, const std::function<void()>& write);

// A fresh store in a temp folder, opened (created) by a Store on a TestUi.
class StoreTest : public ::testing::Test {
protected:
    StoreTest() : store(ui) {}
    void SetUp() override { ASSERT_TRUE(store.DB_open(path)); }

    // Interns the text, creates the item and appends it to its parent's child list, the way
    // new items enter the tree. The root (px 0) is added to no list.
    int addItem(int px, int tx, const std::string& text);
    // Closes and reopens the store.
    void reopen();

    TempDir dir;
    std::string path = dir.file("test.quib");
    TestUi ui;
    Store store;
};

}  // namespace quib::test
