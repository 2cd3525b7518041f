/*
 * Finds the installed data folder and the user's settings and store folders, and prepares them on
 * first start or when the stored settings version is older. initDataFolders fills DataFolders from
 * the shell's special folders and loads the settings file into the caller's IniFile. When nothing
 * is due it only restores missing default files; otherwise runSetup creates the folders, copies
 * defaults and starter stores, seeds first-run keys and saves the file. The first failing step
 * gives the error word shown through the Ui.
 */
#include "settings/data_folders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "settings/settings.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"

namespace quib {

namespace fs = std::filesystem;

namespace {

// Default files that are copied from the pattern folder when the user has none.
struct DefaultFile {
    const char* pattern;
    const char* target;
    bool inSettingsFolder;
};
// Each entry maps a pattern name to its target name; the flag puts the target in userSettings
// instead of userData.
constexpr DefaultFile kDefaultFiles[] = {
    {"def-colormap_padWin.bmp", "colormap_padWin.bmp", true},
    {"def-colorNames.txt", "colorNames.txt", false},
    {"def-colormap_colorNames.bmp", "colormap_colorNames.bmp", false},
    {"def-search_engines.txt", "_quib_search_engines.txt", false},
};

void copyIfMissing(Shell& shell, const std::string& source, const std::string& target) {
    // A file the user already has is never overwritten, and a pattern absent from the pattern
    // folder is silently skipped.
    if (!fileExists(target) && fileExists(source)) shell.copyFile(source, target, true);
}

void copyDefaultFiles(Shell& shell, const DataFolders& f) {
    for (const DefaultFile& d : kDefaultFiles) {
        std::string folder = d.inSettingsFolder ? f.userSettings : f.userData;
        copyIfMissing(shell, f.patternFolder() + "/" + d.pattern, folder + "/" + d.target);
    }
}

bool makeFolder(const std::string& path) {
    std::error_code ec;
    // create_directories reports through ec instead of throwing; success is judged by whether the
    // folder exists afterwards, so a folder that was already there counts as success.
    fs::create_directories(toOsPath(path), ec);
    return folderExists(path);
}

// Steps of the setup that can fail; returns the error word, or empty on success.
std::string runSetup(Shell& shell, const DataFolders& f, IniFile& ini, bool hadSettingsFile) {
    // Without the installed data there is nothing to copy from, so setup stops before creating any
    // folder.
    if (f.programData.empty() || !folderExists(f.programData)) return "Setup";
    if (!makeFolder(f.userSettings)) return "Force local appdata";
    if (!makeFolder(f.userData)) return "Force personal";
    copyDefaultFiles(shell, f);
    copyIfMissing(shell, f.patternFolder() + "/def-starter.quib", f.userData + "/myFirstQuIb.quib");
    copyIfMissing(shell, f.patternFolder() + "/def-fishing.quib", f.userData + "/fishing.quib");
    // Read before quibVw is overwritten below, so the page-analysis step further down still sees
    // the version the file had.
    int oldVersion = ini.readInteger("StartUp", "quibVw", 0);
    if (!hadSettingsFile) {
        std::string center = shell.specialFolder(SpecialFolder::Home) + "/__quIbCenter";
        ini.writeString("StartUp", "lasttree", f.userData + "/myFirstQuIb.quib");
        ini.writeString("StartUp", "down", center + "/00000");
        // Paste as File and downloads write there: a fresh install must have it.
        makeFolder(center + "/00000");
        // "Allow redirects" on: pages that moved are still found.
        ini.writeBool("StartUp", "redir", true);
        ini.writeSectionKeys("usedDB", {f.userData + "/myFirstQuIb.quib", f.userData + "/fishing.quib"});
        ini.writeSectionKeys("targets", {center, center + "/00000", f.userData});
    }
    if (oldVersion <= 576) writePageAnalysisDefaults(ini);
    ini.writeInteger("StartUp", "quibVw", kSettingsVersion);
    // Setup resets the chosen modem port to none on every run, not only on a first start.
    ini.writeInteger("StartUp", "comPos", -1);
    ini.save(f.settingsFile());
    return {};
}

}  // namespace

std::string findProgramData() {
    // A variable that is set but empty falls through to the search beside the program.
    if (const char* env = std::getenv("QUIB_DATA_DIR"); env && *env) return fromOsPath(env);
    std::string folder = programFolder();
    // Five candidates are tried: each pass appends "share/quib" to the current string, then adds
    // "../" to it, so the last candidate lies four parent levels above the program's folder.
    for (int up = 0; up < 5; ++up) {
        std::string candidate = folder + "share/quib";
        if (folderExists(candidate)) return candidate;
        folder += "../";
    }
    return {};
}

bool initDataFolders(Shell& shell, Ui& ui, DataFolders& folders, IniFile& ini) {
    folders.programData = findProgramData();
    std::string config = shell.specialFolder(SpecialFolder::UserSettings);
    if (config.empty()) {
        ui.message("Initial Error = LOCAL_APPDATA");
        return false;
    }
    folders.userSettings = config + "/quib";
    std::string documents = shell.specialFolder(SpecialFolder::Documents);
    if (documents.empty()) {
        ui.message("Initial Error = PERSONAL");
        return false;
    }
    folders.userData = documents + "/quIb - db-files";

    // A failed load leaves ini empty; hadSettingsFile false then makes setup seed the first-run
    // keys.
    bool hadSettingsFile = ini.load(folders.settingsFile());
    bool setupDue = !folderExists(folders.userSettings) || !folderExists(folders.userData) ||
                    !hadSettingsFile || ini.readInteger("StartUp", "quibVw", 0) < kSettingsVersion;
    if (!setupDue) {
        // Even when setup is not due, default files the user deleted are copied again from the
        // pattern folder.
        copyDefaultFiles(shell, folders);
        return true;
    }
    std::string error = runSetup(shell, folders, ini, hadSettingsFile);
    if (!error.empty()) {
        ui.message("ERROR " + error);
        return false;
    }
    return true;
}

}  // namespace quib
