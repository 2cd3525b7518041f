// The search index on a generated store of 1,000,000 items (about 640,000 distinct texts), in
// one run with its anchors:
// 1. Building the index against the sqlite3 shell filling the same trigram table with
//    INSERT ... SELECT (goal: within 2 times).
// 2. A rare term, the whole window search (strings, filters, expansion to items), with the
//    index and by the scan (goal: 5 ms with the index).
// 3. A common term: the first 100 hits as quib-cli streams them (goal 20 ms), and all hits,
//    against the shell's LIKE joined to the items and parents (goal 0.3 times the shell).
// 4. A search as typed (the first texts, as the window lists them while typing; goal 50 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench_home.h"
#include "model/type_table.h"
#include "platform/headless_ui.h"
#include "search/hit_stream.h"
#include "search/search.h"
#include "store/batch.h"
#include "store/store.h"
#include "textindex/index_location.h"
#include "textindex/side_index.h"

namespace quib {
namespace {

using Clock = std::chrono::steady_clock;
// Total items, counting the root and the lists; the loops in writeStore stop as soon as this many
// exist.
constexpr int kItems = 1000000;
// Holds eighteen entries. A few are single bytes above 0x7F written as hex escapes, and the split
// literal keeps the following e from being read as part of the escape.
const char* const kWords[] = {"garden",
                              "budget",
                              "travel",
                              "meeting",
                              "notes",
                              "music",
                              "invoice",
                              "ideas",
                              "plan",
                              "books",
                              "call",
                              "back",
                              "Projekt",
                              "caf\xE9",
                              "r\xE9sum\xE9",
                              "M\xFCller",
                              "Stra\xDF"
                              "e",
                              "2026"};

double seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Sorts a copy and returns the middle element. That is index 2 of five runs, and for the four
// typed keys index 2, the upper of the two middle values. runs must not be empty.
double median(std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

// Root > 1,000 lists > 999 items each; every text is a few words and the item's number, so
// "budget" is common and "x777777x" is in one text.
void writeStore(const std::string& path) {
    std::remove(path.c_str());
    HeadlessUi ui;
    Store store(ui);
    store.DB_open(path);
    store.setBulkCache(true);
    store::Batch batch(store);
    std::mt19937 random(7);
    const int root = store.insertItemBulk(0, 91, store.internStringBulk("Root"));
    std::vector<int32_t> lists;
    int made = 1;
    // Each list counts as one item plus up to 999 children, so after l lists made is 1 + 1000·l.
    // The last list, l = 999, stops at 998 children, when made reaches exactly 1,000,000.
    for (int l = 0; l < 1000 && made < kItems; ++l) {
        const int list =
            store.insertItemBulk(root, 5, store.internStringBulk("list " + std::to_string(l)));
        lists.push_back(list);
        ++made;
        std::vector<int32_t> kids;
        for (int k = 0; k < 999 && made < kItems; ++k, ++made) {
            std::string text;
            // Two to five random words; the fixed seed 7 makes every run write the same texts.
            const int words = 2 + static_cast<int>(random() % 4);
            for (int w = 0; w < words; ++w)
                text += std::string(kWords[random() % std::size(kWords)]) + " ";
            // made % 400000 repeats the trailing number across items, so the same word and number
            // text can recur. Only item 777,777 gets x777777x.
            text += made == 777777 ? "x777777x" : std::to_string(made % 400000);
            kids.push_back(store.insertItemBulk(list, 5, store.internStringBulk(text)));
        }
        store.writeChildListBulk(list, kids);
    }
    store.writeChildListBulk(root, lists);
    batch.commit();
    store.DB_close();
}

double shellSeconds(const std::string& command) {
    const Clock::time_point start = Clock::now();
    if (std::system(command.c_str()) != 0) return -1;
    return seconds(start);
}

void searchIndexOnAMillionItems(benchmark::State& state) {
    BenchHome folder("quib-search-index-bench");
    ::setenv("XDG_CACHE_HOME", (folder.home() + "/cache").c_str(), 1);
    const std::string path = folder.store("million.quib");
    writeStore(path);
    const std::string anchorDb = folder.home() + "/anchor.db";
    for (auto _ : state) {
        // The anchor database is removed each iteration, since creating table t again in an
        // existing file would fail.
        std::remove(anchorDb.c_str());
        // Fills a contentless trigram FTS5 table from every string. The time includes the shell's
        // start and the attach.
        const double shellBuild = shellSeconds(
            "sqlite3 '" + anchorDb + "' \"ATTACH '" + path +
            "' AS s; CREATE VIRTUAL TABLE t USING fts5(text, tokenize='trigram', content='', "
            "detail='none'); INSERT INTO t(rowid, text) SELECT sx, strings FROM s.stringsTab;\"");
        const double shellJoin = shellSeconds(
            "sqlite3 '" + path +
            "' \"SELECT i.ix, s.strings, ps.strings FROM stringsTab s JOIN itemsTab i ON i.sx = "
            "s.sx LEFT JOIN itemsTab p ON p.ix = i.px LEFT JOIN stringsTab ps ON ps.sx = p.sx "
            "WHERE s.strings LIKE '%budget%' ESCAPE '!';\" > /dev/null");

        HeadlessUi ui;
        Store store(ui);
        store.DB_openReadOnly(path);
        SideIndex index(false);
        index.attach(store);
        // Attaching, deleting the index file and attaching again leaves an index with no file
        // behind it. buildNow then times a full build rather than reusing one from an earlier run.
        index.deleteIndexFile();
        index.attach(store);
        std::string message;
        Clock::time_point start = Clock::now();
        // A failed build skips the benchmark with its message, but the searches below still run.
        if (!index.buildNow(message)) state.SkipWithError(message.c_str());
        const double build = seconds(start);

        TxCharList types;
        Search search(store, nullptr, nullptr, types, ui);
        // Runs the window search five times, either with the side index or, given nullptr, by
        // scanning the strings. Closing the results and clearing the last search first keeps each
        // run from reusing the previous one.
        auto wholeSearch = [&](const char* text, bool indexed) {
            store.setStringIndex(indexed ? &index : nullptr);
            std::vector<double> runs;
            for (int run = 0; run < 5; ++run) {
                search.closeResults();
                search.clearLastSearch();
                const Clock::time_point at = Clock::now();
                search.searchButtonClicked(text);
                runs.push_back(seconds(at));
            }
            return median(runs);
        };
        const double rareIndexed = wholeSearch("x777777x", true);
        const double rareScanned = wholeSearch("x777777x", false);

        store.setStringIndex(&index);
        PreparedSearch prepared = prepareSearchRequest("budget", SearchOptions{}, types);
        // Streams hits inside one read snapshot and stops when the callback returns false. With
        // most = 100, ++hits < 100 fails at the 100th hit; with a negative most every hit is
        // taken.
        auto streamed = [&](long most) {
            long hits = 0;
            const Clock::time_point at = Clock::now();
            store.inOneReadSnapshot([&] {
                streamHits(store, ui, prepared.request, SearchOptions{},
                           [&](const SearchHitRow&) { return ++hits < most || most < 0; });
            });
            return seconds(at);
        };
        const double first100 = streamed(100);
        const double allHits = streamed(-1);

        std::vector<double> typed;
        // Each prefix is one search as typed, timed once after the previous results are closed.
        for (const char* text : {"gar", "gard", "garde", "garden"}) {
            search.closeResults();
            const Clock::time_point at = Clock::now();
            search.searchAsTyped(text);
            typed.push_back(seconds(at));
        }
        // The index is detached before the store it reads from is closed.
        index.detach();
        store.DB_close();

        // Only the build time becomes the iteration time; the other figures are counters, the
        // short ones in milliseconds. A failed shell command returns -1, which makes its ratio
        // negative.
        state.SetIterationTime(build);
        state.counters["build_s"] = build;
        state.counters["shell_build_s"] = shellBuild;
        state.counters["build/shell"] = build / shellBuild;
        state.counters["rare_indexed_ms"] = rareIndexed * 1000;
        state.counters["rare_scanned_ms"] = rareScanned * 1000;
        state.counters["common_first100_ms"] = first100 * 1000;
        state.counters["common_all_s"] = allHits;
        state.counters["shell_join_s"] = shellJoin;
        state.counters["common_all/shell"] = allHits / shellJoin;
        state.counters["typed_key_ms"] = median(typed) * 1000;
    }
}

BENCHMARK(searchIndexOnAMillionItems)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quib
