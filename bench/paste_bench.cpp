// A paste of many lines must take about as long as writing that many rows: one transaction,
// one child-list write, one node per line.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless_ui.h"
#include "session/headless_session.h"
#include "settings/settings.h"

namespace quib {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines(int count, bool tree) {
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back((tree && i % 10 != 0 ? "\t. line " : ". line ") + std::to_string(i));
    return out;
}

// Each iteration deletes the store file and builds Root > target with timing paused, so only the
// paste itself is measured.
void pasteLines(benchmark::State& state, bool tree) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<std::string> text = lines(count, tree);
    const std::string path = (fs::temp_directory_path() / "quib-paste-bench.quib").string();
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(path);
        HeadlessUi ui;
        Settings settings;
        HeadlessSession session(ui, settings);
        Store& store = session->store();
        store.DB_open(path);
        // Each record is filled in through ixRec before ix_New writes it.
        store.ixRec() = IxRec{0, 0, 91, store.sx_putString("Root")};
        const int root = store.ix_New();
        store.ixRec() = IxRec{0, root, 5, store.sx_putString("target")};
        const int target = store.ix_New();
        store.writeChildListBulk(root, {target});
        TreeLoader& loader = session->loader();
        Paster& paster = session->paster();
        TEditRecorder& recorder = session->recorder();
        // Loading the root's children makes top->child(0) the target node that receives the paste.
        TreeNode* top = loader.loadRoot();
        loader.node_loadChildren(top);
        state.ResumeTiming();

        const bool pasted =
            paster.wi_pasteInProc(PasteList{text, false}, top->child(0), false, true, false);

        state.PauseTiming();
        // The recorder's top must come out one above the line count, or the run is marked failed.
        if (!pasted || recorder.top() != count + 1) state.SkipWithError("the paste failed");
        store.DB_close();
        state.ResumeTiming();
    }
    // Items processed count lines, so the report gives lines per second.
    state.SetItemsProcessed(state.iterations() * count);
}

void pasteListOfLines(benchmark::State& state) {
    pasteLines(state, false);
}

void pasteTabbedTree(benchmark::State& state) {
    pasteLines(state, true);
}

// One iteration per size, since every iteration rebuilds the whole store.
BENCHMARK(pasteListOfLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(pasteTabbedTree)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace quib
