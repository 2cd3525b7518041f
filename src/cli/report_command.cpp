// quib-cli report STORE IX --works|--founds: files item IX into a report as the item menu's
// "Add to Works-Report" does, with the user's year pivot.
#include <cstdio>
#include <cstdlib>

#include "cli/cli_ui.h"
#include "cli/commands.h"
#include "cli/user_settings.h"
#include "reports/report_filing.h"
#include "session/headless_session.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"

namespace quib::cli {

namespace {

// valid stays false until parseArgs has accepted both a store and a positive item number; works
// defaults to the Works report.
struct ReportArgs {
    std::string store;
    int ix = 0;
    bool works = true;
    bool valid = false;
};

ReportArgs parseArgs(const std::vector<std::string>& args) {
    ReportArgs parsed;
    std::vector<std::string> plain;
    int reports = 0;
    // The report flags may stand anywhere, but exactly one must be given: "--works --founds"
    // counts two and is rejected. Every other argument, dashed or not, counts as plain.
    for (const std::string& arg : args) {
        if (arg == "--works" || arg == "--founds") {
            parsed.works = arg == "--works";
            ++reports;
        } else {
            plain.push_back(arg);
        }
    }
    if (plain.size() != 2 || reports != 1) return parsed;
    parsed.store = plain[0];
    char* end = nullptr;
    const long ix = std::strtol(plain[1].c_str(), &end, 10);
    parsed.ix = static_cast<int>(ix);
    // This rejects trailing characters, zero, negatives and values above int's range. For example,
    // "7" is valid, while "7a" and "0" are not.
    parsed.valid = !*end && ix > 0 && ix <= 0x7fffffff;
    return parsed;
}

}  // namespace

int runReport(const std::vector<std::string>& args) {
    const ReportArgs parsed = parseArgs(args);
    if (!parsed.valid) {
        std::fprintf(stderr, "usage: quib-cli report STORE IX --works|--founds\n");
        return 1;
    }
    const std::string path = fromOsPath(parsed.store);
    if (!fileExists(path)) {
        std::fprintf(stderr, "quib-cli: no such store file: %s\n", parsed.store.c_str());
        return 1;
    }
    CliUi ui;
    // The user's settings supply the year pivot that filing uses; sound is turned off for the
    // command line.
    Settings settings = userSettings();
    settings.sndx = false;
    HeadlessSession session(ui, settings);
    Store& store = session->store();
    // The store is opened writable because filing adds entries to it.
    if (!store.DB_open(path)) return 1;
    int code = 1;
    // The item is checked in the store first. Loading the root and showing the item then make it
    // the tree's selection, which report_add files. Code stays 1 if showing or filing fails.
    if (!store.readItemRow(parsed.ix)) {
        printMessage("no item " + std::to_string(parsed.ix));
    } else {
        session->loader().loadRoot();
        if (session->loader().ix_show(parsed.ix)) {
            const FilingResult result = session->reports().report_add(parsed.works);
            if (result.filed) {
                // Output is the date item's text and the new entry's number, separated by a tab.
                std::printf("%s\t%d\n", cp1252ToUtf8(result.dateItemText).c_str(), result.entryIx);
                code = 0;
            }
        }
    }
    store.DB_close();
    return code;
}

}  // namespace quib::cli
