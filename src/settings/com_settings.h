#pragma once
// The modem's port list and the chosen entry in the settings file: the "COM" list section
// (one key per port, in menu order) and "StartUp" / "comPos" (-1 for none).
#include <string>
#include <vector>

#include "settings/ini_file.h"

namespace quib {

struct ComSettings {
    std::vector<std::string> ports;
    int comPos = -1;
    // The chosen port, empty when comPos is outside the list.
    std::string chosen() const;
};

ComSettings loadComSettings(const IniFile& ini);
// Writes both into `ini` and, when `path` is not empty, into the file on disk as well without
// touching its other keys (another window may have changed them).
void saveComSettings(const ComSettings& com, IniFile& ini, const std::string& path);

}  // namespace quib
