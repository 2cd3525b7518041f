// The vocabulary trainer next to plain tools doing the same amount of work, in one run:
// 1. loadLesson of 10,000 pairs (a shared tag, remarks, date notes) against awk splitting the
//    same lines at " == " (its process start included). Goal: within 3 times awk.
// 2. "save links" for 1,000 wrongly answered pairs (the review item and a link under each)
//    against a paste of 1,000 lines through the same paste path. Goal: within 1.5 times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "bench_home.h"
#include "editing/paste/paste_in_proc.h"
#include "platform/headless_platform.h"
#include "platform/headless_ui.h"
#include "session/headless_session.h"
#include "settings/settings.h"
#include "store/batch.h"
#include "store/store.h"
#include "tools/vok_train_command.h"
#include "tree/node_registry.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"

namespace quib {
namespace {

using Clock = std::chrono::steady_clock;
// Each of the 10,000 lines is made by pairLine(i) for i from 0 to 9999, so the check after each
// load expects the last left text to be "word9999".
constexpr int kLessonPairs = 10000;
// The same count sizes the stored lesson and the pasted lines, and the run counts as failed unless
// the trainer records exactly this many wrongly answered items.
constexpr int kWrongPairs = 1000;
// Each benchmark iteration times five runs of both sides and reports their medians, so one slow
// run does not set the figure.
constexpr int kRuns = 5;

double seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Takes the vector by value, so sorting leaves the caller's list alone; with kRuns = 5 it returns
// index 2, the third smallest. Callers always push kRuns values first, so the vector is never
// empty.
double median(std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

// Lines vary so the loader meets each form: every third line has a bracketed remark and every
// second a trailing note after "//". For example, i = 6 gives "lesson7 word6 [remark 6] == Wort6
// // .09.1018", and i = 1 gives "lesson7 word1 == Wort1".
std::string pairLine(int i) {
    std::string line = "lesson7 word" + std::to_string(i);
    if (i % 3 == 0) line += " [remark " + std::to_string(i) + "]";
    line += " == Wort" + std::to_string(i);
    if (i % 2 == 0) line += " // .09.1018";
    return line;
}

void loadLessonOfTenThousandPairs(benchmark::State& state) {
    BenchHome folder("quib-voktrain-bench");
    const std::string file = folder.store("lesson.txt");
    std::vector<LessonLine> lines;
    {
        // The stream sits in its own block so it is closed and flushed before awk reads the file.
        std::ofstream out(file);
        for (int i = 0; i < kLessonPairs; ++i) {
            lines.push_back({pairLine(i), i + 2});
            out << lines.back().text << '\n';
        }
    }
    // awk splits each line at " == " and prints both halves joined by a tab, with the output
    // discarded; std::system also times the shell and awk process start.
    const std::string awk = "awk -F ' == ' '{ print $1 \"\\t\" $2 }' '" + file + "' > /dev/null";
    for (auto _ : state) {
        std::vector<double> ours, anchor;
        bool loaded = true;
        for (int run = 0; run < kRuns; ++run) {
            Clock::time_point start = Clock::now();
            // A nonzero exit marks the run as failed, but its time is still recorded.
            if (std::system(awk.c_str()) != 0) loaded = false;
            anchor.push_back(seconds(start));
            // The UI, clock and trainer are built fresh each run, with a fixed seed, so no run
            // loads into state left by the one before.
            HeadlessUi ui;
            SettableClock clock;
            VokTrainer trainer(ui, clock);
            trainer.seed(7);
            start = Clock::now();
            // loadLesson stands before the && so it runs even after awk failed.
            loaded = trainer.loadLesson("lesson", lines) && loaded;
            ours.push_back(seconds(start));
            if (trainer.lesson().leftTexts.back() != "word9999") loaded = false;
        }
        // The counters are still set after a skip, so a failed run's figures appear next to the
        // error.
        if (!loaded) state.SkipWithError("the lesson was not read as expected");
        // With UseManualTime, the reported time is only the median load; awk's median goes to the
        // counters.
        state.SetIterationTime(median(ours));
        state.counters["loadLesson_s"] = median(ours);
        state.counters["awk_s"] = median(anchor);
        state.counters["loadLesson/awk"] = median(ours) / median(anchor);
    }
}

// Item ids handed from the untimed store writer to the timed runs, which look the nodes up by id
// in a fresh session.
struct LessonStore {
    int lesson = 0;
    int pasteTarget = 0;
};

// Root > "English 5" > the lesson "words" with 1,000 pairs and an item to paste into.
LessonStore writeLessonStore(const std::string& path) {
    HeadlessUi ui;
    Store store(ui);
    store.DB_open(path);
    // The bulk inserts are grouped in this batch and committed before the store is closed.
    store::Batch batch(store);
    LessonStore made;
    const int root = store.insertItemBulk(0, 1, store.internStringBulk("Root"));
    const int parent = store.insertItemBulk(root, 5, store.internStringBulk("English 5"));
    made.lesson = store.insertItemBulk(parent, 5, store.internStringBulk("words"));
    made.pasteTarget = store.insertItemBulk(parent, 5, store.internStringBulk("paste here"));
    std::vector<int32_t> pairs;
    for (int i = 0; i < kWrongPairs; ++i)
        pairs.push_back(store.insertItemBulk(made.lesson, 5, store.internStringBulk(pairLine(i))));
    // Child lists are written bottom up, each after all of its children exist.
    store.writeChildListBulk(made.lesson, pairs);
    store.writeChildListBulk(parent, {made.lesson, made.pasteTarget});
    store.writeChildListBulk(root, {parent});
    batch.commit();
    store.DB_close();
    return made;
}

// Answers every pair wrongly once, then rightly, and keeps "- automatisch erzeugen -".
struct WrongOnceWindow : VokTrainWindow {
    // The set's insert returns true the first time an id comes up. That first time, the pick is
    // the last choice whose id differs from the current one (a wrong answer). When the id comes
    // again, the pick is the choice that matches it. pick starts at 0 if no choice fits.
    bool showModal(VokTrainer& trainer) override {
        std::set<int> missed;
        while (trainer.state() != PassState::Finished) {
            const bool miss = missed.insert(trainer.currentId()).second;
            const auto& choices = trainer.view().choices;
            int pick = 0;
            for (size_t i = 0; i < choices.size(); ++i)
                if ((choices[i].id == trainer.currentId()) != miss) pick = static_cast<int>(i);
            trainer.choiceClick(pick);
            // A wrong answer stops the pass until forward is clicked.
            if (trainer.state() == PassState::Wrong) trainer.forwardClick();
        }
        trainer.linkChange(1);
        return false;  // the bench saves the links itself, timed
    }
};

std::vector<std::string> pasteLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < kWrongPairs; ++i) lines.push_back(". pasted line " + std::to_string(i));
    return lines;
}

void saveLinksOfThousandWrongPairs(benchmark::State& state) {
    BenchHome folder("quib-voktrain-bench");
    const std::string base = folder.store("base.quib");
    const std::string path = folder.store("run.quib");
    const LessonStore made = writeLessonStore(base);
    const std::vector<std::string> lines = pasteLines();
    for (auto _ : state) {
        std::vector<double> ours, anchor;
        bool saved = true;
        for (int run = 0; run < kRuns; ++run) {
            // Every run starts from a copy of the same untouched store, without the links and
            // pasted items of the run before.
            std::filesystem::copy_file(base, path,
                                       std::filesystem::copy_options::overwrite_existing);
            HeadlessUi ui;
            Settings settings;
            HeadlessSession session(ui, settings);
            session->store().DB_open(path);
            TreeLoader& loader = session->loader();
            loader.loadRoot();
            // The lesson's nodes are loaded before the trainer runs, so saveLinks and the registry
            // lookup find them.
            loader.ix_show(made.lesson);
            VokTrainCommand command(session->editingParts(), session->editor(), session->paster());
            command.trainer().seed(7);
            WrongOnceWindow window;
            command.m05_voktrainClick(window);
            // The link timing only counts if training left every pair as a wrongly answered one.
            if (command.trainer().errorItemIxes().size() != kWrongPairs) saved = false;
            TreeNode* lesson = session->registry().find(made.lesson);

            Clock::time_point start = Clock::now();
            saved = command.saveLinks(lesson) && saved;
            ours.push_back(seconds(start));

            TreeNode* target = session->registry().find(made.pasteTarget);
            // The target's children are loaded before the clock starts, so the paste's time leaves
            // out that load.
            loader.node_loadChildren(target);
            start = Clock::now();
            saved = session->paster().wi_pasteInProc(PasteList{lines, false}, target, true, true,
                                                     false) &&
                    saved;
            anchor.push_back(seconds(start));
            // The store is closed before the next run's copy overwrites its file.
            session->store().DB_close();
        }
        if (!saved) state.SkipWithError("the links or the paste were not made");
        state.SetIterationTime(median(ours));
        state.counters["saveLinks_s"] = median(ours);
        state.counters["paste_s"] = median(anchor);
        state.counters["saveLinks/paste"] = median(ours) / median(anchor);
    }
}

// One benchmark iteration already holds kRuns runs per side, so the library is held to a single
// one.
BENCHMARK(loadLessonOfTenThousandPairs)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(saveLinksOfThousandWrongPairs)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quib
