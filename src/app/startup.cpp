// The start-up sequence of the main window.
#include "app/modem_commands.h"
#include "app/subsystems.h"
#include "app/txp1.h"
#include "app/web_search_commands.h"
#include "util/file_helpers.h"
#include "util/text_checks.h"
#include "util/version.h"

namespace quib {

// Closes only when prepareStart says so; otherwise the start store, if any, is opened.
StartResult Txp1::start(const std::string& startPath) {
    if (prepareStart(startPath) == StartResult::Close) return StartResult::Close;
    openStartStore();
    return StartResult::Run;
}

// Folders and settings come first, since the modem, the search engines, autosave and the recent
// lists read them. The first bookkeeping pass fills the menus that the start path may come from.
StartResult Txp1::prepareStart(const std::string& startPath) {
    m_started = true;
    initDataFolders(m_platform.shell, m_platform.ui, m_folders, m_ini);
    loadSettings(m_ini, m_settings);
    m_subsystems->modem().settingsLoaded();
    m_subsystems->webSearch().loadEngines();
    m_autosave.setEnabled(m_settings.autosave);
    m_recent = std::make_unique<RecentStores>(m_ini, m_folders.settingsFile());
    resetMainWindow();
    DB_reLoadMan("", "");

    std::string path = startPath;
    // A start path needs ".quib" somewhere in it, letter case ignored.
    if (!path.empty() && lowerAscii(path).find(".quib") == std::string::npos) {
        m_platform.ui.beep();
        m_platform.ui.message("illegal start parameter = " + path);
        return StartResult::Close;
    }
    if (path.empty()) {
        // Without a start path the first enabled recent entry is taken, which is one that no
        // running instance holds.
        for (const StoreMenuEntry& entry : m_menus.recent)
            if (entry.enabled && entry.caption != "empty") {
                path = entry.caption;
                break;
            }
    }
    m_startPath.clear();
    if (path.empty()) return StartResult::Run;
    // A missing file is reported, but the window still runs without a store.
    if (!fileExists(path)) {
        m_platform.ui.message("DB not found = " + path);
        return StartResult::Run;
    }
    // Another instance that shows this store takes over.
    if (m_platform.instances.send(kTitlePrefix + path, kMessageRestoreAndShow))
        return StartResult::Close;
    m_startPath = path;
    return StartResult::Run;
}

void Txp1::openStartStore() {
    if (!m_startPath.empty()) openAtStart(m_startPath);
    m_startPath.clear();
    // The title is set even when no store was opened.
    setTitleFor(m_session.store().currentTreeFileName());
    if (!m_session.store().isOpen()) {
        m_platform.ui.message(
            "No (more) used quib-files noted\r\rOpen or create new file manually");
    }
}

void Txp1::openAtStart(const std::string& path) {
    BusyState::Scope busy(m_busy);
    m_session.store().setCurrentTreeFileName(path);
    setTitleFor(path);
    // A store that another instance holds is not opened here. The failure resets the window and
    // clears the file name.
    if (!openElsewhere(path) && m_session.store().DB_open(path)) {
        DB_reLoadMan("", path);
        return;
    }
    m_platform.ui.message("DB loading failed:\r\r" + path);
    m_session.store().setCurrentTreeFileName("");
    resetMainWindow();
}

}  // namespace quib
