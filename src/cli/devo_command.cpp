// quib-cli devo FILE|ADDRESS: the encyclopedia page analysis of the window's devo command, its
// tree text on standard output instead of the clipboard.
#include <cstdio>

#include "cli/cli_ui.h"
#include "cli/commands.h"
#include "cli/user_settings.h"
#include "devo/wiki_page_analysis.h"
#include "model/type_ids.h"
#include "net/http/http.h"
#include "util/cp1252.h"
#include "util/date_stamp.h"

namespace quib::cli {

namespace {

// An address is an item's text without its scheme; anything else names a file.
bool isAddress(const std::string& arg, std::string& address) {
    for (const char* scheme : {"https://", "http://"}) {
        if (arg.starts_with(scheme)) {
            address = arg.substr(std::string(scheme).size());
            return true;
        }
    }
    address = arg;
    return arg.find("/wiki/") != std::string::npos && arg.find('/') > 0 &&
           arg.find('/') == arg.find("/wiki/");
}

}  // namespace

int runDevo(const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0].starts_with("--")) {
        std::fprintf(stderr, "usage: quib-cli devo FILE|ADDRESS\n");
        return 1;
    }
    Settings settings = userSettings();
    CliUi ui;  // nobody to ask: a file that took the download's name is not replaced
    ui.onMessage = printMessage;
    InternetOptions options;
    HttpFetcher fetcher(ui, options);
    fetcher.useSettings(&settings);
    WikiPageAnalysis analysis(ui, settings, fetcher);

    std::string text;
    const bool address = isAddress(fromOsPath(args[0]), text);
    const DevoSource source =
        chooseDevoSource(address ? txInternet : txFile, text, analysis.domain());
    DevoText result;
    std::string message;
    if (!analysis.analyse(source, localNow(), result, message)) {
        if (!message.empty()) printMessage(message);
        return 1;
    }
    const std::string out = cp1252ToUtf8(result.text);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

}  // namespace quib::cli
