// Unpacking a feed download against the previous one: 10,000 entries each, 500 of them new.
// Its anchor in the same run is parsing both files alone; the ratio counter is unpack / parse.
// The duplicate check is hashed, so the unpack should stay within twice the parse.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "feeds/feed_channels.h"
#include "feeds/feed_unpack.h"
#include "model/type_table.h"
#include "net/xml/xml_object.h"
#include "net/xml/xml_parse.h"

namespace {

namespace fs = std::filesystem;

// Each feed file holds kEntries items; the current one starts kNew numbers later than the previous
// one.
constexpr int kEntries = 10000;
constexpr int kNew = 500;

// Builds an RSS 2.0 feed of items numbered first to first + kEntries - 1; Files passes 0 and kNew,
// so the previous feed holds 0 to 9999, the current one 500 to 10499, and 10000 to 10499 are the
// new entries.
std::string feedText(int first) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rss version=\"2.0\">\n<channel>\n"
        "<title>Bench feed</title>\n<link>https://bench.example.org/</link>\n";
    // Newest first, as feeds list them.
    for (int i = first + kEntries - 1; i >= first; --i) {
        const std::string n = std::to_string(i);
        text += "<item><title>Story " + n + " &amp; more</title>";
        text += "<link>https://bench.example.org/s/" + n + "</link>";
        // One story a minute, newer with every number.
        const std::time_t when = 1796000000 + static_cast<std::time_t>(i) * 60;
        char date[64];
        std::tm tm{};
        gmtime_r(&when, &tm);
        std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S GMT", &tm);
        text += std::string("<pubDate>") + date + "</pubDate>";
        // Only 101 distinct authors, so many entries share one.
        text += "<author>Writer Number" + std::to_string(i % 101) + "</author>";
        // The description carries escaped markup and 200 filler bytes, giving each item a
        // realistic weight.
        text += "<description>&lt;p&gt;Story " + n + ": " + std::string(200, 'x') +
                "&lt;/p&gt;</description></item>\n";
    }
    return text + "</channel>\n</rss>\n";
}

class Files {
public:
    // Writes both feeds once into a fresh mkdtemp folder; if mkdtemp fails, the folder name stays
    // empty and the destructor removes nothing.
    Files() {
        std::string pattern = (fs::temp_directory_path() / "quib-feeds-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        m_folder = pattern;
        std::ofstream(previous(), std::ios::binary) << feedText(0);
        std::ofstream(current(), std::ios::binary) << feedText(kNew);
    }
    ~Files() {
        std::error_code ec;
        if (!m_folder.empty()) fs::remove_all(m_folder, ec);
    }
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;
    std::string previous() const { return m_folder + "/b__202612100930.xml"; }
    std::string current() const { return m_folder + "/b__202612110930.xml"; }

private:
    std::string m_folder;
};

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void feedUnpackVsParse(benchmark::State& state) {
    // Static, so the files are written once and shared by every run of this function.
    static const Files files;
    quib::QuietUi ui;
    quib::TxmlObjectMaster master(ui);
    quib::TxCharList types;
    double unpack = 0, parse = 0;
    int added = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::vector<std::string> lines;
        // The previous file is given, so only entries absent from it should count; the check below
        // expects exactly kNew.
        added =
            quib::unpackFeedLines(master, files.current(), files.previous(), "", types, 0, lines);
        unpack += secondsSince(start);
        if (added != kNew) state.SkipWithError("unexpected number of new entries");

        start = std::chrono::steady_clock::now();
        // The anchor parses both files into the same object master that the unpack used; a count
        // of zero or less means a file was not read.
        const int a = quib::xmlParse(ui, files.current(), nullptr, &master);
        const int b = quib::xmlParse(ui, files.previous(), nullptr, &master);
        parse += secondsSince(start);
        if (a <= 0 || b <= 0) state.SkipWithError("feeds not read");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["unpack_ms"] = unpack / n * 1000;
    state.counters["parse_both_ms"] = parse / n * 1000;
    // This is a ratio of total times, which equals the ratio of the mean per-iteration times.
    state.counters["ratio"] = parse > 0 ? unpack / parse : 0;
    state.counters["new_entries"] = added;
}
BENCHMARK(feedUnpackVsParse)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// An update's work on one download: the unpack and the summary its download item shows, next
// to parsing the file once. The ratio counter is update / one parse.
void feedUpdateFileWork(benchmark::State& state) {
    // A separate static Files object, so this bench writes its own pair of files.
    static const Files files;
    quib::QuietUi ui;
    quib::TxmlObjectMaster master(ui);
    quib::TxCharList types;
    double update = 0, parse = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::vector<std::string> lines;
        quib::FeedChannelInfo info;
        const int added =
            quib::unpackFeedLines(master, files.current(), {}, "", types, 0, lines, &info);
        const std::string& summary = info.summary;
        update += secondsSince(start);
        if (added != kEntries || summary.empty()) state.SkipWithError("feed not unpacked");

        start = std::chrono::steady_clock::now();
        // One parse of the current file only: the work the update is compared against.
        if (quib::xmlParse(ui, files.current(), nullptr, &master) <= 0)
            state.SkipWithError("feed not read");
        parse += secondsSince(start);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["update_ms"] = update / n * 1000;
    state.counters["parse_once_ms"] = parse / n * 1000;
    state.counters["ratio"] = parse > 0 ? update / parse : 0;
}
BENCHMARK(feedUpdateFileWork)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
