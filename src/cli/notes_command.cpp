// quib-cli notes STORE [--set FILE]: prints the store's hotNotes, or replaces them.
#include <cstdio>

#include "cli/cli_ui.h"
#include "cli/commands.h"
#include "notes/stored_notes.h"
#include "store/store.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"

namespace quib::cli {

namespace {

// Returns 1 when storedNotes gives no text. Otherwise it prints the notes converted from
// Windows-1252 to UTF-8 and returns 0. A newline is added only when the notes are non-empty and do
// not already end in one, so empty notes print nothing.
int printNotes(Store& store) {
    std::optional<std::string> text = storedNotes(store);
    if (!text) return 1;
    std::fputs(cp1252ToUtf8(*text).c_str(), stdout);
    if (!text->empty() && text->back() != '\n') std::fputc('\n', stdout);
    return 0;
}

int setNotes(Store& store, Ui& ui, const std::string& file) {
    std::string bytes;
    // A file that cannot be read is reported by the name as typed, and the store is left
    // unchanged.
    if (!readWholeFile(fromOsPath(file), bytes)) {
        std::fprintf(stderr, "quib-cli: cannot read the notes file: %s\n", file.c_str());
        return 1;
    }
    // The file is UTF-8, as the notes are printed; the store keeps Windows-1252.
    return replaceStoredNotes(store, ui, utf8ToCp1252(bytes)) ? 0 : 1;
}

}  // namespace

int runNotes(const std::vector<std::string>& args) {
    // Setting needs exactly three arguments in the order STORE --set FILE. For example, "s.db
    // n.txt --set" is a usage error.
    const bool set = args.size() == 3 && args[1] == "--set";
    if (args.size() != 1 && !set) {
        std::fprintf(stderr, "usage: quib-cli notes STORE [--set FILE]\n");
        return 1;
    }
    const std::string path = fromOsPath(args[0]);
    if (!fileExists(path)) {
        std::fprintf(stderr, "quib-cli: no such store file: %s\n", args[0].c_str());
        return 1;
    }
    CliUi ui;
    Store store(ui);
    // Only --set opens the store for writing; printing opens it read-only.
    if (!(set ? store.DB_open(path) : store.DB_openReadOnly(path))) return 1;
    const int code = set ? setNotes(store, ui, args[2]) : printNotes(store);
    // The store is closed on both paths before the command's code is returned.
    store.DB_close();
    return code;
}

}  // namespace quib::cli
