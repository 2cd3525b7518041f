/*
 * Reads quib/quIb.ini from the user's XDG settings folder into default Settings; without a folder
 * or a readable file, defaults are returned.
 */
#include "cli/user_settings.h"

#include "platform/xdg_folders.h"
#include "settings/ini_file.h"

namespace quib::cli {

Settings userSettings() {
    Settings settings;
    IniFile ini;
    const std::string config = xdgFolder(SpecialFolder::UserSettings);
    if (!config.empty() && ini.load(config + "/quib/quIb.ini")) loadSettings(ini, settings);
    return settings;
}

}  // namespace quib::cli
