#pragma once
// The user's settings file as the window reads it, for commands that act as the window does.
#include "settings/settings.h"

namespace quib::cli {

// Defaults when there is no settings file.
Settings userSettings();

}  // namespace quib::cli
