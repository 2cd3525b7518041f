// quib-cli page STORE IX OUT.html [--options FILE] [--core]: the tree page of one item.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "cli/cli_ui.h"
#include "cli/commands.h"
#include "page/export/page_export.h"
#include "settings/data_folders.h"
#include "store/store.h"
#include "util/cp1252.h"
#include "util/date_stamp.h"
#include "util/file_helpers.h"
#include "util/version.h"

namespace quib::cli {

namespace {

int usage() {
    std::fprintf(stderr, "usage: quib-cli page STORE IX OUT.html [--options FILE] [--core]\n");
    return 1;
}

}  // namespace

int runPage(const std::vector<std::string>& args) {
    std::vector<std::string> plain;
    std::string optionsPath;
    bool coreOnly = false;
    // Flags may stand anywhere. --options consumes the next argument; as the last argument it
    // falls to the dash test and is a usage error. Any other argument starting with '-' is
    // rejected.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--core") {
            coreOnly = true;
        } else if (args[i] == "--options" && i + 1 < args.size()) {
            optionsPath = fromOsPath(args[++i]);
        } else if (!args[i].empty() && args[i][0] == '-') {
            return usage();
        } else {
            plain.push_back(args[i]);
        }
    }
    if (plain.size() != 3) return usage();
    char* end = nullptr;
    // The item number must be all digits and fit a positive int. For example, "12x" leaves end on
    // 'x', and "" parses as 0, so both are rejected.
    const long ix = std::strtol(plain[1].c_str(), &end, 10);
    if (!end || *end || ix <= 0 || ix > 2147483647L) {
        std::fprintf(stderr, "quib-cli: not an item number: %s\n", plain[1].c_str());
        return 1;
    }
    const std::string storePath = fromOsPath(plain[0]);
    if (!fileExists(storePath)) {
        std::fprintf(stderr, "quib-cli: no such store file: %s\n", plain[0].c_str());
        return 1;
    }
    CliUi ui;
    PageJob job;
    job.ix = static_cast<int>(ix);
    job.target = fromOsPath(plain[2]);
    // Options start from the defaults, and an options file is read against those same defaults.
    job.options = t2hOptions::startValues();
    if (!optionsPath.empty() &&
        !readExportOptions(optionsPath, t2hOptions::startValues(), job.options)) {
        std::fprintf(stderr, "quib-cli: cannot read the options file: %s\n",
                     cp1252ToUtf8(optionsPath).c_str());
        return 1;
    }
    // Writing as a file is always forced. --core clears kOptComplete after the options file is
    // read, so it overrides the file.
    job.options.set(kOptAsFile, true);
    if (coreOnly) job.options.set(kOptComplete, false);
    const std::string data = findProgramData();
    // The page template is read from the program data folder before the store is opened; if it
    // cannot be read, nothing is built.
    if (!readPageTemplate(data, job.templateLines, ui)) return 1;
    job.now = localNow();
    job.utcOffsetHours = utcOffsetHours();
    job.programName = std::string("quIb ") + kVersion;

    Store store(ui);
    // The store is opened read-only and closed as soon as the page is built. Writing the page and
    // its pictures from the data folder needs only the build.
    if (!store.DB_openReadOnly(storePath)) return 1;
    PageBuild build = buildTreePage(store, ui, job);
    store.DB_close();
    if (!build.ok) return 1;
    if (!writeTreePage(build, job.target, data + kPagePictureFolder, ui)) return 1;
    // The row count is printed only after the page has been written.
    std::printf("rows: %d\n", build.rows);
    return 0;
}

}  // namespace quib::cli
