#pragma once
#include <string>

namespace quib {

enum class SpecialFolder { ProgramData, UserSettings, Documents, Home, Startup };

// What the desktop shell does for a program: open a document or address with the user's
// chosen program, show a folder, and copy, move or trash files with its own progress.
// Paths are Windows-1252 and absolute. Every call returns false on failure.
class Shell {
public:
    virtual ~Shell() = default;

    virtual bool openDocument(const std::string& pathOrAddress) = 0;
    virtual bool exploreFolder(const std::string& path) = 0;
    // `silent`: no progress window and no confirmation.
    virtual bool copyFile(const std::string& source, const std::string& target, bool silent) = 0;
    // Never replaces what stands at `target`; a move to another disk copies, checks and then
    // removes the source.
    virtual bool moveFile(const std::string& source, const std::string& target) = 0;
    virtual bool moveToTrash(const std::string& path) = 0;
    // A symbolic link at `linkPath` to `target`; false when the name is taken.
    virtual bool linkFile(const std::string& /*target*/, const std::string& /*linkPath*/) {
        return false;
    }
    // Removes a folder with its content at once, not to the trash.
    virtual bool removeFolder(const std::string& /*path*/) { return false; }
    // The path of a special folder, or empty when the desktop cannot name it.
    virtual std::string specialFolder(SpecialFolder which) = 0;
};

}  // namespace quib
