#include "net/http/page_download.h"

#include <sys/stat.h>

#include "net/http/download_names.h"
#include "net/http/http_fetcher.h"
#include "net/http/internet_options.h"
#include "platform/ui.h"
#include "settings/settings.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"

namespace quib {

namespace {

// Anything at all under that name, a link or a folder too: only the user may replace it.
bool nameTaken(const std::string& path) {
    struct stat st {};
    return ::lstat(toOsPath(path).c_str(), &st) == 0;
}

}  // namespace

std::string downloadPage(const std::string& address, const Settings& settings, HttpFetcher& fetcher,
                         DownloadDialogs& dialogs, Ui& ui, const DateTime& today) {
    const std::string folder = settings.down;
    if (folder.empty() || !folderExists(folder)) {
        ui.message("Download Directory not found:\r" + folder + "\r\r" +
                   "redefine in main menu 'settings'");
        return {};
    }
    const std::string page = address.substr(0, address.find('#'));
    const std::string name =
        downloadFileName(page, DownloadNameRules{settings.wpPraefix, kEncyclopediaDomain, today});
    std::string path = folder + (folder.back() == '/' ? "" : "/") + name;
    bool replaceChosen = false;
    if (nameTaken(path)) {
        dialogs.bringToFront();
        path = dialogs.saveFileAs("File already exists", folder, name);
        if (path.empty()) return {};
        // The save dialog asked before it offered a taken name.
        replaceChosen = nameTaken(path);
    }
    if (!fetcher.fi_wwwLoad(page, path, FetchMode::PlainAfterTls, !settings.redir, settings.cookies,
                            kAcceptPage, userAgent(settings.agent), replaceChosen))
        return {};
    return fileExists(path) ? path : std::string();
}

bool isItemTreeFile(const std::string& path) {
    const size_t slash = path.rfind('/');
    return path.find(".itf.txt", slash == std::string::npos ? 0 : slash) != std::string::npos;
}

std::string defaultFileText(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return name;
    return name.substr(0, dot) + " (" + name.substr(dot + 1) + ")";
}

}  // namespace quib
