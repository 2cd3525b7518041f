// quib-cli index STORE [--delete]: builds or refreshes the search index of a store (it lives
// in the cache folder; the store file is only read) and prints its state; --delete removes it.
#include <sys/stat.h>

#include <cstdio>

#include "cli/cli_ui.h"
#include "cli/commands.h"
#include "store/store.h"
#include "textindex/side_index.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"

namespace quib::cli {

namespace {

long long fileSize(const std::string& osPath) {
    struct stat info {};
    return ::stat(osPath.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : 0;
}

}  // namespace

int runIndex(const std::vector<std::string>& args) {
    const bool remove = args.size() == 2 && args[1] == "--delete";
    if (args.empty() || args.size() > 2 || (args.size() == 2 && !remove)) {
        std::fprintf(stderr, "usage: quib-cli index STORE [--delete]\n");
        return 2;
    }
    const std::string path = fromOsPath(args[0]);
    if (!fileExists(path)) {
        std::fprintf(stderr, "quib-cli: no such store file: %s\n", args[0].c_str());
        return 2;
    }
    CliUi ui;
    Store store(ui);
    if (!store.DB_openReadOnly(path)) return 2;
    SideIndex index(false);
    index.attach(store);
    if (remove) {
        const bool removed = index.deleteIndexFile();
        if (!removed)
            std::fprintf(stderr, "quib-cli: the index could not be removed\n");
        else
            std::printf("index removed: %s\n", index.indexPath().c_str());
        return removed ? 0 : 1;
    }
    const bool wasCurrent = index.isCurrent();
    std::string message;
    if (!wasCurrent && !index.buildNow(message)) {
        std::fprintf(stderr, "quib-cli: index not built: %s\n", message.c_str());
        return 1;
    }
    std::printf("index %s: %s (%lld bytes)\n", wasCurrent ? "current" : "built",
                index.indexPath().c_str(), fileSize(index.indexPath()));
    return 0;
}

}  // namespace quib::cli
