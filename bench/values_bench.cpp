// The value totals on large stores.
// 1. account_rebuild, which runs at every open, on a store of a million items holding 10,000
//    money accounts, next to the sqlite3 shell selecting the same type-27 rows with their
//    strings (the anchor). Goal: within 1.5 times the shell.
// 2. One edited amount under an account with 10,000 money children: the edit with the recount
//    of the account, next to the same edit of a note among 10,000 notes (no account to count).
// 3. The text of an account with 100,000 money children read from the store, as quib-cli
//    totals gives it, next to the sqlite3 shell summing the same amounts with one query (the
//    anchor). Goal: within 1.5 times the shell.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/subsystems.h"
#include "app/txp1.h"
#include "bench_home.h"
#include "platform/headless_platform.h"
#include "platform/headless_ui.h"
#include "platform/instances.h"
#include "session/headless_session.h"
#include "store/batch.h"
#include "store/store.h"
#include "tree/tree_loader.h"
#include "values/value_totals.h"

namespace quib {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kItems = 1000000;
constexpr int kAccounts = 10000;

double seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}


// A million items in a tree of notes up to six levels deep, a third of the texts repeated and
// some money items among them, and `accounts` top-level accounts with two money items each.
void writeLargeStore(const std::string& file, int accounts) {
    HeadlessUi ui;
    Store store(ui);
    store.DB_open(file);
    store.setBulkCache(true);
    store::Batch batch(store);
    std::mt19937 rng(42);
    const int root = store.insertItemBulk(0, 1, store.internStringBulk("Benchmark store"));
    std::vector<std::vector<int32_t>> open{{}};  // child lists of the current path
    std::vector<int32_t> path{root};
    int made = 1;
    const int notes = kItems - 1 - 3 * accounts;
    for (int i = 0; i < notes; ++i, ++made) {
        const int roll = static_cast<int>(rng() % 100);
        if (roll < 35 && path.size() < 7 && !open.back().empty()) {
            path.push_back(open.back().back());
            open.emplace_back();
        } else if (roll > 70 && path.size() > 1) {
            store.writeChildListBulk(path.back(), open.back());
            path.pop_back();
            open.pop_back();
        }
        const bool money = rng() % 20 == 0;
        const std::string text = (money ? "pay " : "note ") +
                                 std::to_string(roll < 33 ? i % 5000 : i) +
                                 (money ? " .e= -12,50" : " garden plan");
        const int ix =
            store.insertItemBulk(path.back(), money ? 26 : 5, store.internStringBulk(text));
        open.back().push_back(ix);
    }
    while (path.size() > 1) {
        store.writeChildListBulk(path.back(), open.back());
        path.pop_back();
        open.pop_back();
    }
    for (int a = 0; a < accounts; ++a) {
        const int account = store.insertItemBulk(
            root, 27,
            store.internStringBulk("Account " + std::to_string(a) +
                                   " \\\\   n= 02   .e+= 10,00   .e-= -2,50   .e= 7,50"));
        open.back().push_back(account);
        std::vector<int32_t> kids;
        kids.push_back(store.insertItemBulk(
            account, 26, store.internStringBulk("in " + std::to_string(a) + " .e= 10")));
        kids.push_back(store.insertItemBulk(
            account, 26, store.internStringBulk("out " + std::to_string(a) + " .e= -2,50")));
        store.writeChildListBulk(account, kids);
        made += 3;
    }
    store.writeChildListBulk(root, open.back());
    batch.commit();
    store.setBulkCache(false);
    store.ix_countGet();
    store.sx_countGet();
    store.settingsRows().selected = 1;
    store.DB_close();
}

// A root with one folder of 10,000 items: money items under an account, or notes.
void writeWideFolder(const std::string& path, bool account) {
    HeadlessUi ui;
    Store store(ui);
    store.DB_open(path);
    store::Batch batch(store);
    const int root = store.insertItemBulk(0, 1, store.internStringBulk("Root"));
    const int folder = store.insertItemBulk(
        root, account ? 27 : 5, store.internStringBulk(account ? "Household account" : "Notes"));
    std::vector<int32_t> kids;
    for (int i = 0; i < 10000; ++i)
        kids.push_back(
            store.insertItemBulk(folder, account ? 26 : 5,
                                 store.internStringBulk("item " + std::to_string(i) + " .e= -1" +
                                                        std::string(i % 2 ? ",25" : ""))));
    store.writeChildListBulk(folder, kids);
    store.writeChildListBulk(root, {folder});
    batch.commit();
    store.ix_countGet();
    store.sx_countGet();
    store.settingsRows().selected = 2;
    store.DB_close();
}

void accountRebuildAtOpen(benchmark::State& state) {
    BenchHome folder("quib-values-bench");
    const std::string path = folder.store("large.quib");
    writeLargeStore(path, kAccounts);
    const std::string shell = "sqlite3 '" + path +
                              "' \"SELECT i.ix, i.sx, s.strings FROM itemsTab i JOIN stringsTab s"
                              " ON s.sx = i.sx WHERE i.tx = 27;\" > /dev/null";
    for (auto _ : state) {
        std::vector<double> ours, anchor;
        int accounts = 0, repairs = 0;
        for (int run = 0; run < 5; ++run) {
            Clock::time_point start = Clock::now();
            if (std::system(shell.c_str()) != 0) state.SkipWithError("the sqlite3 shell failed");
            anchor.push_back(seconds(start));

            HeadlessUi ui;
            Store store(ui);
            store.DB_open(path);
            AccountIndex index;
            start = Clock::now();
            repairs = index.account_rebuild(store, ui);
            ours.push_back(seconds(start));
            accounts = index.count();
            store.DB_close();
        }
        state.SetIterationTime(median(ours));
        state.counters["rebuild_s"] = median(ours);
        state.counters["sqlite3_s"] = median(anchor);
        state.counters["rebuild/sqlite3"] = median(ours) / median(anchor);
        state.counters["accounts"] = accounts;
        state.counters["repairs"] = repairs;
    }
}

