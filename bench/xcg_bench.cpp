// Refreshing the exchange blocks of a large hand-kept page next to reading and writing the
// same bytes, in the same run. The ratio counter is refresh / (read + write).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "page/xcg.h"
#include "platform/headless_ui.h"
#include "util/file_helpers.h"

namespace {

namespace fs = std::filesystem;

// Block b uses key b % kKeys, so each of the ten key files serves 100 blocks.
constexpr int kLines = 100000;
constexpr int kBlocks = 1000;
constexpr int kKeys = 10;

// The same marker line heads key k's file and every block with b % kKeys == k.
std::string opener(int key) {
    return std::string("<!-- xcg=part").append(std::to_string(key)) + " -->";
}

// A page of kLines lines holding kBlocks blocks over kKeys key files and a title line, in a
// temp folder removed at the end.
class GeneratedPage {
public:
    GeneratedPage() {
        std::string pattern = (fs::temp_directory_path() / "quib-bench-XXXXXX").string();
        // mkdtemp fills the Xs in place; on failure the folder stays empty, so the destructor
        // removes nothing.
        if (!::mkdtemp(pattern.data())) return;
        m_folder = pattern;
        m_page = m_folder + "/page.html";
        // 100000 / 1000 - 7 = 93 rows, plus seven block lines, makes 100 lines per block and
        // 100,000 in all, with the title line besides.
        const int between = kLines / kBlocks - 7;  // opener, five old lines, closer
        m_bytes = "<title>old title</title>\r\n";
        for (int b = 0; b < kBlocks; ++b) {
            for (int i = 0; i < between; ++i)
                m_bytes += "<tr><td class=\"text\">row " + std::to_string(b * between + i) +
                           " of the hand-kept page with some text</td></tr>\r\n";
            m_bytes += opener(b % kKeys) + "\r\n";
            for (int i = 0; i < 5; ++i) m_bytes += "<a href=\"old.html\">old link</a>\r\n";
            m_bytes += "<!-- /xcg -->\r\n";
        }
        // Key files hold six new links against the blocks' five old ones, so every refreshed block
        // grows by one line.
        for (int k = 0; k < kKeys; ++k) {
            std::string key = opener(k) + "\r\n";
            for (int i = 0; i < 6; ++i)
                key += "<a href=\"new" + std::to_string(i) + ".html\">new link</a>\r\n";
            key += "<!-- /xcg -->\r\n";
            m_keys.push_back(m_folder + "/part" + std::to_string(k) + ".xcg.txt");
            quib::writeFileAtomically(m_keys.back(), key);
        }
        // The title file is the one extra key, which is why the refresh must report kBlocks + 1
        // replacements.
        m_keys.push_back(m_folder + "/title.xcg.txt");
        quib::writeFileAtomically(m_keys.back(), "<title>new title</title>\r\n");
    }
    ~GeneratedPage() {
        std::error_code ec;
        if (!m_folder.empty()) fs::remove_all(m_folder, ec);
    }
    GeneratedPage(const GeneratedPage&) = delete;
    GeneratedPage& operator=(const GeneratedPage&) = delete;

    // Rewrites the original bytes, so each timed step starts from the unrefreshed page.
    void restore() const { quib::writeFileAtomically(m_page, m_bytes); }
    const std::string& page() const { return m_page; }
    const std::vector<std::string>& keys() const { return m_keys; }
    size_t bytes() const { return m_bytes.size(); }

private:
    std::string m_folder;
    std::string m_page;
    std::string m_bytes;
    std::vector<std::string> m_keys;
};

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void xcgRefreshVsReadWrite(benchmark::State& state) {
    // Static, so the page and keys are made once and removed at program exit.
    static const GeneratedPage generated;
    quib::HeadlessUi ui;
    double ours = 0, anchor = 0;
    int replaced = 0;
    for (auto _ : state) {
        generated.restore();
        auto start = std::chrono::steady_clock::now();
        // replaced must be 1,001: each of the 1,000 blocks plus the title.
        if (!quib::refreshPageFile(generated.page(), generated.keys(), ui, &replaced) ||
            replaced != kBlocks + 1)
            state.SkipWithError("page not refreshed");
        ours += secondsSince(start);

        // Restored again, untimed, so the copy reads the same original bytes the refresh read.
        generated.restore();
        start = std::chrono::steady_clock::now();
        std::string text;
        if (!quib::readWholeFile(generated.page(), text) ||
            !quib::writeFileAtomically(generated.page(), text))
            state.SkipWithError("page not copied");
        anchor += secondsSince(start);
    }
    // Totals are divided by the iteration count (10) to give per-iteration milliseconds.
    const double n = static_cast<double>(state.iterations());
    state.counters["xcg_ms"] = ours / n * 1000;
    state.counters["read_write_ms"] = anchor / n * 1000;
    // Guards against dividing by a zero anchor time.
    state.counters["ratio"] = anchor > 0 ? ours / anchor : 0;
    state.counters["MB"] = static_cast<double>(generated.bytes()) / (1 << 20);
    // Holds the count from the last iteration only.
    state.counters["blocks"] = replaced;
}
// Real time is used because most of the work is file input and output, which CPU time would leave
// out.
BENCHMARK(xcgRefreshVsReadWrite)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace
