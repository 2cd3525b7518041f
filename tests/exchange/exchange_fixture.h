#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/db2txt.h"
#include "exchange/txt2db.h"
#include "model/type_table.h"
#include "store/store.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"

namespace quib::test {

// The store as one comparable text: one line per item in tree order, "depth tx text", with
// "<blank>" for a blank line (sx 0). The root is read from ix 1.
std::string dumpTree(Store& store);

// Checks that the tree is whole: every listed child exists once, has its parent as px, and
// every item row is reachable from the root. Empty when it is, else what is wrong.
std::string treeProblems(Store& store);

// A temp folder, a TestUi and a Store on it, and helpers to write texts and build stores.
class ExchangeTest : public ::testing::Test {
protected:
    ExchangeTest() : store(ui) {}

    // Writes `bytes` to dir/name and returns the path.
    std::string writeText(const std::string& name, const std::string& bytes);
    // Writes `bytes` as dir/name and imports it into dir/<name>.quib.
    Txt2DbResult importText(const std::string& bytes, const std::string& name = "tree.txt");

    // Creates the item and appends it to its parent's child list (none for the root).
    int addItem(int px, int tx, const std::string& text);

    TempDir dir;
    TestUi ui;
    Store store;
    TxCharList types;
};

}  // namespace quib::test
