// Reading a large feed: our parser and item list next to libxml2 building its tree from the
// same bytes, in the same run. The ratio counter is ours / libxml2.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "net/xml/xml_object.h"
#include "net/xml/xml_parse.h"
#include "platform/headless_ui.h"

namespace {

namespace fs = std::filesystem;

// kItems sets both the feed size and the item-list length the loop expects: six lines per item, so
// 300000 lines for 50000 items.
constexpr int kItems = 50000;

// An RSS 2.0 feed of kItems items of about 600 bytes each (some 30 MB), written once per run
// to a temp file and removed at the end.
class GeneratedFeed {
public:
    // If mkdtemp fails, the constructor returns with an empty folder, path and byte string, so no
    // file is written and the destructor has nothing to remove.
    GeneratedFeed() {
        // mkdtemp rewrites the trailing XXXXXX in place, so it needs the writable buffer of this
        // non-const string.
        std::string pattern = (fs::temp_directory_path() / "quib-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        m_folder = pattern;
        m_path = m_folder + "/feed.xml";
        std::string text =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<rss version=\"2.0\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n<channel>\n"
            "<title>Bench News</title>\n<link>https://bench.example.org/</link>\n"
            "<lastBuildDate>Sat, 12 Dec 2026 09:15:00 +0100</lastBuildDate>\n";
        for (int i = 0; i < kItems; ++i) {
            const std::string n = std::to_string(i);
            // Each title holds an escaped ampersand and a two-byte UTF-8 sequence, so both parsers
            // decode an entity and non-ASCII text in every item.
            text += "<item>\n  <title>Story number " + n + " &amp; its \xC3\xA4nd</title>\n";
            text += "  <link>https://bench.example.org/stories/" + n + "</link>\n";
            text +=
                "  <guid isPermaLink=\"true\">https://bench.example.org/stories/" + n + "</guid>\n";
            // Hours cycle through 10 to 21 by i % 12; item 14, for example, gets 12:30:05.
            text += "  <pubDate>Fri, 11 Dec 2026 " + std::to_string(10 + i % 12) +
                    ":30:05 +0100</pubDate>\n";
            text += "  <category>Section " + std::to_string(i % 17) + "</category>\n";
            text += "  <dc:creator>Writer " + std::to_string(i % 101) + "</dc:creator>\n";
            // The 240-byte filler makes up most of each item's roughly 600 bytes, and the escaped
            // markup gives the parsers entities to decode.
            text += "  <description>&lt;p&gt;The story " + n +
                    " in full: " + std::string(240, 'x') +
                    " and a &lt;b&gt;bold&lt;/b&gt; end.&lt;/p&gt;</description>\n";
            text += "</item>\n";
        }
        text += "</channel>\n</rss>\n";
        // The text goes to the file before it is moved into m_bytes; swapping these two lines
        // would write an empty file.
        std::ofstream(m_path, std::ios::binary) << text;
        m_bytes = std::move(text);
    }
    ~GeneratedFeed() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        if (!m_folder.empty()) fs::remove_all(m_folder, ec);
    }
    GeneratedFeed(const GeneratedFeed&) = delete;
    GeneratedFeed& operator=(const GeneratedFeed&) = delete;

    const std::string& path() const { return m_path; }
    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_folder;
    std::string m_path;
    std::string m_bytes;
};

// A function-local static builds the feed once, on the first call, and removes its folder only at
// program exit.
const GeneratedFeed& feed() {
    static const GeneratedFeed generated;
    return generated;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One iteration: our parse of the file with the feed check and the item list, then libxml2's
// tree from the same bytes (no network, no entity substitution).
void feedParseAndItemListVsLibxml2(benchmark::State& state) {
    const GeneratedFeed& generated = feed();
    xmlInitParser();
    quib::HeadlessUi ui;
    quib::TxmlObjectMaster master(ui);
    double ours = 0, theirs = 0;
    size_t lines = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // Our side parses from the file path, so its time includes reading the file; libxml2
        // parses the copy already in memory.
        const int count = quib::xmlParse(ui, generated.path(), nullptr, &master);
        std::vector<std::string> items;
        // The item list is built inside the timed span, so quib_ms covers both parsing and
        // listing.
        master.itemList(items);
        ours += secondsSince(start);
        // The expected count is 6 * kItems = 300000.
        if (count <= 0 || items.size() != 6u * kItems) state.SkipWithError("feed not read");
        lines = items.size();

        start = std::chrono::steady_clock::now();
        xmlDoc* doc =
            xmlReadMemory(generated.bytes().data(), static_cast<int>(generated.bytes().size()),
                          "feed.xml", nullptr, XML_PARSE_NONET);
        if (!doc) state.SkipWithError("libxml2 refused the feed");
        // Freeing the tree happens inside the timed span, so libxml2's time covers both building
        // and releasing it.
        xmlFreeDoc(doc);
        theirs += secondsSince(start);
    }
    // Totals are averaged over the iterations. With five iterations and 2.5 s of our time in
    // total, quib_ms comes to 500.
    const double n = static_cast<double>(state.iterations());
    state.counters["quib_ms"] = ours / n * 1000;
    state.counters["libxml2_ms"] = theirs / n * 1000;
    // A ratio above 1 means ours is slower; a zero libxml2 total gives 0 instead of a division by
    // zero.
    state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
    // The size is reported in units of 2^20 bytes.
    state.counters["MB"] = static_cast<double>(generated.bytes().size()) / (1 << 20);
    state.counters["item_lines"] = static_cast<double>(lines);
}
// A fixed five iterations keep the 30 MB runs short, and real time is measured because both sides
// read and allocate.
BENCHMARK(feedParseAndItemListVsLibxml2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

}  // namespace
