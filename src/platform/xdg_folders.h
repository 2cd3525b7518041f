#pragma once
#include <string>

#include "platform/shell.h"

namespace quib {

// The Linux folders a desktop user expects, from the XDG variables and user-dirs.dirs:
// UserSettings = $XDG_CONFIG_HOME (~/.config), ProgramData = $XDG_DATA_HOME (~/.local/share),
// Documents = XDG_DOCUMENTS_DIR (~/Documents), Home, Startup = ~/.config/autostart.
// Windows-1252, without a trailing '/'; empty when $HOME is unset.
std::string xdgFolder(SpecialFolder which);

}  // namespace quib
