#pragma once
// The start-up benchmarks' stores: a root with `top` children, the first ones with eight
// children each until `total` items (or the last eight that fit). The root's selected, as a
// user who left it so. Replaces the file.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless_ui.h"
#include "store/batch.h"
#include "store/store.h"

namespace quib {

inline void writeWideStore(const std::string& path, int top, int total) {
    std::remove(path.c_str());
    HeadlessUi ui;
    Store store(ui);
    store.DB_open(path);
    store.setBulkCache(true);
    store::Batch batch(store);
    const int root = store.insertItemBulk(0, 91, store.internStringBulk("Root"));
    std::vector<int32_t> tops;
    int made = 1;
    for (int i = 0; i < top; ++i, ++made)
        tops.push_back(
            store.insertItemBulk(root, 5, store.internStringBulk("top " + std::to_string(i))));
    store.writeChildListBulk(root, tops);
    for (size_t t = 0; t < tops.size() && made + 8 <= total; ++t) {
        std::vector<int32_t> kids;
        for (int k = 0; k < 8; ++k, ++made)
            kids.push_back(store.insertItemBulk(
                tops[t], 5, store.internStringBulk("kid " + std::to_string(made))));
        store.writeChildListBulk(tops[t], kids);
    }
    batch.commit();
    store.setBulkCache(false);
    store.ix_countGet();
    store.sx_countGet();
    store.settingsRows().selected = 1;
    store.DB_close();
}

}  // namespace quib
