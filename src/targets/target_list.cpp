/*
 * Keeps the target folder list in step between memory, the window's loaded settings copy and the
 * settings file on disk. A change re-reads the list with ini_readTargets and then edits m_entries.
 * ini_writeTargets then writes the loaded copy first, and after that the section into a freshly
 * loaded disk file.
 */
#include "targets/target_list.h"

#include "settings/ini_file.h"

namespace quib {

namespace {

constexpr const char* kSection = "targets";

}  // namespace

TargetList::TargetList(IniFile& ini, std::string settingsPath)
    : m_ini(ini), m_settingsPath(std::move(settingsPath)) {}

// Example: "/home/a//" becomes "/home/a", while "C:\", with 3 characters, keeps its delimiter.
std::string TargetList::normalised(const std::string& folder) {
    std::string path = folder;
    while (path.size() >= 4 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

void TargetList::ini_readTargets() {
    IniFile disk;
    if (!m_settingsPath.empty() && disk.load(m_settingsPath)) {
        m_entries = disk.sectionKeys(kSection);
        m_ini.writeSectionKeys(kSection, m_entries);
    } else {
        m_entries = m_ini.sectionKeys(kSection);
    }
}

// The loaded copy is updated even without a disk path; false then means only that nothing was
// saved.
bool TargetList::ini_writeTargets() {
    m_ini.writeSectionKeys(kSection, m_entries);
    if (m_settingsPath.empty()) return false;
    IniFile disk;
    if (!disk.load(m_settingsPath)) disk = m_ini;  // no file yet: the window's own keys
    disk.writeSectionKeys(kSection, m_entries);
    return disk.save(m_settingsPath);
}

int TargetList::indexOf(const std::string& folder) const {
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i] == folder) return static_cast<int>(i);
    return -1;
}

// A folder already in the cached list gives AlreadyListed without reading the file. Only a miss
// re-reads, and a hit after that re-read gives Added with nothing written.
TargetList::AddResult TargetList::addTargetFolder(const std::string& folder, int& index) {
    const std::string path = normalised(folder);
    index = -1;
    if (path.empty()) return AddResult::Failed;
    index = indexOf(path);
    if (index >= 0) return AddResult::AlreadyListed;
    ini_readTargets();
    index = indexOf(path);
    if (index >= 0) return AddResult::Added;  // another window listed it meanwhile
    m_entries.push_back(path);
    index = static_cast<int>(m_entries.size()) - 1;
    return ini_writeTargets() ? AddResult::Added : AddResult::Failed;
}

int TargetList::append(const std::string& folder) {
    ini_readTargets();
    m_entries.push_back(normalised(folder));
    ini_writeTargets();
    return static_cast<int>(m_entries.size()) - 1;
}

// `folder` is compared as given, not normalised.
int TargetList::remove(const std::string& folder) {
    ini_readTargets();
    const int index = indexOf(folder);
    if (index < 0) return -1;
    m_entries.erase(m_entries.begin() + index);
    ini_writeTargets();
    return index;
}

}  // namespace quib
