// Checking a store of a million items: the whole-store check of quib-cli (with and without
// the engine's own page check) and the two checks of the main window on a sound store.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "model/type_table.h"
#include "platform/headless_platform.h"
#include "platform/headless_ui.h"
#include "store/batch.h"
#include "store/store.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"
#include "validation/store_check.h"
#include "validation/store_validation.h"

namespace {

namespace fs = std::filesystem;

// kItems counts the root too. Each folder uses 101 items, so the remaining 999,999 items give
// 9,901 folders: 9,900 full ones reach 999,901 items, and the last folder holds 98 children.
constexpr int kItems = 1000000;
constexpr int kChildrenPerFolder = 100;

// One store built once for every benchmark of this file (about ten seconds), removed at exit.
class BigStore {
public:
    // ui is declared before store, so it is constructed first and the store gets a reference to a
    // live object; that member order must be kept.
    BigStore() : store(ui) {
        std::string pattern = (fs::temp_directory_path() / "quib-valbench-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, hence the writable buffer. On failure the folder
        // stays empty, nothing is built and ready() stays false, so every benchmark skips.
        if (!::mkdtemp(pattern.data())) return;
        m_folder = pattern;
        // build runs only when the open succeeds.
        if (store.DB_open(m_folder + "/big.quib")) build();
    }
    ~BigStore() {
        store.DB_close();
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!m_folder.empty()) fs::remove_all(m_folder, ec);
    }
    BigStore(const BigStore&) = delete;
    BigStore& operator=(const BigStore&) = delete;

    bool ready() const { return m_ready; }

    quib::HeadlessUi ui;
    quib::Store store;

private:
    // A root with folders of 100 items, each with a text of its own.
    void build() {
        quib::store::Batch batch(store);
        quib::IxRec& rec = store.ixRec();
        // Each item is described by filling the store's shared record before ix_New, which takes
        // no arguments, so the record must be set before each call.
        rec = {0, 0, 5, store.sx_putString("root")};
        const int root = store.ix_New();
        quib::TIntegerList folders;
        int made = 1;
        while (made < kItems) {
            rec = {0, root, 5, store.sx_putString("folder " + std::to_string(made))};
            const int folder = store.ix_New();
            folders.add(folder);
            ++made;
            // The store's shared space list is emptied before each folder's children are added.
            // ix_Space_Write then writes it for that folder, and the list is reused for the next
            // folder and finally for the root.
            store.spaceList().reset();
            for (int c = 0; c < kChildrenPerFolder && made < kItems; ++c, ++made) {
                rec = {0, folder, 5,
                       store.sx_putString("item text number " + std::to_string(made))};
                store.spaceList().add(store.ix_New());
            }
            store.ix_Space_Write(folder);
        }
        store.spaceList().reset();
        for (int32_t ix : folders.values()) store.spaceList().add(ix);
        store.ix_Space_Write(root);
        // ready() reports exactly whether this commit succeeded.
        m_ready = batch.commit();
    }

    std::string m_folder;
    bool m_ready = false;
};

BigStore& bigStore() {
    // The store is built on the first call, which comes before a benchmark's timed loop, and
    // destroyed at program exit.
    static BigStore big;
    return big;
}

void checkTimed(benchmark::State& state, bool integrity) {
    BigStore& big = bigStore();
    if (!big.ready()) {
        state.SkipWithError("the store could not be built");
        return;
    }
    for (auto _ : state) {
        quib::StoreCheck check = quib::checkStore(big.store, {integrity});
        // An unreadable store or any finding marks the run as failed.
        if (!check.readable || !check.findings.empty()) state.SkipWithError("not clean");
    }
    // Counting every item in each iteration lets the report show a rate per item.
    state.SetItemsProcessed(state.iterations() * kItems);
}

void wholeStoreCheck(benchmark::State& state) {
    checkTimed(state, true);
}
BENCHMARK(wholeStoreCheck)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void wholeStoreCheckWithoutPageCheck(benchmark::State& state) {
    checkTimed(state, false);
}
BENCHMARK(wholeStoreCheckWithoutPageCheck)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

// val_ix2sx and val_sx2ix one after the other, as the window's command runs them.
void windowChecks(benchmark::State& state) {
    BigStore& big = bigStore();
    if (!big.ready()) {
        state.SkipWithError("the store could not be built");
        return;
    }
    quib::TxCharList types;
    quib::Tree tree;
    quib::NodeRegistry registry;
    quib::TreeLoader loader(big.store, tree, registry, types, nullptr, big.ui);
    quib::SettableClock clock;
    quib::StoreValidation validation(big.store, loader, tree, big.ui, clock);
    // The root is loaded once, before any timed run.
    loader.loadRoot();
    for (auto _ : state) {
        validation.runDbTestAndRepair();
        big.ui.clear();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(windowChecks)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
