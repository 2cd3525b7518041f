// quib-cli search [--case] [--no-links] [--no-reports] [--sorted] [--first N] [--no-index]
// STORE TEXT: the search of the main window without a window, one line per hit. The hits are
// printed as the store finds them; --sorted prints them in the order of the window's result
// list instead, once all are found. The search index is used while it is current.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cli/cli_ui.h"
#include "cli/commands.h"
#include "model/type_table.h"
#include "search/hit_stream.h"
#include "search/search.h"
#include "store/store.h"
#include "textindex/side_index.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"

namespace quib::cli {

namespace {

constexpr int kHits = 0;
constexpr int kNoHits = 1;
constexpr int kUnusable = 2;

// Nobody is there to answer: every hit is wanted ("Break search?" gets No) and a fallback's
// results are shown (OK). The question goes to standard error like a message.
class SearchUi : public CliUi {
public:
    Answer ask(const std::string& text, const std::string& caption, Buttons buttons,
               Answer defaultAnswer) override {
        HeadlessUi::answerNext(buttons == Buttons::OkCancel ? Answer::Ok : Answer::No);
        printMessage(caption + ": " + text);
        return HeadlessUi::ask(text, caption, buttons, defaultAnswer);
    }
};

struct SearchArgs {
    SearchOptions options;
    long first = -1;  // print only this many hit lines; -1 for all
    bool sorted = false;
    bool useIndex = true;
    std::vector<std::string> files;
    bool valid = true;
};

SearchArgs parseArgs(const std::vector<std::string>& args) {
    SearchArgs parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--case") {
            parsed.options.caseSensitive = true;
        } else if (arg == "--no-links") {
            parsed.options.showLinks = false;
        } else if (arg == "--no-reports") {
            parsed.options.showReports = false;
        } else if (arg == "--no-index") {
            parsed.useIndex = false;
        } else if (arg == "--sorted") {
            parsed.sorted = true;
        } else if (arg == "--first" && i + 1 < args.size()) {
            char* end = nullptr;
            parsed.first = std::strtol(args[++i].c_str(), &end, 10);
            if (*end || parsed.first < 0) parsed.valid = false;
        } else {
            parsed.files.push_back(arg);
        }
    }
    if (parsed.files.size() != 2) parsed.valid = false;
    return parsed;
}

void printHit(const SearchHitRow& hit, const TxCharList& types) {
    const int id = std::abs(hit.tx);
    const std::string text = types.tx_tx2TxChars(id, hit.tx < 0, true) + hit.text;
    std::printf("%d\t%s\t%s\n", hit.ix, cp1252ToUtf8(text).c_str(),
                cp1252ToUtf8(hit.parentText).c_str());
}

void printHits(Search& search, const TxCharList& types, long first) {
    const int count = search.hitCount();
    const long shown = first < 0 ? count : std::min<long>(first, count);
    for (int row = 0; row < shown; ++row) printHit(search.hitRow(row), types);
}

// Prints the hits as they are found; the number printed, 0 when there was none (or the
// request cannot be streamed) and the whole search must tell why.
long printFoundHits(Store& store, Ui& ui, const TxCharList& types, const SearchArgs& parsed,
                    const std::string& text) {
    PreparedSearch prepared = prepareSearchRequest(text, parsed.options, types);
    if (parsed.sorted || parsed.first == 0 || !prepared.problem.empty() ||
        !canStreamHits(prepared.request))
        return 0;
    long printed = 0;
    store.inOneReadSnapshot([&] {
        streamHits(store, ui, prepared.request, parsed.options, [&](const SearchHitRow& hit) {
            printHit(hit, types);
            ++printed;
            return parsed.first < 0 || printed < parsed.first;
        });
    });
    return printed;
}

}  // namespace

int runSearch(const std::vector<std::string>& args) {
    SearchArgs parsed = parseArgs(args);
    if (!parsed.valid) {
        std::fprintf(stderr,
                     "usage: quib-cli search [--case] [--no-links] [--no-reports] [--sorted] "
                     "[--first N] [--no-index] STORE TEXT\n");
        return kUnusable;
    }
    const std::string path = fromOsPath(parsed.files[0]);
    if (!fileExists(path)) {
        std::fprintf(stderr, "quib-cli: no such store file: %s\n", parsed.files[0].c_str());
        return kUnusable;
    }
    SearchUi ui;
    Store store(ui);
    if (!store.DB_openReadOnly(path)) return kUnusable;
    // The side index answers when it describes the store as it is; it is never built here.
    SideIndex index(false);
    if (parsed.useIndex) index.attach(store);
    TxCharList types;
    // What the search box does with every text typed or pasted into it.
    const std::string text = normaliseSearchBoxText(utf8ToCp1252(parsed.files[1]));
    if (printFoundHits(store, ui, types, parsed, text) > 0) return kHits;
    Search search(store, nullptr, nullptr, types, ui);
    search.setOptions(parsed.options);
    SearchOutcome outcome = search.searchButtonClicked(text);
    if (outcome != SearchOutcome::Listed && outcome != SearchOutcome::Jumped) return kNoHits;
    printHits(search, types, parsed.first);
    return search.hitCount() > 0 ? kHits : kNoHits;
}

}  // namespace quib::cli
