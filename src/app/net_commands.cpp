// The Internet commands of the main window: the settings menu's options and the page download
// of web items.
#include "app/net_commands.h"

#include "app/subsystems.h"
#include "app/txp1.h"
#include "files/recognition/file_recognition.h"
#include "model/type_ids.h"
#include "util/date_stamp.h"

namespace quib {

void NetCommands::registerCommands(std::map<int, std::function<void()>>& commands) {
    for (int tag : {kTagTls, kTagTlsConfirmation, kTagAllowCookies, kTagAllowRedirects,
                    kTagAgentLabel, kTagTrafficLog})
        commands[tag] = [this, tag] { toggle(tag); };
    commands[kTagChangeDownloadFolder] = [this] { chooseDownloadFolder(); };
    commands[kTagDownloadInternetFile] = [this] {
        downloadInternetFile(m_owner.session().tree().selected());
    };
}

NetCommands::NetCommands(Txp1& owner, std::function<void()> pasteCommand)
    : m_owner(owner), m_pasteCommand(std::move(pasteCommand)), m_fetcher(owner.ui(), m_options) {
    Ui& ui = owner.ui();
    BusyState& busy = owner.busy();
    m_fetcher.setHooks(
        FetchHooks{[&ui, &busy] { return ui.progressCancelled() || busy.cancelRequested(); },
                   [&ui](std::int64_t received, std::int64_t total) {
                       const int percent = total > 0 ? static_cast<int>(received * 100 / total) : 0;
                       ui.progressSet(percent, std::to_string(received / 1024) + " KB");
                   }});
}

std::string NetCommands::trafficLogPath() const {
    return m_owner.folders().userData + "/quib-http.log";
}

bool NetCommands::checked(int tag) const {
    const Settings& s = m_owner.settings();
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
    if (tag == kTagTlsConfirmation) return m_options.tlsFirst;
    if (tag == kTagTrafficLog) return !m_owner.folders().userData.empty();
    return true;
}

void NetCommands::toggle(int tag) {
    Settings& s = m_owner.settings();
    switch (tag) {
        case kTagTls:
            m_options.tlsFirst = !m_options.tlsFirst;
            m_owner.ui().message(m_options.tlsFirst ? "TLS = ON" : "TLS = OFF");
            break;
        case kTagTlsConfirmation:
            if (!m_options.tlsFirst) return;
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
        m_dialogs->chooseFolder("Download-Verzeichnis ausw\xE4hlen:", m_owner.settings().down);
    if (folder.empty()) return false;
    m_owner.settings().down = folder;
    return true;
}

bool NetCommands::downloadInternetFile(TreeNode* node) {
    Ui& ui = m_owner.ui();
    if (!node || node->data() <= 0 || node->type() != txInternet) {
        ui.beep();
        return false;
    }
    ui.processEvents();
    const std::string address = node->text();
    ui.progressStart("   download => " + address, 100);
    const std::string path =
        downloadPage(address, m_owner.settings(), m_fetcher, *m_dialogs, ui, localNow());
    ui.progressEnd();
    if (path.empty()) return false;
    return fileDownload(node, path);
}

bool NetCommands::fileDownload(TreeNode* node, const std::string& path) {
    if (isItemTreeFile(path)) {
        m_owner.clipboard().setFileList({path});
        m_pasteCommand();
        return true;
    }
    // A page's describing text names the host it came from.
    const std::string& address = node->text();
    const size_t scheme = address.find("://");
    const size_t from = scheme == std::string::npos ? 0 : scheme + 3;
    m_owner.session().recognition().setDownloadHost(
        address.substr(from, address.find('/', from) - from));
    FileGuess guess = m_recognizer->file2itemText(path, false);
    if (guess.type == txFile || m_owner.session().types().rowOfId(guess.type) < 0) {
        guess.type = txContend;
        guess.text = defaultFileText(path);
    }
    const std::string title = m_owner.session().types().tx_tx2TxChars(guess.type, false, false) +
                              fileStampOrMissing(path, localNow()) + " - " + guess.text;
    const bool filed = m_owner.session().paster().readTreeLines({title, "\t# " + path}, node, true);
    m_owner.session().tree().select(node);
    return filed;
}

}  // namespace quib
