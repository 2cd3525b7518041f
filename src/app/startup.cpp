// The start-up sequence of the main window.
#include "app/txp1.h"
#include "util/file_helpers.h"
#include "util/text_checks.h"
#include "util/version.h"

namespace quib {

StartResult Txp1::start(const std::string& startPath) {
    m_started = true;
    initDataFolders(m_platform.shell, m_platform.ui, m_folders, m_ini);
    loadSettings(m_ini, m_settings);
    m_autosave.setEnabled(m_settings.autosave);
    m_recent = std::make_unique<RecentStores>(m_ini, m_folders.settingsFile());
    m_store.setRecentStores(m_recent.get());
    resetMainWindow();
    menusRebuilt(m_recent->DB_reLoadMan("", "", ""));

    bool closeAfterStart = false;
    std::string path = startPath;
    if (!path.empty() && lowerAscii(path).find(".quib") == std::string::npos) {
        m_platform.ui.beep();
        m_platform.ui.message("illegal start parameter = " + path);
        return StartResult::Close;
    }
    if (path.empty()) {
        for (const StoreMenuEntry& entry : m_menus.recent)
            if (entry.enabled && entry.caption != "empty") {
                path = entry.caption;
                break;
            }
    }
    if (!path.empty()) openAtStart(path, closeAfterStart);
    if (closeAfterStart) return StartResult::Close;

    setTitleFor(m_store.currentTreeFileName());
    if (!m_store.isOpen()) {
        m_platform.ui.message(
            "No (more) used quib-files noted\r\rOpen or create new file manually");
    }
    return StartResult::Run;
}

void Txp1::openAtStart(const std::string& path, bool& closeAfterStart) {
    if (!fileExists(path)) {
        m_platform.ui.message("DB not found = " + path);
        return;
    }
    // Another instance that shows this store takes over.
    if (m_platform.instances.send(kTitlePrefix + path, kMessageRestoreAndShow)) {
        closeAfterStart = true;
        return;
    }
    m_store.setCurrentTreeFileName(path);
    setTitleFor(path);
    if (m_store.DB_open(path)) {
        m_store.DB_reLoadMan("", path);
        return;
    }
    m_platform.ui.message("DB loading failed:\r\r" + path);
    m_store.setCurrentTreeFileName("");
    resetMainWindow();
}

}  // namespace quib
