// quib-cli check [--repair] STORE: the store checks without a window.
#include <cstdio>

#include "cli/cli_ui.h"
#include "cli/commands.h"
#include "store/store.h"
#include "util/cp1252.h"
#include "util/date_stamp.h"
#include "util/file_helpers.h"
#include "validation/store_check.h"

namespace quib::cli {

namespace {

// Exit codes: kFound also covers a repair that failed or left findings.
constexpr int kClean = 0;
constexpr int kFound = 1;
constexpr int kUnreadable = 2;

void printFindings(const StoreCheck& check, const char* prefix) {
    for (const Finding& finding : check.findings)
        std::printf("%s%s\n", prefix, cp1252ToUtf8(findingLine(finding)).c_str());
}

// Only an Integrity finding marks the file itself as damaged; every other kind may be repairable.
bool damagedFile(const StoreCheck& check) {
    for (const Finding& finding : check.findings)
        if (finding.kind == FindingKind::Integrity) return true;
    return false;
}

// The file is opened for writing only after a read-only look found something to repair, so
// a file that is no store, or whose pages are damaged, is never written to.
int repair(Store& store, const std::string& path) {
    // The read-only handle is closed before the writable open. If reopening fails, the result is
    // kUnreadable even though the first look succeeded.
    store.DB_close();
    if (!store.DB_open(path)) return kUnreadable;
    RepairResult result = repairStore(store, localNow());
    if (!result.done) {
        std::fprintf(stderr, "quib-cli: the repairs failed; the store is as it was\n");
        store.DB_close();
        return kFound;
    }
    // Checks again after repairing, so the "not repaired" lines show only what is left. The result
    // is clean only when that check is readable and finds nothing.
    StoreCheck after = checkStore(store);
    store.DB_close();
    std::printf("repaired %d finding(s)\n", result.repaired);
    printFindings(after, "not repaired: ");
    return after.readable && after.findings.empty() ? kClean : kFound;
}

}  // namespace

int runCheck(const std::vector<std::string>& args) {
    bool withRepair = false;
    std::vector<std::string> files;
    for (const std::string& arg : args) {
        if (arg == "--repair")
            withRepair = true;
        else
            files.push_back(arg);
    }
    // A wrong argument count returns 2, the same code as an unreadable store.
    if (files.size() != 1) {
        std::fprintf(stderr, "usage: quib-cli check [--repair] STORE\n");
        return kUnreadable;
    }
    const std::string path = fromOsPath(files[0]);
    if (!fileExists(path)) {
        std::fprintf(stderr, "quib-cli: no such store file: %s\n", files[0].c_str());
        return kUnreadable;
    }
    CliUi ui;
    Store store(ui);
    if (!store.DB_openReadOnly(path)) return kUnreadable;
    StoreCheck check = checkStore(store);
    if (!check.readable) {
        std::fprintf(stderr, "quib-cli: the store cannot be read (%s): %s\n", check.error.c_str(),
                     files[0].c_str());
        return kUnreadable;
    }
    printFindings(check, "");
    // Without findings, --repair never reopens the file for writing.
    if (check.findings.empty()) return kClean;
    if (!withRepair) return kFound;
    // A single Integrity finding blocks every repair, including those of other kinds.
    if (damagedFile(check)) {
        std::fprintf(stderr,
                     "quib-cli: the file itself is damaged; nothing was repaired (export it "
                     "with db2txt and build a new store with txt2db)\n");
        return kFound;
    }
    return repair(store, path);
}

}  // namespace quib::cli
