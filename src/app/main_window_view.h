#pragma once
#include <string>
#include <vector>

#include "app/recent_stores.h"
#include "session/session_view.h"
#include "store/settings_rows.h"

namespace quib {

class TreeNode;
struct Settings;

// One entry of the workshop menu: an item under "Workshop // quIb", up to three levels.
struct WorkshopEntry {
    std::string caption;  // cut to 50 characters; "° " in front of a link
    int image = 0;        // the item's type icon
    int level = 0;        // 0..2
    bool separator = false;
    TreeNode* node = nullptr;
};

// What the main-window core asks of its window, beyond what its session shows. The Qt
// window implements it; without a window (tests) every method does nothing. Texts are
// Windows-1252.
class MainWindowView : public SessionView {
public:
    virtual void setTitle(const std::string& /*title*/) {}
    // Status panels 0 and 1 show " items = " + items and " strings = " + strings.
    virtual void showCounts(int /*items*/, int /*strings*/) {}
    virtual void storeMenusChanged(const StoreMenus& /*menus*/) {}
    virtual void workshopMenuChanged(const std::vector<WorkshopEntry>& /*entries*/) {}
    // Save as, db2txt, the settings menu: usable only with a store open.
    virtual void storeCommandsEnabled(bool /*enabled*/) {}
    // The search box: silver while the store changed since the last search, light green when
    // results are current.
    virtual void searchResultsCurrent(bool /*current*/) {}
    // Restore the window from the store's rows / put its current placement into them.
    virtual void applyPlacement(const StoreSettingsRows& /*rows*/) {}
    virtual void collectPlacement(StoreSettingsRows& /*rows*/) {}
    // The window's options and placement into the settings, before the settings file is
    // written.
    virtual void collectSettings(Settings& /*settings*/) {}
    // Bring the window to the front (another instance asked: message 1055).
    virtual void restoreAndShow() {}
    // Run the search with the text in the search box, as Find does (message 1052).
    virtual void startSearchFromBox() {}
    virtual void requestClose() {}
    // The window's own size and layout commands (561-563, 532, 551-553, 900, 901) and the
    // clock option (630): they change only the window.
    virtual void windowCommand(int /*tag*/) {}
    // "Paste as File" with its minimise option.
    virtual void minimizeWindow() {}
    // Command 903: start another instance of the program.
    virtual void startNewInstance() {}
    // Where to save a store whose file is gone: a path the user picked, or empty.
    virtual std::string askRescuePath(const std::string& /*lostPath*/) { return {}; }
};

}  // namespace quib
