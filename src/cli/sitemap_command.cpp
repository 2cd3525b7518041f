// quib-cli sitemap FILE: the sitemap with the newer server times as its lastmod values, as
// the text panel's "update sitemap.xml to clipBoard" makes it, written to standard output.
#include <cstdio>

#include "cli/cli_ui.h"
#include "cli/commands.h"
#include "cli/user_settings.h"
#include "net/http/http.h"
#include "net/websearch/sitemap_update.h"
#include "util/cp1252.h"

namespace quib::cli {

int runSitemap(const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0].rfind("--", 0) == 0) {
        std::fprintf(stderr, "usage: quib-cli sitemap FILE\n");
        return 1;
    }
    const Settings settings = userSettings();
    CliUi ui;
    ui.onMessage = printMessage;
    InternetOptions options;
    HttpFetcher fetcher(ui, options);
    fetcher.useSettings(&settings);
    const SitemapResult result =
        updateSitemap(fromOsPath(args[0]), headerProbe(fetcher, settings), ui);
    switch (result.outcome) {
        case SitemapOutcome::Changed:
            // The file's own bytes: a UTF-8 sitemap stays UTF-8.
            std::fwrite(result.xml.data(), 1, result.xml.size(), stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        case SitemapOutcome::Unchanged:
            return 2;
        case SitemapOutcome::Stopped:
            break;
    }
    return 1;
}

}  // namespace quib::cli
