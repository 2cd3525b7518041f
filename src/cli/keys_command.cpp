// quib-cli keys STORE: the key manager's key lines of a store, one a line in UTF-8.
#include <cstdio>

#include "cli/cli_ui.h"
#include "cli/commands.h"
#include "keys/key_lines.h"
#include "store/store.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"

namespace quib::cli {

int runKeys(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: quib-cli keys STORE\n");
        return 1;
    }
    const std::string path = fromOsPath(args[0]);
    if (!fileExists(path)) {
        std::fprintf(stderr, "quib-cli: no such store file: %s\n", args[0].c_str());
        return 1;
    }
    CliUi ui;
    Store store(ui);
    if (!store.DB_openReadOnly(path)) return 1;
    std::vector<std::string> lines;
    const bool collected = storeKeyLines(store, ui, lines);
    for (const std::string& line : lines) std::printf("%s\n", cp1252ToUtf8(line).c_str());
    return collected && !lines.empty() ? 0 : 1;
}

}  // namespace quib::cli