// Seconds of one committed edit of the folder's first child: the median of five, each edit
// changing the amount again.
double editSeconds(const BenchHome& folder, const std::string& path, std::string& accountText) {
    HeadlessUi ui;
    RecordingShell shell;
    SettableClock clock;
    LocalInstances instances;
    shell.useHome(folder.home());
    auto core = std::make_unique<Txp1>(Platform{ui, shell, clock, instances});
    core->start(path);
    core->session().values().setDecimalSeparator(',');
    TreeNode* folderNode = core->session().registry().find(2);
    core->session().loader().node_loadChildren(folderNode);
    ItemEditor& editor = core->session().editor();
    std::vector<double> runs;
    for (int run = 0; run < 5; ++run) {
        TreeNode* item = folderNode->child(0);
        const char* chars = folderNode->type() == 27 ? "*  " : ".  ";
        const std::string typed = chars + std::string("item 0 .e= -") + std::to_string(run + 2);
        const Clock::time_point start = Clock::now();
        editor.beginEdit(item);
        editor.endEdit(typed);
        runs.push_back(seconds(start));
    }
    accountText = folderNode->text();
    core.reset();
    return median(runs);
}

void recountAfterOneEdit(benchmark::State& state) {
    BenchHome folder("quib-values-bench");
    const std::string money = folder.store("account.quib");
    const std::string notes = folder.store("notes.quib");
    writeWideFolder(money, true);
    writeWideFolder(notes, false);
    for (auto _ : state) {
        std::string accountText, notesText;
        const double anchor = editSeconds(folder, notes, notesText);
        const double measured = editSeconds(folder, money, accountText);
        if (accountText.find("n= 10000") == std::string::npos)
            state.SkipWithError(("the account was not counted: " + accountText).c_str());
        state.SetIterationTime(measured);
        state.counters["edit_in_account_s"] = measured;
        state.counters["edit_in_notes_s"] = anchor;
        state.counters["account/notes"] = measured / anchor;
    }
}

constexpr int kAccountChildren = 100000;

// A root holding one account (ix 2) of `children` money items, income and expense in turn.
void writeLargeAccount(const std::string& path, int children) {
    HeadlessUi ui;
    Store store(ui);
    store.DB_open(path);
    store.setBulkCache(true);
    store::Batch batch(store);
    const int root = store.insertItemBulk(0, 1, store.internStringBulk("Root"));
    const int account = store.insertItemBulk(root, 27, store.internStringBulk("Household"));
    std::vector<int32_t> kids;
    kids.reserve(children);
    for (int i = 0; i < children; ++i) {
        const std::string amount = i % 2 ? " .e= -1,25" : " .e= 3";
        kids.push_back(store.insertItemBulk(
            account, 26, store.internStringBulk("item " + std::to_string(i) + amount)));
    }
    store.writeChildListBulk(account, kids);
    store.writeChildListBulk(root, {account});
    batch.commit();
    store.setBulkCache(false);
    store.ix_countGet();
    store.sx_countGet();
    store.DB_close();
}

// The account's text as quib-cli totals computes it: a read-only open and the walk.
double totalsSeconds(const std::string& path, std::string& text) {
    const Clock::time_point start = Clock::now();
    HeadlessUi ui;
    Settings settings;
    HeadlessSession session(ui, settings);
    session->values().setDecimalSeparator(',');
    session->store().DB_openReadOnly(path);
    text = session->values().computedText(2).value_or("");
    session->store().DB_close();
    return seconds(start);
}

void accountTotalOfManyChildren(benchmark::State& state) {
    BenchHome folder("quib-values-bench");
    const std::string path = folder.store("wide_account.quib");
    writeLargeAccount(path, kAccountChildren);
    const std::string shell =
        "sqlite3 '" + path +
        "' \"SELECT COUNT(*), SUM(CAST(REPLACE(SUBSTR(s.strings, INSTR(s.strings, '.e=') + 4),"
        " ',', '.') AS REAL)) FROM itemsTab i JOIN stringsTab s ON s.sx = i.sx"
        " WHERE i.px = 2;\" > /dev/null";
    for (auto _ : state) {
        std::vector<double> ours, anchor;
        std::string text;
        for (int run = 0; run < 5; ++run) {
            Clock::time_point start = Clock::now();
            if (std::system(shell.c_str()) != 0) state.SkipWithError("the sqlite3 shell failed");
            anchor.push_back(seconds(start));
            ours.push_back(totalsSeconds(path, text));
        }
        if (text.find("n= " + std::to_string(kAccountChildren)) == std::string::npos)
            state.SkipWithError(("the account was not counted: " + text).c_str());
        state.SetIterationTime(median(ours));
        state.counters["totals_s"] = median(ours);
        state.counters["sqlite3_s"] = median(anchor);
        state.counters["totals/sqlite3"] = median(ours) / median(anchor);
    }
}

BENCHMARK(accountRebuildAtOpen)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(recountAfterOneEdit)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(accountTotalOfManyChildren)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quib
