// Undo and redo of one large group against the operation itself, on the whole window core:
// a flat paste of N lines under one item, and the delete of an item with N children. Each
// run reports the operation (the anchor), its undo and its redo, and the ratios.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/edit_commands.h"
#include "app/txp1.h"
#include "editing/paste/paste_in_proc.h"
#include "platform/headless_platform.h"
#include "platform/headless_ui.h"
#include "platform/instances.h"
#include "store/batch.h"
#include "store/store.h"
#include "tree/tree_loader.h"

namespace quib {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A store with a root, an item "X" and, when `children` > 0, that many lines under X.
void writeStore(const std::string& path, int children) {
    HeadlessUi ui;
    Store store(ui);
    store.DB_open(path);
    store::Batch batch(store);
    const int root = store.insertItemBulk(0, 91, store.internStringBulk("Root"));
    const int x = store.insertItemBulk(root, 5, store.internStringBulk("X"));
    store.writeChildListBulk(root, {x});
    std::vector<int32_t> lines;
    for (int i = 0; i < children; ++i)
        lines.push_back(
            store.insertItemBulk(x, 5, store.internStringBulk("line " + std::to_string(i))));
    store.writeChildListBulk(x, lines);
    batch.commit();
    store.ix_countGet();
    store.sx_countGet();
    store.settingsRows().selected = 1;
    store.DB_close();
}

// The window core without a window, on a store in a fresh temp folder.
class Core {
public:
    explicit Core(int children) : m_folder(fs::temp_directory_path() / "quib-undo-bench") {
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "data/db-defaults");
        fs::create_directories(m_folder / "home/Documents");
        setenv("QUIB_DATA_DIR", (m_folder / "data").c_str(), 1);
        const std::string home = (m_folder / "home").string();
        m_shell.useHome(home);
        const std::string path = home + "/Documents/undo.quib";
        writeStore(path, children);
        m_txp1 = std::make_unique<Txp1>(Platform{m_ui, m_shell, m_clock, m_instances});
        m_txp1->start(path);
        TreeNode* root = m_txp1->session().tree().top(0);
        m_txp1->session().loader().node_loadChildren(root);
        m_x = root->child(0);
        m_txp1->session().loader().node_loadChildren(m_x);
    }
    ~Core() {
        m_txp1.reset();
        fs::remove_all(m_folder);
    }

    Txp1& txp1() { return *m_txp1; }
    TreeNode* x() { return m_x; }
    HeadlessUi& ui() { return m_ui; }

private:
    fs::path m_folder;
    HeadlessUi m_ui;
    RecordingShell m_shell;
    SettableClock m_clock;
    LocalInstances m_instances;
    std::unique_ptr<Txp1> m_txp1;
    TreeNode* m_x = nullptr;
};

void report(benchmark::State& state, double anchor, double undo, double redo) {
    state.counters["op_s"] = anchor;
    state.counters["undo_s"] = undo;
    state.counters["redo_s"] = redo;
    state.counters["undo/op"] = anchor > 0 ? undo / anchor : 0;
    state.counters["redo/op"] = anchor > 0 ? redo / anchor : 0;
}

void undoFlatPaste(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back(". pasted " + std::to_string(i));
    for (auto _ : state) {
        Core core(0);
        Paster& paster = core.txp1().session().paster();
        Clock::time_point start = Clock::now();
        const bool pasted =
            paster.wi_pasteInProc(PasteList{lines, false}, core.x(), true, true, false);
        const double paste = secondsSince(start);
        ItemEditor& editor = core.txp1().session().editor();
        start = Clock::now();
        editor.undo();
        const double undo = secondsSince(start);
        core.ui().answerNext(Answer::Yes);  // "Insert n items?"
        start = Clock::now();
        editor.redo();
        const double redo = secondsSince(start);
        state.SetIterationTime(undo);
        state.SetComplexityN(count);
        if (!pasted || core.txp1().session().store().pix_Count() != count + 2)
            state.SkipWithError("the paste or its redo failed");
        report(state, paste, undo, redo);
    }
}

void undoFlatDelete(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Core core(count);
        ItemEditor& editor = core.txp1().session().editor();
        Clock::time_point start = Clock::now();
        const bool deleted = editor.node_delete(core.x());
        const double remove = secondsSince(start);
        core.ui().answerNext(Answer::Yes);  // "Insert n items?"
        start = Clock::now();
        editor.undo();
        const double undo = secondsSince(start);
        start = Clock::now();
        editor.redo();
        const double redo = secondsSince(start);
        state.SetIterationTime(undo);
        state.SetComplexityN(count);
        if (!deleted || core.txp1().session().store().pix_Count() != 1)
            state.SkipWithError("the delete or its redo failed");
        report(state, remove, undo, redo);
    }
}

// The same paste among 100,000 siblings, before the middle one: every step moves the rows of
// half the list unless the tree keeps its gap where the last change was.
void undoPasteInLongList(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int siblings = 100000;
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back(". pasted " + std::to_string(i));
    for (auto _ : state) {
        Core core(siblings);
        Paster& paster = core.txp1().session().paster();
        Clock::time_point start = Clock::now();
        const bool pasted = paster.wi_pasteInProc(
            PasteList{lines, false}, core.x()->child(siblings / 2), false, true, false);
        const double paste = secondsSince(start);
        ItemEditor& editor = core.txp1().session().editor();
        start = Clock::now();
        editor.undo();
        const double undo = secondsSince(start);
        core.ui().answerNext(Answer::Yes);  // "Insert n items?"
        start = Clock::now();
        editor.redo();
        const double redo = secondsSince(start);
        state.SetIterationTime(undo);
        if (!pasted || core.txp1().session().store().pix_Count() != siblings + count + 2)
            state.SkipWithError("the paste or its redo failed");
        report(state, paste, undo, redo);
    }
}

// 3,000 to 100,000 siblings: the undo must grow linearly with the group (the fitted curve
// printed after each set should be N).
BENCHMARK(undoFlatPaste)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(undoFlatDelete)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK(undoPasteInLongList)
    ->Arg(30000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quib
