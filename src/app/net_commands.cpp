// The Internet commands of the main window: the settings menu's options and the page download
// of web items.
#include "app/net_commands.h"

#include "app/subsystems.h"
#include "files/recognition/file_recognition.h"
#include "model/type_ids.h"
#include "net/http/download_names.h"
#include "util/date_stamp.h"

namespace quib {

void NetCommands::registerCommands(std::map<int, std::function<void()>>& commands) {
    // The six option tags share toggle, which switches on the tag.
    for (int tag : {kTagTls, kTagTlsConfirmation, kTagAllowCookies, kTagAllowRedirects,
                    kTagAgentLabel, kTagTrafficLog})
        commands[tag] = [this, tag] { toggle(tag); };
    commands[kTagChangeDownloadFolder] = [this] { chooseDownloadFolder(); };
    // The download acts on the tree selection as it is when the command runs.
    commands[kTagDownloadInternetFile] = [this] {
        downloadInternetFile(m_app.session.tree().selected());
    };
}

NetCommands::NetCommands(const AppContext& app, std::function<void()> pasteCommand)
    : m_app(app), m_pasteCommand(std::move(pasteCommand)), m_fetcher(app.ui, m_options) {
    m_fetcher.useSettings(&app.settings);
    Ui& ui = app.ui;
    BusyState& busy = app.busy;
    m_fetcher.setHooks(
        FetchHooks{[&ui, &busy] { return ui.progressCancelled() || busy.cancelRequested(); },
                   [&ui](std::int64_t received, std::int64_t total) {
                       // The 64-bit product keeps large sizes from overflowing: 512 KiB of 2048
                       // KiB gives 25. An unknown total of zero or less shows 0.
                       const int percent = total > 0 ? static_cast<int>(received * 100 / total) : 0;
                       // Integer division: 1500 bytes shows "1 KB".
                       ui.progressSet(percent, std::to_string(received / 1024) + " KB");
                   }});
}

std::string NetCommands::trafficLogPath() const {
    return m_app.folders.userData + "/quib-http.log";
}

bool NetCommands::checked(int tag) const {
    const Settings& s = m_app.settings;
    switch (tag) {
        case kTagTls:
            return m_options.tlsFirst;
        case kTagTlsConfirmation:
            return m_options.tlsConfirmation();
        case kTagAllowCookies:
            return s.cookies;
        case kTagAllowRedirects:
            return s.redir;
        case kTagAgentLabel:
            return s.agent;
        case kTagTrafficLog:
            return m_options.trafficLog;
        default:
            return false;
    }
}

bool NetCommands::enabled(int tag) const {
    // Confirmation only matters while TLS is first, and the traffic log needs the user data folder
    // its path is built in.
    if (tag == kTagTlsConfirmation) return m_options.tlsFirst;
    if (tag == kTagTrafficLog) return !m_app.folders.userData.empty();
    return true;
}

void NetCommands::toggle(int tag) {
    Settings& s = m_app.settings;
    switch (tag) {
        case kTagTls:
            m_options.tlsFirst = !m_options.tlsFirst;
            m_app.ui.message(m_options.tlsFirst ? "TLS = ON" : "TLS = OFF");
            break;
        case kTagTlsConfirmation:
            if (!m_options.tlsFirst) return;
            // The confirmation is held in the question text. When it is on, the text is emptied;
            // otherwise it gets kTlsQuestion.
            m_options.tlsQuestion = m_options.tlsConfirmation() ? "" : kTlsQuestion;
            break;
        case kTagAllowCookies:
            s.cookies = !s.cookies;
            break;
        case kTagAllowRedirects:
            s.redir = !s.redir;
            break;
        case kTagAgentLabel:
            s.agent = !s.agent;
            break;
        case kTagTrafficLog:
            if (!enabled(tag)) return;
            m_options.trafficLog = !m_options.trafficLog;
            // The log is made only on the first switch and then kept. Later toggles only enable or
            // disable it, and the fetcher is handed it each time.
            if (!m_log) m_log = std::make_unique<TrafficLog>(trafficLogPath());
            m_log->setEnabled(m_options.trafficLog);
            m_fetcher.setTrafficLog(m_log.get());
            break;
        default:
            break;
    }
}

bool NetCommands::chooseDownloadFolder() {
    const std::string folder =
        m_dialogs->chooseFolder("Download-Verzeichnis ausw\xE4hlen:", m_app.settings.down);
    // An empty answer (cancelled) keeps the old folder.
    if (folder.empty()) return false;
    m_app.settings.down = folder;
    return true;
}

bool NetCommands::downloadInternetFile(TreeNode* node) {
    Ui& ui = m_app.ui;
    // Only stored web items can be downloaded.
    if (!node || node->data() <= 0 || node->type() != txInternet) {
        ui.beep();
        return false;
    }
    ui.processEvents();
    const std::string address = node->text();
    ui.progressStart("   download => " + address, 100);
    const std::string path =
        downloadPage(address, m_app.settings, m_fetcher, *m_dialogs, ui, localNow());
    ui.progressEnd();
    // An empty path means nothing was saved, so nothing is filed.
    if (path.empty()) return false;
    return fileDownload(node, path);
}

bool NetCommands::fileDownload(TreeNode* node, const std::string& path) {
    // An item tree file goes through the clipboard and the window's Paste, rather than being filed
    // as one line under the node.
    if (isItemTreeFile(path)) {
        m_app.clipboard.setFileList({path});
        m_pasteCommand();
        return true;
    }
    // A page's describing text names the host it came from, never the user's credentials.
    const std::string& address = node->text();
    const size_t scheme = address.find("://");
    const std::string page =
        withoutUserInfo(address.substr(scheme == std::string::npos ? 0 : scheme + 3));
    m_app.session.recognition().setDownloadHost(page.substr(0, page.find('/')));
    FileGuess guess = m_recognizer->file2itemText(path, false);
    // A plain file, or a type id with no row in the type table, falls back to the content type
    // with the default file text.
    if (guess.type == txFile || m_app.session.types().rowOfId(guess.type) < 0) {
        guess.type = txContend;
        guess.text = defaultFileText(path);
    }
    // The title is the type's chars, the file stamp, " - " and the description; the second line
    // gives the path as a file line.
    const std::string title = m_app.session.types().tx_tx2TxChars(guess.type, false, false) +
                              fileStampOrMissing(path, localNow()) + " - " + guess.text;
    const bool filed = m_app.session.paster().readTreeLines({title, "\t# " + path}, node, true);
    // Pasting may move the selection, so the web item is selected again.
    m_app.session.tree().select(node);
    return filed;
}

}  // namespace quib
