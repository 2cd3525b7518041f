// quib-cli info STORE: reads a store without changing it and prints what it holds.
#include <cstdio>

#include "cli/cli_ui.h"
#include "cli/commands.h"
#include "platform/headless_ui.h"
#include "store/schema.h"
#include "store/store.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"

namespace quib::cli {

// Exit 1 for usage, a missing or unopenable store, or any settings row that cannot be read;
// otherwise 0.
int runInfo(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: quib-cli info STORE\n");
        return 1;
    }
    const std::string path = fromOsPath(args[0]);
    if (!fileExists(path)) {
        std::fprintf(stderr, "quib-cli: no such store file: %s\n", args[0].c_str());
        return 1;
    }
    // printMessage is connected so the store's messages reach the terminal.
    HeadlessUi ui;
    ui.onMessage = printMessage;
    Store store(ui);
    if (!store.DB_openReadOnly(path)) return 1;

    std::printf("store: %s\n", args[0].c_str());
    std::printf("items: %d\n", store.pix_Count());
    std::printf("strings: %d\n", store.psx_Count());
    std::printf("settings rows (lfx, value, name):\n");
    // Cleared by any unreadable row, which turns the exit code into 1.
    bool allRows = true;
    // Rows are numbered from 1 to kSettingsRowCount inclusive. An unreadable row is skipped, so
    // the listing goes on.
    for (int lfx = 1; lfx <= store::kSettingsRowCount; ++lfx) {
        int value = 0;
        std::string name;
        if (!store.quIbTab_read(lfx, value, name)) {
            allRows = false;
            continue;
        }
        // lfx is right-aligned in 4 columns and value in 10, and the name is converted to UTF-8.
        std::printf("%4d %10d  %s\n", lfx, value, cp1252ToUtf8(name).c_str());
    }
    store.DB_close();
    return allRows ? 0 : 1;
}

}  // namespace quib::cli
