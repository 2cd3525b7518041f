// quib-cli xcg PAGE KEYFILE...: the exchange blocks of a hand-kept page refreshed in place.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_ui.h"
#include "cli/commands.h"
#include "page/xcg.h"
#include "util/cp1252.h"

namespace quib::cli {

int runXcg(const std::vector<std::string>& args) {
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: quib-cli xcg PAGE.html KEYFILE.xcg.txt...\n");
        return 1;
    }
    CliUi ui;
    std::vector<std::string> keyFiles;
    for (size_t i = 1; i < args.size(); ++i) keyFiles.push_back(fromOsPath(args[i]));
    int replaced = 0;
    if (!refreshPageFile(fromOsPath(args[0]), keyFiles, ui, &replaced)) return 1;
    std::printf("replaced blocks: %d\n", replaced);
    return 0;
}

}  // namespace quib::cli
