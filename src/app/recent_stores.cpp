/*
 * Keeps two path lists in the settings file, the recently used stores and the stores open in
 * running instances, and turns them into menu entries. Each DB_reLoadMan pass first merges what
 * other instances wrote, then edits both lists, writes them back, saves the whole file and builds
 * the menus from the result. Paths are compared without letter case throughout. isOpenElsewhere
 * reads the open list of the last pass, so it is false for every path before the first pass.
 */
#include "app/recent_stores.h"

#include <algorithm>

#include "util/file_helpers.h"
#include "util/text_checks.h"

namespace quib {

namespace {

constexpr const char* kUsedSection = "usedDB";
constexpr const char* kOpenSection = "openDB";

// Removes every case-insensitive match, so duplicates go too.
void removePath(std::vector<std::string>& list, const std::string& path) {
    std::erase_if(list, [&](const std::string& entry) { return equalsIgnoreCase(entry, path); });
}

bool containsPath(const std::vector<std::string>& list, const std::string& path) {
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& entry) { return equalsIgnoreCase(entry, path); });
}

}  // namespace

RecentStores::RecentStores(IniFile& ini, std::string settingsPath)
    : m_ini(ini), m_settingsPath(std::move(settingsPath)) {}

bool RecentStores::isOpenElsewhere(const std::string& path) const {
    return !path.empty() && containsPath(m_open, path);
}

void RecentStores::mergeFromDisk() {
    IniFile disk;
    // A missing settings path or an unreadable file leaves our lists as they are.
    if (m_settingsPath.empty() || !disk.load(m_settingsPath)) return;
    for (const char* section : {kUsedSection, kOpenSection}) {
        std::vector<std::string> ours = m_ini.sectionKeys(section);
        for (const std::string& path : disk.sectionKeys(section))
            if (!containsPath(ours, path)) ours.push_back(path);
        m_ini.writeSectionKeys(section, ours);
    }
}

StoreMenus RecentStores::DB_reLoadMan(const std::string& closing, const std::string& opening,
                                      const std::string& current) {
    mergeFromDisk();
    std::vector<std::string> recent = m_ini.sectionKeys(kUsedSection);
    std::vector<std::string> open = m_ini.sectionKeys(kOpenSection);

    if (!closing.empty()) removePath(open, closing);
    if (!opening.empty() && !containsPath(open, opening)) open.push_back(opening);
    // A running instance holds its store, so entries of ended instances drop out here.
    std::erase_if(open, [](const std::string& p) { return !fileExists(p) || !isFileInUse(p); });
    m_ini.writeSectionKeys(kOpenSection, open);
    m_open = open;

    // The opening path goes to the front; the closing one does only when no path is opening.
    const std::string& first = opening.empty() ? closing : opening;
    if (!first.empty()) {
        removePath(recent, first);
        recent.insert(recent.begin(), first);
    }
    std::erase_if(recent, [](const std::string& p) { return !fileExists(p); });
    m_ini.writeSectionKeys(kUsedSection, recent);

    m_ini.save(m_settingsPath);
    return buildMenus(recent, current);
}

StoreMenus RecentStores::buildMenus(const std::vector<std::string>& recent,
                                    const std::string& current) const {
    StoreMenus menus;
    for (const std::string& path : recent)
        menus.recent.push_back({path, !containsPath(m_open, path)});
    // A disabled "empty" entry stands in for an empty list.
    if (menus.recent.empty()) menus.recent.push_back({"empty", false});

    // A single open entry means only this instance; an empty open list gives no instance entries
    // at all. The current store is listed but disabled.
    if (m_open.size() == 1) {
        menus.instances.push_back({"no more running quIb detected", false});
    } else {
        for (const std::string& path : m_open)
            menus.instances.push_back({path, !equalsIgnoreCase(path, current)});
    }
    return menus;
}

}  // namespace quib
