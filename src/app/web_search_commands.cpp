/*
 * Serves the main window's web search. It keeps a menu of engines read from a file in the user
 * data folder; the chosen line becomes settings.activeEngine and is stored both in the app's
 * settings file object and in the settings file on disk. The box search and the address check hand
 * off to free functions with the net options and the UI. The sitemap update runs through this
 * object's own HttpFetcher, whose cancel hook watches the progress dialog and the busy state.
 * loadEngines must run before the menu is used, since chooseEngine and isActive index its
 * m_engines cache.
 */
#include "app/web_search_commands.h"

#include "app/command_tags.h"
#include "app/net_commands.h"
#include "net/links/link_parameter.h"
#include "net/websearch/websearch.h"
#include "util/text_checks.h"

namespace quib {

WebSearchCommands::WebSearchCommands(const AppContext& app, NetCommands& net)
    : m_app(app), m_net(net), m_probes(app.ui, net.options()) {
    m_probes.useSettings(&app.settings);
    Ui& ui = app.ui;
    BusyState& busy = app.busy;
    // The fetch counts as cancelled when either the progress dialog was cancelled or a busy cancel
    // was requested.
    m_probes.setHooks(
        FetchHooks{[&ui, &busy] { return ui.progressCancelled() || busy.cancelRequested(); }, {}});
}

void WebSearchCommands::loadEngines() {
    m_engines.clear();
    // Without a user data folder the menu stays empty; the file is read only when it already
    // exists or was just written.
    if (m_app.folders.userData.empty()) return;
    const std::string path = engineFilePath();
    if (writeEngineFileIfMissing(path, m_app.ui)) readEngines(path, m_engines, m_app.ui);
}

void WebSearchCommands::registerCommands(std::map<int, std::function<void()>>& commands) {
    // One command is made for every possible menu line, even past the engines read; those extra
    // entries only beep in chooseEngine.
    for (int entry = 0; entry < kMaxEngineLines; ++entry)
        commands[kTagSearchEngineFirst + entry] = [this, entry] { chooseEngine(entry); };
    commands[kTagSearchEngineSetupFile] = [this] { openSetupFile(); };
}

std::string WebSearchCommands::engineFilePath() const {
    return m_app.folders.userData + "/" + kEngineFileName;
}

bool WebSearchCommands::isActive(int entry) const {
    return entry >= 0 && entry < static_cast<int>(m_engines.size()) &&
           m_engines[entry] == m_app.settings.activeEngine;
}

void WebSearchCommands::chooseEngine(int entry) {
    if (entry < 0 || entry >= static_cast<int>(m_engines.size()) || isActive(entry)) {
        m_app.ui.beep();
        return;
    }
    const std::string caption = engineCaption(m_engines[entry]);
    std::vector<std::string> now;
    // The file is read again so that an engine line edited since start is still found by its
    // caption; if the read fails, the active engine stays as it was.
    if (!readEngines(engineFilePath(), now, m_app.ui)) return;
    const std::string engine = engineForCaption(now, caption);
    if (engine.empty()) {
        m_app.ui.beep();
        return;
    }
    m_app.settings.activeEngine = engine;
    // The menu checks by line: an engine edited since the start becomes its new line.
    m_engines[entry] = engine;
    m_app.ui.sound(Sound::MarkOrFlag);
    saveActiveEngine();
}

void WebSearchCommands::saveActiveEngine() {
    const std::string& engine = m_app.settings.activeEngine;
    // The settings object is updated even when there is no user settings folder, so the choice
    // holds for the rest of the session.
    m_app.settingsFile.writeString("SearchEngine", "active", engine);
    if (m_app.folders.userSettings.empty()) return;
    // Only this key changes on disk: what other windows saved stays.
    IniFile disk;
    disk.load(m_app.folders.settingsFile());
    disk.writeString("SearchEngine", "active", engine);
    if (!disk.save(m_app.folders.settingsFile()))
        m_app.ui.message("Error in file: " + m_app.folders.settingsFile());
}

void WebSearchCommands::openSetupFile() {
    if (!m_app.shell.openDocument(engineFilePath())) {
        m_app.ui.beep();
        m_app.ui.message("Error in file: " + engineFilePath());
    }
}

bool WebSearchCommands::webSearch(const std::string& boxText) {
    return quib::webSearch(boxText, m_app.settings.activeEngine, m_net.options(), m_app.ui,
                           m_app.shell);
}

std::string WebSearchCommands::checkBoxAddress(const std::string& text) {
    // The box shows web addresses typed, as the items hold them.
    return typedLinkParameterCheck(text, m_app.ui);
}

bool WebSearchCommands::updateSitemap(const std::string& path) {
    BusyState::Scope busy(m_app.busy);
    const SitemapResult result =
        quib::updateSitemap(path, headerProbe(m_probes, m_app.settings), m_app.ui);
    // Only a changed sitemap reaches the clipboard; every other outcome returns false and copies
    // nothing.
    if (result.outcome != SitemapOutcome::Changed) return false;
    m_app.ui.message("copy to clipboard");
    m_app.ui.sound(Sound::CopyOrSave);
    m_app.clipboard.setText(result.xml);
    return true;
}

bool WebSearchCommands::isSitemapPath(const std::string& path) {
    // This is a case-insensitive substring match: "/Docs/SiteMap.XML" matches, and so does
    // "/a/sitemap.xml.bak".
    return lowerAscii(path).find("/sitemap.xml") != std::string::npos;
}

}  // namespace quib
