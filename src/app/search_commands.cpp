// The search in the main window: its option buttons kept in the settings file, the help
// search, and the store change that "All replace ..." makes behind the edit recorder.
#include "app/command_tags.h"
#include "app/txp1.h"

namespace quib {

namespace {

constexpr const char* kOptionsSection = "Options";
constexpr const char* kCaseKey = "searchGK";
constexpr const char* kLinksKey = "searchLinks";
constexpr const char* kReportsKey = "searchReports";
constexpr const char* kHelpTreeText = "quIb:: Help:::";

SearchOptions readSearchOptions(const IniFile& ini) {
    SearchOptions options;
    options.caseSensitive = ini.readBool(kOptionsSection, kCaseKey, options.caseSensitive);
    options.showLinks = ini.readBool(kOptionsSection, kLinksKey, options.showLinks);
    options.showReports = ini.readBool(kOptionsSection, kReportsKey, options.showReports);
    return options;
}

void writeSearchOptions(const SearchOptions& options, IniFile& ini) {
    ini.writeBool(kOptionsSection, kCaseKey, options.caseSensitive);
    ini.writeBool(kOptionsSection, kLinksKey, options.showLinks);
    ini.writeBool(kOptionsSection, kReportsKey, options.showReports);
}

}  // namespace

void Txp1::registerSearchCommands() {
    // Written with the rest of the settings file when the store closes.
    m_session.search().setOptionsChangedHook(
        [this](const SearchOptions& options) { writeSearchOptions(options, m_ini); });
    m_commands[kTagHelpSearch] = [this] {
        int sx = m_session.store().sx_string2sx(kHelpTreeText);
        if (sx <= 0 || m_session.store().sx_sx2ixe(sx) == 0) {
            m_platform.ui.message("no HelpTree exists in this data base ('quIb:: Help:::')");
            return;
        }
        m_session.search().searchFor("help: .. navigation:");
    };
}

void Txp1::applySearchOptions() {
    m_session.search().setOptions(readSearchOptions(m_ini));
}

}  // namespace quib
