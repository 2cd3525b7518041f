/*
 * Runs the devo command. m05_devo asks the user, turns the item into a DevoSource and calls
 * analyse between setBusy(true) and setBusy(false). analyse downloads an address into the
 * settings' download folder, reads the file within the fetcher's size limit and hands it to the
 * page or raw analysis. The clipboard is set only when that analysis succeeds.
 */
#include "devo/wiki_page_analysis.h"

#include "devo/page_analysis.h"
#include "net/http/download_names.h"
#include "net/http/http_fetcher.h"
#include "net/http/internet_options.h"
#include "platform/clipboard.h"
#include "platform/ui.h"
#include "settings/settings.h"
#include "util/file_helpers.h"

namespace quib {

WikiPageAnalysis::WikiPageAnalysis(Ui& ui, const Settings& settings, HttpFetcher& fetcher)
    : m_ui(ui), m_settings(settings), m_fetcher(fetcher) {}

std::string WikiPageAnalysis::domain() const {
    // The setting is read on every call, so a changed domain applies to the next command.
    return m_settings.wpDomain.empty() ? std::string(kEncyclopediaDomain) : m_settings.wpDomain;
}

bool WikiPageAnalysis::m05_devo(int type, const std::string& text, Clipboard& clipboard,
                                const DateTime& now) {
    // Any answer other than Ok ends the command with no message and an unchanged clipboard.
    if (m_ui.ask(kDevoIntro, "dEvO", Buttons::OkCancel, Answer::Ok) != Answer::Ok) return false;
    const DevoSource source = chooseDevoSource(type, text, domain());
    DevoText result;
    std::string message;
    m_ui.setBusy(true);
    const bool done = analyse(source, now, result, message);
    m_ui.setBusy(false);
    if (!done) {
        // An empty message means the failure was already shown, so nothing is shown twice.
        if (!message.empty()) m_ui.message(message);
        return false;
    }
    clipboard.setText(result.text);
    const char* what = source.kind == DevoKind::Page ? " items" : " lines";
    m_ui.message(std::to_string(result.count) + what + " copied to clipboard");
    return true;
}

bool WikiPageAnalysis::analyse(const DevoSource& source, const DateTime& now, DevoText& result,
                               std::string& message) {
    if (source.kind == DevoKind::Refused) {
        message = source.message;
        return false;
    }
    std::string path = source.path;
    // For a download, `path` becomes the file the wikitext was saved to, and that file is then
    // read like a saved one.
    if (source.kind == DevoKind::Download && !download(source, now, path, message)) return false;
    std::string text;
    if (!readInput(path, text, message)) return false;
    if (source.kind == DevoKind::Page) return pageTreeText(text, domain(), now, result, message);
    const RawArticle article{source.language, articleTitle(source.article), source.address, path,
                             source.kind == DevoKind::WikitextFile};
    result = rawTreeText(text, article, now);
    return true;
}

bool WikiPageAnalysis::download(const DevoSource& source, const DateTime& now, std::string& path,
                                std::string& message) {
    const std::string& folder = m_settings.down;
    if (folder.empty() || !folderExists(folder)) {
        message = "Download Directory not found:\r" + folder + "\r\r" +
                  "redefine in main menu 'settings'";
        return false;
    }
    // A "/" is added only when the folder does not already end in one.
    path = folder + (folder.back() == '/' ? "" : "/") +
           rawFileName(source, domain(), m_settings.wpPraefix, now);
    // The raw text is the wiki's own: never from another host a redirect would lead to.
    if (m_fetcher.fi_wwwLoad(rawPageAddress(source, domain()), path, FetchMode::TlsOnly, true, true,
                             kAcceptRawPage, userAgent(m_settings.agent)))
        return true;
    message = kDevoDownloadFailed;
    return false;
}

bool WikiPageAnalysis::readInput(const std::string& path, std::string& text,
                                 std::string& message) const {
    const int64_t size = fileSizeOf(path);
    const int64_t limit = m_fetcher.limits().maxBytes;
    // The size is checked before reading, so an oversized file is never loaded. The limit is shown
    // in whole megabytes: 5,000,000 bytes shows as 4 MB.
    if (size > limit) {
        message = "File too large (more than " + std::to_string(limit / (1024 * 1024)) +
                  " MB), not analysed:\r" + path;
        return false;
    }
    // A negative size from fileSizeOf counts as a missing file, as does a failed read.
    if (size < 0 || !readWholeFile(path, text)) {
        message = "File not found or not readable:\r" + path;
        return false;
    }
    return true;
}

}  // namespace quib
