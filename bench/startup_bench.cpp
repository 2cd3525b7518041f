// The window core's start on a store of a million items whose root has 275,022 children, next
// to the same start on a store of a thousand items (the anchor): open, load the root's level,
// list it. The wide store must start within 1.5 times the small one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/txp1.h"
#include "platform/headless_platform.h"
#include "platform/headless_ui.h"
#include "platform/instances.h"
#include "store/store.h"
#include "tree/content_list.h"
#include "bench_home.h"
#include "wide_store.h"

namespace quib {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;


// Seconds from nothing to a started core that lists the root; the median of three.
double startSeconds(const BenchHome& folder, const std::string& path, int& listed, int& boxes) {
    std::vector<double> runs;
    for (int run = 0; run < 3; ++run) {
        HeadlessUi ui;
        RecordingShell shell;
        SettableClock clock;
        LocalInstances instances;
        shell.useHome(folder.home());
        const Clock::time_point start = Clock::now();
        auto core = std::make_unique<Txp1>(Platform{ui, shell, clock, instances});
        core->start(path);
        runs.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        listed = static_cast<int>(core->session().contentList().rows().size());
        boxes = static_cast<int>(ui.messages().size() + ui.questions().size());
        core.reset();
    }
    std::sort(runs.begin(), runs.end());
    return runs[1];
}

void startWideStore(benchmark::State& state) {
    BenchHome folder("quib-startup-bench");
    const std::string small = folder.store("small.quib");
    const std::string wide = folder.store("wide.quib");
    writeWideStore(small, 275, 1000);
    writeWideStore(wide, 275022, 1000000);
    for (auto _ : state) {
        int listed = 0, boxes = 0;
        const double anchor = startSeconds(folder, small, listed, boxes);
        const double measured = startSeconds(folder, wide, listed, boxes);
        state.SetIterationTime(measured);
        state.counters["small_s"] = anchor;
        state.counters["wide_s"] = measured;
        state.counters["wide/small"] = measured / anchor;
        state.counters["listed"] = listed;
        state.counters["boxes"] = boxes;
    }
}

BENCHMARK(startWideStore)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quib
