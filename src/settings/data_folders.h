#pragma once
#include <string>

#include "platform/shell.h"
#include "platform/ui.h"
#include "settings/ini_file.h"

namespace quib {

// The three data folders (Windows-1252, no trailing '/'):
// - programData: the installed data (pattern stores in "db-defaults"), found beside the program;
// - userSettings: $XDG_CONFIG_HOME/quib, holding the settings file "quIb.ini";
// - userData: the documents folder + "/quIb - db-files", the user's stores; dialogs start here.
struct DataFolders {
    std::string programData;
    std::string userSettings;
    std::string userData;

    std::string patternFolder() const { return programData + "/db-defaults"; }
    std::string settingsFile() const { return userSettings + "/quIb.ini"; }
};

// The settings-file version written by the first-start setup; an older file runs it again.
constexpr int kSettingsVersion = 1005;

// The installed data folder: $QUIB_DATA_DIR when set, else the first "share/quib" found
// going up from the program's folder. Empty when there is none.
std::string findProgramData();

// Finds the folders and, when due, runs the first-start setup: creates the user folders,
// copies the default files and the first stores out of the pattern folder and writes the
// settings file with its first recent stores and target folders. `ini` is loaded from the
// settings file (or stays empty) and holds what was written. False after an error, which is
// shown through `ui`; the folders found so far are kept and the program goes on.
bool initDataFolders(Shell& shell, Ui& ui, DataFolders& folders, IniFile& ini);

}  // namespace quib
