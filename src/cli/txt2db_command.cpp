// quib-cli txt2db TEXT [STORE]: builds a new store from a tree text file.
#include <unistd.h>

#include <cstdio>

#include "cli/cli_ui.h"
#include "cli/commands.h"
#include "exchange/txt2db.h"
#include "model/type_table.h"
#include "store/store.h"
#include "util/cp1252.h"

namespace quib::cli {

int runTxt2Db(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2) {
        std::fprintf(stderr, "usage: quib-cli txt2db TEXT [STORE]\n");
        return 1;
    }
    const std::string textPath = fromOsPath(args[0]);
    // Without a second argument, the store path is derived from the text file's path.
    const std::string storePath =
        args.size() == 2 ? fromOsPath(args[1]) : storePathForText(textPath);
    CliUi ui;
    Store store(ui);
    const TxCharList types;
    const Txt2DbResult result = txt2db(store, types, ui, textPath, storePath);
    // Closing only when the store is open covers the case where txt2db left it closed after a
    // failure.
    if (store.isOpen()) store.DB_close();
    // The status line is written only when standard error is a terminal, so redirected or piped
    // runs print nothing.
    if (result.created && ::isatty(STDERR_FILENO) == 1)
        std::fprintf(stderr, "quib-cli: %s: %s\n", toOsPath(storePath).c_str(),
                     result.statusText.c_str());
    // Success needs both a created store and a complete import; a created but incomplete store
    // still exits with 1.
    return result.created && result.complete ? 0 : 1;
}

}  // namespace quib::cli
