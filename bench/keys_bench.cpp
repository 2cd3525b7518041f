// The key manager on a generated store, next to the sqlite3 shell running the same LIKE
// query on the same file (the anchor, its process start included).
// 1. km_update over 1,000,000 items, 5 % of them carrying one to three keys: the strings
//    holding "::" found, their keys taken out and grouped, the lines sorted and put on the
//    clipboard, against the shell selecting the strings LIKE '%::%'. Goal: within 3 times.
// 2. One look-up among 100,000 key lines (a binary search per kind of line).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_home.h"
#include "keys/key_lines.h"
#include "keys/key_lookup.h"
#include "keys/key_manager.h"
#include "platform/headless_platform.h"
#include "platform/headless_ui.h"
#include "store/batch.h"
#include "store/store.h"

namespace quib {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFolders = 1000;
constexpr int kPerFolder = 1000;  // 1,000,000 items
constexpr int kKeyPool = 5000;

double seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

// Every 20th item carries one to three keys out of a pool; the others plain words.
std::string itemText(int n) {
    std::string text = "item " + std::to_string(n) + " about things";
    if (n % 20 != 0) return text;
    const int keys = 1 + (n / 20) % 3;
    for (int k = 0; k < keys; ++k)
        text += " topic" + std::to_string((n / 20 * 7 + k * 1667) % kKeyPool) + "::";
    return text;
}

void writeKeyStore(const std::string& path) {
    HeadlessUi ui;
    Store store(ui);
    store.DB_open(path);
    store::Batch batch(store);
    const int root = store.insertItemBulk(0, 1, store.internStringBulk("Root"));
    std::vector<int32_t> folders;
    int n = 0;
    for (int f = 0; f < kFolders; ++f) {
        const int folder =
            store.insertItemBulk(root, 5, store.internStringBulk("folder " + std::to_string(f)));
        std::vector<int32_t> items;
        for (int i = 0; i < kPerFolder; ++i)
            items.push_back(store.insertItemBulk(folder, 5, store.internStringBulk(itemText(n++))));
        store.writeChildListBulk(folder, items);
        folders.push_back(folder);
    }
    store.writeChildListBulk(root, folders);
    batch.commit();
    store.ix_countGet();
    store.sx_countGet();
    store.DB_close();
}

double shellSeconds(const std::string& path) {
    const std::string command =
        "sqlite3 '" + path +
        "' \"SELECT * FROM stringsTab WHERE strings LIKE '%::%';\" > /dev/null";
    const Clock::time_point start = Clock::now();
    if (std::system(command.c_str()) != 0) return -1;
    return seconds(start);
}

void keyManagerOverAMillionItems(benchmark::State& state) {
    BenchHome folder("quib-keys-bench");
    const std::string path = folder.store("keys.quib");
    writeKeyStore(path);
    for (auto _ : state) {
        std::vector<double> ours, anchor;
        int count = 0;
        HeadlessUi ui;
        MemoryClipboard clipboard;
        Store store(ui);
        store.DB_open(path);
        KeyManager keys(store, ui, clipboard);
        ui.answerNext(Answer::Ok);
        for (int run = 0; run < 3; ++run) {
            anchor.push_back(shellSeconds(path));
            const Clock::time_point start = Clock::now();
            count = keys.km_update();
            ours.push_back(seconds(start));
        }
        store.DB_close();
        if (count != kKeyPool) state.SkipWithError("not every key was found");
        state.SetIterationTime(median(ours));
        state.counters["km_update_s"] = median(ours);
        state.counters["sqlite3_s"] = median(anchor);
        state.counters["km_update/sqlite3"] = median(ours) / median(anchor);
    }
}

void lookupAmongAHundredThousandLines(benchmark::State& state) {
    std::vector<std::string> lines;
    for (int i = 0; i < 100000; ++i) {
        const std::string key = "key" + std::to_string(i) + "::";
        if (i % 3 == 0)
            lines.push_back(std::string(kOrphanHead) + key);
        else if (i % 3 == 1)
            lines.push_back(std::string(kSingleHead) + key);
        else
            lines.push_back(std::string(kUnitedHead) + key + " .. other::");
    }
    sortLines(lines);
    const KeyLookup lookup(std::move(lines));
    size_t found = 0;
    for (auto _ : state) {
        found = lookup.find("KEY4711").size();
        benchmark::DoNotOptimize(found);
    }
    if (found != 11) state.SkipWithError("wrong number of lines found");  // key4711, key47110..9
}

BENCHMARK(keyManagerOverAMillionItems)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(lookupAmongAHundredThousandLines)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quib
