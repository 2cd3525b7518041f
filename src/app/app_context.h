#pragma once
// What a command part of the window core may use: the session of the open store, the
// platform's services, the busy state, the settings with their file and folders, and the
// window's view. A narrow context instead of the whole Txp1: a part reaches another part only
// through a reference it is given.
#include "app/busy_state.h"
#include "app/main_window_view.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/pictures.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "session/store_session.h"
#include "settings/data_folders.h"
#include "settings/ini_file.h"
#include "settings/settings.h"

namespace quib {

struct AppContext {
    StoreSession& session;
    Ui& ui;
    Shell& shell;
    Clock& clock;
    Clipboard& clipboard;
    Pictures& pictures;
    BusyState& busy;
    Settings& settings;
    IniFile& settingsFile;
    const DataFolders& folders;
    // The window shown now (the core's view, which the window sets after it was made).
    MainWindowView* const& currentView;
    MainWindowView& view() const { return *currentView; }
};

}  // namespace quib
