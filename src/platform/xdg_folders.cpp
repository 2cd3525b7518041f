/*
 * Derives each special folder from HOME, the XDG variables (with their usual defaults) and
 * user-dirs.dirs, strips trailing slashes and converts the path to Windows-1252 with fromOsPath.
 */
#include "platform/xdg_folders.h"

#include <cstdlib>
#include <fstream>

#include "util/cp1252.h"

namespace quib {

namespace {

// An unset and an empty variable both give "", so an empty XDG_CONFIG_HOME falls back to the
// default.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// XDG_DOCUMENTS_DIR from user-dirs.dirs, with $HOME expanded; empty when not set there.
std::string documentsFromUserDirs(const std::string& home, const std::string& config) {
    // A missing file gives empty. Only the first line that starts exactly with the key counts,
    // e.g. "$HOME/Docs" with home /home/u gives /home/u/Docs.
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // A documents folder equal to home means "not configured" to the desktop too.
        if (value == home || value == home + "/") return {};
        return value;
    }
    return {};
}

}  // namespace

std::string xdgFolder(SpecialFolder which) {
    std::string home = env("HOME");
    if (home.empty()) return {};
    std::string config = env("XDG_CONFIG_HOME");
    if (config.empty()) config = home + "/.config";
    std::string data = env("XDG_DATA_HOME");
    if (data.empty()) data = home + "/.local/share";
    std::string result;
    switch (which) {
    case SpecialFolder::UserSettings: result = config; break;
    case SpecialFolder::ProgramData: result = data; break;
    case SpecialFolder::Home: result = home; break;
    case SpecialFolder::Startup: result = config + "/autostart"; break;
    case SpecialFolder::Documents:
        result = documentsFromUserDirs(home, config);
        if (result.empty()) result = home + "/Documents";
        break;
    }
    while (result.size() > 1 && result.back() == '/') result.pop_back();
    return fromOsPath(result);
}

}  // namespace quib
