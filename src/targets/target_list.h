#pragma once
// The target folders: an ordered list of folder paths kept in the settings file's section
// "targets" (each entry a key with an empty value). Several running windows share the file,
// so the list is read again from the file before every change and written at once after it;
// the last writer wins per change.
#include <string>
#include <vector>

namespace quib {

class IniFile;

class TargetList {
public:
    // `ini` is the window's loaded settings file, kept in step so that its own saving writes
    // the same list; `settingsPath` the file on disk. Both must outlive the list.
    TargetList(IniFile& ini, std::string settingsPath);

    void setSettingsPath(std::string path) { m_settingsPath = std::move(path); }

    // Reads the section from the file on disk (the loaded copy when the file is missing).
    void ini_readTargets();
    // Writes the list into the file on disk, leaving its other keys as they are there.
    bool ini_writeTargets();

    const std::vector<std::string>& entries() const { return m_entries; }
    // The index of `folder` (compared as written), -1 when it is not listed.
    int indexOf(const std::string& folder) const;

    enum class AddResult { Added, AlreadyListed, Failed };
    // Re-reads, appends `folder` (normalised) unless it is listed, saves. `index` gets its
    // position either way (-1 on failure).
    AddResult addTargetFolder(const std::string& folder, int& index);
    // Appends without the duplicate check (the caller knows it is missing), saves.
    int append(const std::string& folder);
    // Re-reads and removes the entry equal to `folder`, saves. Gives the index it had, -1
    // when it was no longer listed.
    int remove(const std::string& folder);

    // A folder path without its trailing delimiter, unless that would leave a root ("/",
    // "C:\") -- paths shorter than 4 characters keep it.
    static std::string normalised(const std::string& folder);

private:
    IniFile& m_ini;
    std::string m_settingsPath;
    std::vector<std::string> m_entries;
};

}  // namespace quib
