// Filing into a report on a generated store, next to the sqlite3 shell reading the same rows
// from the same file (the anchor, its process start included).
// 1. report_add into a date item that holds 10,000 entries, with the store open and its root
//    shown as the window has it: loading the date item's branch, placing the entry among the
//    entries by date and writing it, against the shell selecting the date item's child texts.
// 2. ix_ix2reportString for a string 10,000 items use, the last of them in a report, against
//    the shell joining the string's users to their parents' types.
// Goal: within 2 times the shell each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_home.h"
#include "platform/headless_ui.h"
#include "reports/report_filing.h"
#include "session/headless_session.h"
#include "store/batch.h"
#include "store/store.h"
#include "tree/report_lookup.h"
#include "tree/tree_loader.h"

namespace quib {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kEntries = 10000;

double seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

struct ReportStore {
    int item = 0;      // dated .24.0615, to be filed
    int shared = 0;    // one of the 10,000 users of one string
    int dateItem = 0;  // ~~.2024.06 with its entries
    int sharedSx = 0;
};

// Root; the item to file; a holder of 9,999 items sharing one text; a works report whose
// date item ~~.2024.06 holds 10,000 entries newest first and whose ~~.2024.07 holds the
// 10,000th user of the shared text.
ReportStore writeReportStore(const std::string& path) {
    HeadlessUi ui;
    Store store(ui);
    store.DB_open(path);
    store::Batch batch(store);
    ReportStore made;
    const int root = store.insertItemBulk(0, 1, store.internStringBulk("Root"));
    made.item = store.insertItemBulk(root, 5, store.internStringBulk(".24.0615 the item to file"));
    const int holder = store.insertItemBulk(root, 5, store.internStringBulk("holder"));
    made.sharedSx = store.internStringBulk("shared text");
    std::vector<int32_t> held;
    for (int i = 0; i < kEntries - 1; ++i)
        held.push_back(store.insertItemBulk(holder, 5, made.sharedSx));
    made.shared = held.front();
    const int works = store.insertItemBulk(root, 86, store.internStringBulk("~~works"));
    made.dateItem = store.insertItemBulk(works, 86, store.internStringBulk("~~.2024.06"));
    std::vector<int32_t> entries;
    for (int i = 0; i < kEntries; ++i) {
        const int day = 30 - i * 29 / kEntries;
        const std::string text = ".24.06" + std::string(day < 10 ? "0" : "") + std::to_string(day) +
                                 " entry " + std::to_string(i);
        entries.push_back(store.insertItemBulk(made.dateItem, 5, store.internStringBulk(text)));
    }
    const int july = store.insertItemBulk(works, 86, store.internStringBulk("~~.2024.07"));
    const int last = store.insertItemBulk(july, 5, made.sharedSx);
    store.writeChildListBulk(july, {last});
    store.writeChildListBulk(made.dateItem, entries);
    store.writeChildListBulk(works, {made.dateItem, july});
    store.writeChildListBulk(holder, held);
    store.writeChildListBulk(root, {made.item, holder, works});
    batch.commit();
    store.ix_countGet();
    store.sx_countGet();
    store.DB_close();
    return made;
}

double shellSeconds(const std::string& path, const std::string& sql) {
    const std::string command = "sqlite3 '" + path + "' \"" + sql + "\" > /dev/null";
    const Clock::time_point start = Clock::now();
    if (std::system(command.c_str()) != 0) return -1;
    return seconds(start);
}

void fileAmongTenThousandEntries(benchmark::State& state) {
    BenchHome folder("quib-reports-bench");
    const std::string base = folder.store("base.quib");
    const std::string path = folder.store("run.quib");
    const ReportStore made = writeReportStore(base);
    const std::string anchorSql =
        "SELECT s.strings FROM itemsTab i JOIN stringsTab s ON s.sx = i.sx WHERE i.px = " +
        std::to_string(made.dateItem) + ";";
    for (auto _ : state) {
        std::vector<double> ours, anchor;
        bool filed = true;
        for (int run = 0; run < 5; ++run) {
            std::filesystem::copy_file(base, path,
                                       std::filesystem::copy_options::overwrite_existing);
            anchor.push_back(shellSeconds(path, anchorSql));
            HeadlessUi ui;
            Settings settings;
            HeadlessSession session(ui, settings);
            session->store().DB_open(path);
            session->loader().loadRoot();
            session->loader().ix_show(made.item);
            const Clock::time_point start = Clock::now();
            filed = session->reports().report_add(true).filed && filed;
            ours.push_back(seconds(start));
            session->store().DB_close();
        }
        if (!filed) state.SkipWithError("the item was not filed");
        state.SetIterationTime(median(ours));
        state.counters["report_add_s"] = median(ours);
        state.counters["sqlite3_s"] = median(anchor);
        state.counters["report_add/sqlite3"] = median(ours) / median(anchor);
    }
}

void reportStringOfTenThousandUsers(benchmark::State& state) {
    BenchHome folder("quib-reports-bench");
    const std::string path = folder.store("lookup.quib");
    const ReportStore made = writeReportStore(path);
    const std::string anchorSql =
        "SELECT p.tx FROM itemsTab i JOIN itemsTab p ON p.ix = i.px WHERE i.sx = " +
        std::to_string(made.sharedSx) + ";";
    for (auto _ : state) {
        std::vector<double> ours, anchor;
        std::string found;
        HeadlessUi ui;
        Store store(ui);
        store.DB_open(path);
        for (int run = 0; run < 5; ++run) {
            anchor.push_back(shellSeconds(path, anchorSql));
            const Clock::time_point start = Clock::now();
            found = ix_ix2reportString(store, made.shared);
            ours.push_back(seconds(start));
        }
        store.DB_close();
        if (found != "~~.2024.07") state.SkipWithError(("wrong report: " + found).c_str());
        state.SetIterationTime(median(ours));
        state.counters["lookup_s"] = median(ours);
        state.counters["sqlite3_s"] = median(anchor);
        state.counters["lookup/sqlite3"] = median(ours) / median(anchor);
    }
}

BENCHMARK(fileAmongTenThousandEntries)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(reportStringOfTenThousandUsers)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quib
