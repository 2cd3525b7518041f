#pragma once
#include <string>

#include "model/type_ids.h"
#include "model/type_table.h"
#include "platform/headless_platform.h"
#include "store/store_fixture.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"
#include "validation/store_validation.h"

namespace quib::test {

// A store with its root (ix 1, "Root", string 1), a tree loading it, and the checks of the
// main window on a fixed date.
class ValidationTest : public StoreTest {
protected:
    ValidationTest()
        : loader(store, tree, registry, types, nullptr, ui),
          validation(store, loader, tree, ui, clock) {
        clock.set({2026, 12, 11, 9, 30, 0});
    }

    void SetUp() override {
        StoreTest::SetUp();
        root = addItem(0, txNote, "Root");
    }

    // Deletes the string row of ix behind the store's back; gives the sx it had.
    int dropStringOf(int ix) {
        RawDb raw(path);
        int sx = raw.queryInt("SELECT sx FROM itemsTab WHERE ix=" + std::to_string(ix));
        raw.exec("DELETE FROM stringsTab WHERE sx=" + std::to_string(sx));
        return sx;
    }
    std::string textOf(int ix) {
        return RawDb(path).queryText(
            "SELECT strings FROM stringsTab JOIN itemsTab USING (sx) WHERE ix=" +
            std::to_string(ix));
    }
    int sxOf(int ix) {
        return RawDb(path).queryInt("SELECT sx FROM itemsTab WHERE ix=" + std::to_string(ix));
    }

    const std::string repairName = ".26.1211 - repair missing sx = ";

    TxCharList types;
    Tree tree;
    NodeRegistry registry;
    TreeLoader loader;
    SettableClock clock;
    StoreValidation validation;
    int root = 0;
};

}  // namespace quib::test
