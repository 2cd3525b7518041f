#pragma once
#include <string>
#include <vector>

#include "settings/ini_file.h"

namespace quib {

struct StoreMenuEntry {
    std::string caption;
    bool enabled = true;
};

// What the recent-stores and the instances menus show, in order. Items past the end of a
// list are hidden.
struct StoreMenus {
    std::vector<StoreMenuEntry> recent;
    std::vector<StoreMenuEntry> instances;
};

// The recently used stores ("usedDB", most recent first) and the stores open in running
// instances ("openDB") in the settings file. Both refer to `ini`, which must outlive this
// object; the settings file is written to `settingsPath` after each pass.
class RecentStores {
public:
    RecentStores(IniFile& ini, std::string settingsPath);
    RecentStores(const RecentStores&) = delete;
    RecentStores& operator=(const RecentStores&) = delete;

    // One bookkeeping pass: `closing` leaves the open list, `opening` joins it, the first of
    // the two that is given moves to the front of the recent list; entries whose files are
    // gone (or, in the open list, no longer held by a running instance) drop out. Either
    // path may be empty. `current` is the store this window shows now.
    StoreMenus DB_reLoadMan(const std::string& closing, const std::string& opening,
                            const std::string& current);

    // Other instances rewrite the settings file too: takes the store lists they wrote into
    // ours (entries of ours first), so that writing the file whole drops none of theirs.
    void mergeFromDisk();

    // The open list as the last pass left it.
    const std::vector<std::string>& openList() const { return m_open; }
    // True when `path` is in that list (case ignored): another instance shows it.
    bool isOpenElsewhere(const std::string& path) const;

private:
    StoreMenus buildMenus(const std::vector<std::string>& recent, const std::string& current) const;

    IniFile& m_ini;
    std::string m_settingsPath;
    std::vector<std::string> m_open;
};

}  // namespace quib
