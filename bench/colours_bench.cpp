// The colour names translator on a large names file, next to sort(1) sorting the same file
// (the anchor, its process start included): loading 100,000 lines (read, sort, both indexes)
// and then 10,000 look-ups, half by key and half by value, every other one a miss.
// Goal: within 2 times sort.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "colours/key_tran.h"
#include "platform/headless_ui.h"
#include "util/file_writer.h"

namespace quib {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLines = 100000;
constexpr int kLookUps = 10000;

double seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

std::string key(int i) {
    char text[16];
    std::snprintf(text, sizeof text, "$00%06X", (i * 2654435761u) & 0xFFFFFF);
    return text;
}

// Keys in scrambled order, as a names file grown by hand and by "def N" lines would be.
std::string namesFile() {
    std::string text;
    for (int i = 0; i < kLines; ++i) text += key(i) + "=colour name " + std::to_string(i) + "\r\n";
    return text;
}

void loadAndLookUpNames(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "quib-colours-bench";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "colorNames.txt").string();
    writeFileAtomically(path, namesFile());
    const std::string command = "LC_ALL=C sort -f '" + path + "' > /dev/null";
    for (auto _ : state) {
        std::vector<double> ours, anchor;
        int found = 0;
        for (int run = 0; run < 5; ++run) {
            Clock::time_point start = Clock::now();
            if (std::system(command.c_str()) != 0) state.SkipWithError("sort failed");
            anchor.push_back(seconds(start));
            HeadlessUi ui;
            TKeyTran names(ui);
            found = 0;
            start = Clock::now();
            names.load(path);
            for (int i = 0; i < kLookUps; ++i) {
                const int line = i * (kLines / kLookUps);
                const bool byKey = i % 2 == 0;
                const std::string item =
                    i % 4 < 2 ? (byKey ? key(line) : "colour name " + std::to_string(line))
                              : "missing " + std::to_string(i);
                found += names.giveItem(item, byKey).empty() ? 0 : 1;
            }
            ours.push_back(seconds(start));
        }
        if (found != kLookUps / 2) state.SkipWithError("look-ups found the wrong lines");
        state.SetIterationTime(median(ours));
        state.counters["keyTran_s"] = median(ours);
        state.counters["sort_s"] = median(anchor);
        state.counters["keyTran/sort"] = median(ours) / median(anchor);
    }
    std::filesystem::remove_all(folder);
}

BENCHMARK(loadAndLookUpNames)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quib
