// The selection view's lists over 100,000 items at depth 9 (a tree of fan-out 4 below the
// root; dated, repeated and plain texts), next to the sqlite3 shell's recursive query reading
// the same rows with their strings from the same file (the anchor, its process start
// included). Goal: within 2 times the shell.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_home.h"
#include "platform/headless_ui.h"
#include "sidetools/selection_lists.h"
#include "store/batch.h"
#include "store/store.h"

namespace quib {
namespace {

using Clock = std::chrono::steady_clock;
// Items below the root; the root itself is not counted.
constexpr int kItems = 100000;

double seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

// Picks one of three texts by n % 3. n = 3 gives ".23.0404 entry 3" and n = 2 gives "plain item
// 2". n = 1 gives "shared name 1", which n = 6001 repeats because both leave 1 modulo 3 and modulo
// 2000.
std::string itemText(int n) {
    if (n % 3 == 0) {
        char date[16];
        // The longest date prefix is nine characters plus the terminator, well inside 16.
        std::snprintf(date, sizeof date, ".%02d.%02d%02d ", 20 + n % 7, 1 + n % 12, 1 + n % 28);
        return date + std::string("entry ") + std::to_string(n);
    }
    if (n % 3 == 1) return "shared name " + std::to_string(n % 2000);
    return "plain item " + std::to_string(n);
}

void writeSelectionStore(const std::string& path) {
    std::remove(path.c_str());
    HeadlessUi ui;
    Store store(ui);
    store.DB_open(path);
    store.setBulkCache(true);
    store::Batch batch(store);
    const int root = store.insertItemBulk(0, 91, store.internStringBulk("Root"));
    // Fills breadth-first, four children per parent. Depths 1 to 8 hold 87,380 items, so depth 9
    // holds the remaining 12,620 under the first 3,155 parents of depth 8. The parents reached
    // after the cap get an empty child list written.
    std::vector<int32_t> level{root}, next;
    int made = 0;
    while (made < kItems) {
        next.clear();
        for (int32_t parent : level) {
            std::vector<int32_t> kids;
            for (int k = 0; k < 4 && made < kItems; ++k, ++made)
                kids.push_back(
                    store.insertItemBulk(parent, 5, store.internStringBulk(itemText(made))));
            store.writeChildListBulk(parent, kids);
            next.insert(next.end(), kids.begin(), kids.end());
        }
        level.swap(next);
    }
    batch.commit();
    store.setBulkCache(false);
    store.ix_countGet();
    store.sx_countGet();
    store.DB_close();
}

// Times the sqlite3 process, start included, as it walks from item 1 down to depth 9 and joins
// each row to its text. Returns -1 if the command fails.
double shellSeconds(const std::string& path) {
    const std::string sql =
        "WITH RECURSIVE sub(ix, d) AS (SELECT 1, 0 UNION ALL SELECT i.ix, sub.d + 1 FROM "
        "itemsTab i JOIN sub ON i.px = sub.ix WHERE sub.d < 9) SELECT sub.ix, i.tx, s.strings "
        "FROM sub JOIN itemsTab i ON i.ix = sub.ix LEFT JOIN stringsTab s ON s.sx = i.sx;";
    const std::string command = "sqlite3 '" + path + "' \"" + sql + "\" > /dev/null";
    const Clock::time_point start = Clock::now();
    if (std::system(command.c_str()) != 0) return -1;
    return seconds(start);
}

void selectionViewHundredThousandItems(benchmark::State& state) {
    BenchHome folder("quib-selection-bench");
    const std::string path = folder.store("selection.quib");
    writeSelectionStore(path);
    for (auto _ : state) {
        std::vector<double> ours, anchor;
        size_t listed = 0;
        HeadlessUi ui;
        Store store(ui);
        store.DB_open(path);
        // The store stays open across the five runs; only selectionListsOf is timed, not the
        // shell.
        for (int run = 0; run < 5; ++run) {
            anchor.push_back(shellSeconds(path));
            const Clock::time_point start = Clock::now();
            const SelectionLists lists = selectionListsOf(store, 1, 9);
            ours.push_back(seconds(start));
            // Counts the dates, names and variants of the last run; if all three are empty, the
            // benchmark is marked as failed.
            listed = lists.dates.size() + lists.names.size() + lists.variants.size();
        }
        store.DB_close();
        if (listed == 0) state.SkipWithError("the lists came out empty");
        state.SetIterationTime(median(ours));
        state.counters["lists_s"] = median(ours);
        state.counters["sqlite3_s"] = median(anchor);
        state.counters["lists/sqlite3"] = median(ours) / median(anchor);  // goal 2
    }
}

BENCHMARK(selectionViewHundredThousandItems)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quib
