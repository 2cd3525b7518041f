// A paste of 2,000 mixed files end to end: each file read and recognised, a description item
// and its file item written, in one transaction. The anchor is the same paste with every file
// taken as a plain file item, so the difference is the readers' share.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editing/item_editor.h"
#include "editing/paste/paste_in_proc.h"
#include "files/recognition/file_recognition.h"
#include "model/type_table.h"
#include "platform/headless_platform.h"
#include "platform/headless_ui.h"
#include "recognition_files.h"
#include "settings/settings.h"
#include "store/store.h"
#include "tree/links.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"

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
    TxCharList types;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(path);
        HeadlessUi ui;
        Store store(ui);
        store.DB_open(path);
        store.ixRec() = IxRec{0, 0, 91, store.sx_putString("Root")};
        const int root = store.ix_New();
        store.ixRec() = IxRec{0, root, 5, store.sx_putString("target")};
        const int target = store.ix_New();
        store.writeChildListBulk(root, {target});
        Tree nodes;
        NodeRegistry registry;
        TreeLoader loader(store, nodes, registry, types, nullptr, ui);
        RecordingShell shell;
        SettableClock clock;
        LinkHooks links;
        EditingHooks hooks;
        TEditRecorder recorder(ui, nullptr);
        EditingParts parts{store, nodes, loader, registry, types, ui, shell, clock, nullptr, links};
        ItemEditor editor(parts, recorder, hooks);
        Settings settings;
        MemoryClipboard clipboard;
        Paster paster(parts, editor, hooks, settings, clipboard);
        FileRecognition recognition(&ui);
        if (recognise) paster.setFileRecognizer(&recognition);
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
