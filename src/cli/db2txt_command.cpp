// quib-cli db2txt [--hotnotes] [--utf8] STORE TEXT: saves a whole store as tree text.
#include <cstdio>

#include "cli/cli_ui.h"
#include "cli/commands.h"
#include "exchange/db2txt.h"
#include "model/type_table.h"
#include "store/store.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"

namespace quib::cli {

int runDb2Txt(const std::vector<std::string>& args) {
    std::vector<std::string> paths;
    Db2TxtOptions options;
    for (const std::string& arg : args) {
        if (arg == "--hotnotes")
            options.addHotNotes = true;
        else if (arg == "--utf8")
            options.utf8 = true;
        else
            paths.push_back(arg);
    }
    if (paths.size() != 2) {
        std::fprintf(stderr, "usage: quib-cli db2txt [--hotnotes] [--utf8] STORE TEXT\n");
        return 1;
    }
    const std::string storePath = fromOsPath(paths[0]);
    if (!fileExists(storePath)) {
        std::fprintf(stderr, "quib-cli: no such store file: %s\n", paths[0].c_str());
        return 1;
    }
    CliUi ui;
    Store store(ui);
    // Saving only reads the store, so it may be open in a running quIb meanwhile.
    if (!store.DB_openReadOnly(storePath)) return 1;
    const TxCharList types;
    const Db2TxtResult result = db2txtSave(store, types, ui, fromOsPath(paths[1]), options);
    store.DB_close();
    if (result.cancelled) printMessage("db2txt cancelled, nothing written");
    return result.saved ? 0 : 1;
}

}  // namespace quib::cli
