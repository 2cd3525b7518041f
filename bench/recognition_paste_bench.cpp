// A paste of 2,000 mixed files end to end: each file read and recognised, a description item
// and its file item written, in one transaction. The anchor is the same paste with every file
// taken as a plain file item, so the difference is the readers' share.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless_ui.h"
#include "recognition_files.h"
#include "session/headless_session.h"

namespace quib {
namespace {

namespace fs = std::filesystem;

void pasteFiles(benchmark::State& state, bool recognise) {
    const int count = static_cast<int>(state.range(0));
    const fs::path folder = fs::temp_directory_path() / "quib-recognition-paste-bench";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::vector<std::string> files = bench::writeRecognitionFiles(folder.string(), count);
    const std::string path = (fs::temp_directory_path() / "quib-recognition-paste.quib").string();
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(path);
        HeadlessUi ui;
        Settings settings;
        HeadlessSession session(ui, settings);
        Store& store = session->store();
        store.DB_open(path);
        store.ixRec() = IxRec{0, 0, 91, store.sx_putString("Root")};
        const int root = store.ix_New();
        store.ixRec() = IxRec{0, root, 5, store.sx_putString("target")};
        const int target = store.ix_New();
        store.writeChildListBulk(root, {target});
        TreeLoader& loader = session->loader();
        Paster& paster = session->paster();
        // The session recognises files; the plain run pastes them as file items only.
        if (!recognise) paster.setFileRecognizer(nullptr);
        TreeNode* top = loader.loadRoot();
        loader.node_loadChildren(top);
        state.ResumeTiming();

        const bool pasted =
            paster.wi_pasteInProc(PasteList{files, true}, top->child(0), true, false, false);

        state.PauseTiming();
        if (!pasted) state.SkipWithError("the paste failed");
        store.DB_close();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    fs::remove_all(folder);
    fs::remove(path);
}

void pasteRecognisedFiles(benchmark::State& state) {
    pasteFiles(state, true);
}

void pastePlainFileItems(benchmark::State& state) {
    pasteFiles(state, false);
}

BENCHMARK(pastePlainFileItems)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(pasteRecognisedFiles)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace quib
