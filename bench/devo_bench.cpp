// The encyclopedia page analysis over a generated 5 MB wikitext and a 10 MB saved page, each
// next to `grep -o` pulling the "[[...]]" links out of the same file in the same run; the
// ratio counter is ours / grep. Two more runs feed 1 and 2 MB of openers without closers
// ("{{" and "[["), whose times must grow with the size, not with its square.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "devo/page_analysis.h"
#include "devo/raw_analysis.h"
#include "util/file_helpers.h"

namespace {

namespace fs = std::filesystem;

// Owns a file written into a fresh folder that mkdtemp makes under the temporary directory; the
// destructor removes the folder along with the file.
class BenchFile {
public:
    BenchFile(const std::string& name, const std::string& bytes) {
        std::string pattern = (fs::temp_directory_path() / "quib-bench-XXXXXX").string();
        // If mkdtemp fails the object stays empty: path() is an empty string, size() is 0, and the
        // destructor removes nothing.
        if (!::mkdtemp(pattern.data())) return;
        m_folder = pattern;
        m_path = m_folder + "/" + name;
        std::ofstream(m_path, std::ios::binary) << bytes;
        m_size = bytes.size();
    }
    ~BenchFile() {
        std::error_code ec;
        if (!m_folder.empty()) fs::remove_all(m_folder, ec);
    }
    BenchFile(const BenchFile&) = delete;
    BenchFile& operator=(const BenchFile&) = delete;
    const std::string& path() const { return m_path; }
    size_t size() const { return m_size; }

private:
    std::string m_folder, m_path;
    size_t m_size = 0;
};

std::string wikitext(size_t bytes) {
    std::string text = "{{Infobox settlement\n| name = Bench\n| country = [[Freedonia]]\n}}\n";
    // Appends one paragraph line at a time until the text reaches the requested size, so it can
    // run up to one line over, plus the closing category line; every 40th line also opens a
    // section with a main template.
    for (int i = 0; text.size() < bytes; ++i) {
        const std::string n = std::to_string(i);
        if (i % 40 == 0) text += "\n== Section " + n + " ==\n{{main|Main article " + n + "}}\n";
        text += "The [[Town " + n + "]] lies by the [[River " + n + "|river]].<ref name=\"r" + n +
                "\">[[Cited " + n + "]]</ref> <!-- note " + n + " --> See [http://x.org/" + n +
                " map] and {{convert|" + n + "|km}} of ''coast''.\n";
    }
    return text + "[[Category:Bench towns]]\n";
}

std::string savedPage(size_t bytes) {
    std::string text =
        "<html lang=\"en\"><body class=\"mediawiki\"><h1 id=\"firstHeading\">Bench</h1>"
        "<div id=\"mw-content-text\"><table class=\"infobox\"><tr><td>"
        "<a href=\"/wiki/Freedonia\">F</a></td></tr></table>\n";
    // Grows by the same rule as wikitext: HTML paragraphs until the size is reached, a heading on
    // every 40th line and a list plus a nested table on every 10th.
    for (int i = 0; text.size() < bytes; ++i) {
        const std::string n = std::to_string(i);
        if (i % 40 == 0)
            text += "<h2><span class=\"mw-headline\" id=\"Section_" + n + "\">S</span></h2>\n";
        text += "<p>The <a href=\"/wiki/Town_" + n +
                "\" title=\"Town\">town</a> by the "
                "<a href=\"/wiki/River_" +
                n + "\">[[river]]</a> and <b>more</b> text.</p>\n";
        if (i % 10 == 0)
            text += "<ul><li><a href=\"/wiki/List_" + n +
                    "\">l</a></li></ul><table><tr><td>"
                    "<a href=\"/wiki/Cell\">c</a></td></tr></table>\n";
    }
    return text + "<ol class=\"references\"></ol></div></body></html>\n";
}

std::string openers(size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += "{{[[ a ";
    return text;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One iteration: our reading and analysis of the file, then grep over the same file.
template <class Analyse>
void againstGrep(benchmark::State& state, const BenchFile& file, Analyse analyse) {
    // Into a file: grep stops at the first match when its output is /dev/null.
    const std::string grep =
        "grep -o '\\[\\[[^]]*\\]\\]' '" + file.path() + "' > '" + file.path() + ".links'";
    // These are totals over all iterations; the counters below divide by the iteration count to
    // give a mean per run.
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::string text;
        if (!quib::readWholeFile(file.path(), text)) state.SkipWithError("file not read");
        if (!analyse(text)) state.SkipWithError("analysis failed");
        ours += secondsSince(start);
        start = std::chrono::steady_clock::now();
        // Only a failure to run counts here, because grep exits non-zero when nothing matches, as
        // with the openers file, which holds no "]]".
        if (std::system(grep.c_str()) < 0) state.SkipWithError("grep did not run");
        theirs += secondsSince(start);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["quib_ms"] = ours / n * 1000;
    state.counters["grep_ms"] = theirs / n * 1000;
    // Guarded so that a zero grep time yields 0 instead of a division by zero.
    state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
    // Size in mebibytes: 5 << 20 bytes shows as 5.
    state.counters["MB"] = static_cast<double>(file.size()) / (1 << 20);
}

bool raw(const std::string& text) {
    const quib::RawArticle article{"en", "Bench", "en.wikipedia.org/wiki/Bench", "/b.txt", true};
    // The article fields are fixed; success means the raw analysis produced some text.
    return !quib::rawTreeText(text, article, quib::DateTime{}).text.empty();
}

bool page(const std::string& text) {
    quib::DevoText result;
    std::string message;
    return quib::pageTreeText(text, "wikipedia.org", quib::DateTime{}, result, message);
}

void rawWikitext5MbVsGrep(benchmark::State& state) {
    // Static, so the 5 MB text is generated and written only on the first call and removed when
    // the program exits.
    static const BenchFile file("wp_w__Bench__26_1211__(en).txt", wikitext(5 << 20));
    againstGrep(state, file, raw);
}

void savedPage10MbVsGrep(benchmark::State& state) {
    static const BenchFile file("wp__Bench__26_1211__(en).htm", savedPage(10 << 20));
    againstGrep(state, file, page);
}

void openersWithoutClosers(benchmark::State& state) {
    // Not static: each argument gets its own file of range(0) << 20 bytes, so 1 gives 1,048,576
    // and 2 gives 2,097,152, removed when the call returns.
    const BenchFile file("wp_w__Open__26_1211__(en).txt", openers(state.range(0) << 20));
    againstGrep(state, file, raw);
}

BENCHMARK(rawWikitext5MbVsGrep)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(savedPage10MbVsGrep)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
// Two sizes let the times be compared: when the input doubles, the time should double, not
// quadruple.
BENCHMARK(openersWithoutClosers)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

}  // namespace
