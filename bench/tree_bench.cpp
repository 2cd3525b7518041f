// Opening a store and showing its root must not grow with the store's size, and a level of
// 10,000 children must open and list without a pause the user notices.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/type_table.h"
#include "platform/headless_ui.h"
#include "store/batch.h"
#include "store/store.h"
#include "tree/content_list.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"

namespace quib {
namespace {

namespace fs = std::filesystem;

// A store of `items` items: a root whose first child holds 10,000 children, the rest in
// folders of 100 items, 100 folders under each of the root's other children. Built once.
std::string storeOf(int items) {
    // The file name carries the item count, so each size gets its own file in the temp folder;
    // 1000 gives quib-tree-bench-1000.quib.
    std::string path = (fs::temp_directory_path() / ("quib-tree-bench-" + std::to_string(items) +
                                                     ".quib")).string();
    // A file left by an earlier run is reused as it stands, so the build cost is paid once per
    // file and never inside a timed loop.
    if (fs::exists(path)) return path;
    HeadlessUi ui;
    Store store(ui);
    store.DB_open(path);
    // Bulk caching is on only while the store is built and is switched off again before the store
    // closes.
    store.setBulkCache(true);
    {
        store::Batch batch(store);
        int root = store.insertItemBulk(0, 91, store.internStringBulk("Root"));
        std::vector<int32_t> top;
        int wide = store.insertItemBulk(root, 5, store.internStringBulk("wide"));
        top.push_back(wide);
        std::vector<int32_t> children;
        // Root and wide already exist, so counting starts at 2. With 1000 items the wide level
        // gets 998 children and no group is made; with 1,000,000 it gets all 10,000 and groups
        // take the rest.
        int made = 2;
        for (int i = 0; i < 10000 && made < items; ++i, ++made)
            children.push_back(store.insertItemBulk(wide, 5, store.internStringBulk(std::string("c").append(std::to_string(i)))));
        store.writeChildListBulk(wide, children);
        // Each full group costs 1 + 100 × (1 + 100) = 10,101 items. Every count is checked against
        // items, so the last group, folder or leaf list stops short rather than overshooting.
        while (made < items) {
            int group = store.insertItemBulk(root, 5, store.internStringBulk(std::string("g").append(std::to_string(made))));
            top.push_back(group);
            ++made;
            std::vector<int32_t> folders;
            for (int f = 0; f < 100 && made < items; ++f) {
                int folder = store.insertItemBulk(group, 5, store.internStringBulk(std::string("f").append(std::to_string(made))));
                folders.push_back(folder);
                ++made;
                std::vector<int32_t> leaves;
                for (int i = 0; i < 100 && made < items; ++i, ++made)
                    leaves.push_back(store.insertItemBulk(folder, 5, store.internStringBulk(std::string("n").append(std::to_string(made)))));
                // A child list is written only after all of its children exist, and the deepest
                // lists come first: leaves, then folders, then groups, then the root.
                store.writeChildListBulk(folder, leaves);
            }
            store.writeChildListBulk(group, folders);
        }
        // wide was pushed into top first, so the benchmarks below reach it as root->child(0).
        store.writeChildListBulk(root, top);
        batch.commit();
    }
    store.setBulkCache(false);
    store.DB_close();
    return path;
}

void openAndShowRoot(benchmark::State& state) {
    // Every iteration builds its own UI, store, tree, registry and loader and opens the file. The
    // time therefore covers opening and loading the root's level, and comparing the 1000 and
    // 1,000,000 arguments shows whether that time grows with the store.
    std::string path = storeOf(static_cast<int>(state.range(0)));
    TxCharList types;
    for (auto _ : state) {
        HeadlessUi ui;
        Store store(ui);
        Tree tree;
        NodeRegistry registry;
        TreeLoader loader(store, tree, registry, types, nullptr, ui);
        store.DB_open(path);
        TreeNode* root = loader.loadRoot();
        loader.node_loadChildren(root);
        benchmark::DoNotOptimize(root->childCount());
        store.DB_close();
    }
}
BENCHMARK(openAndShowRoot)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void expandTenThousandChildren(benchmark::State& state) {
    std::string path = storeOf(1000000);
    TxCharList types;
    HeadlessUi ui;
    Store store(ui);
    // The store is opened once outside the loop, so only loading is timed. Each iteration starts
    // with a new tree and registry, so no node loaded earlier carries over.
    store.DB_open(path);
    for (auto _ : state) {
        Tree tree;
        NodeRegistry registry;
        TreeLoader loader(store, tree, registry, types, nullptr, ui);
        TreeNode* root = loader.loadRoot();
        loader.node_loadChildren(root);
        TreeNode* wide = root->child(0);
        loader.node_loadChildren(wide);
        benchmark::DoNotOptimize(wide->childCount());
    }
    store.DB_close();
}
BENCHMARK(expandTenThousandChildren)->Unit(benchmark::kMillisecond);

// Listing the item with 10,000 children: its level loads, a thousand rows are built.
void listTenThousandChildren(benchmark::State& state) {
    std::string path = storeOf(1000000);
    TxCharList types;
    HeadlessUi ui;
    Store store(ui);
    // The store is opened once, as in the expand benchmark. The host is shared by every iteration,
    // while the list, tree and loader are made anew each time.
    store.DB_open(path);
    ContentListHost host;
    for (auto _ : state) {
        Tree tree;
        NodeRegistry registry;
        TreeLoader loader(store, tree, registry, types, nullptr, ui);
        ContentList list(store, loader, ui, host);
        TreeNode* root = loader.loadRoot();
        loader.node_loadChildren(root);
        list.showListView(root->child(0), false);
        benchmark::DoNotOptimize(list.rows().size());
    }
    store.DB_close();
}
BENCHMARK(listTenThousandChildren)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quib
