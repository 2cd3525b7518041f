#pragma once
// The deleted-files folder "quIb_del": files of deleted file items are not erased but moved
// here, one sub-folder per deletion named by its moment ("26_1211_0930_05"), beside a
// "source_info__<stamp>.txt" whose line is the path the file had. The folder's name is the
// token of that one deletion: the undo step that put the file away keeps it, and its undo
// takes back that folder's file and no other, because "quIb_del" is shared by every store
// and window of the user. Because the names sort by time, the folders list oldest first; a
// second deletion in the same second gets "<stamp>_2" (and so on), which still sorts after
// the first, so that no deleted file is ever overwritten.
#include <string>
#include <vector>

#include "util/date_time.h"

namespace quib {

class Clock;
class Shell;
class Ui;

class DeletedFiles {
public:
    // `home` is the folder that holds "quIb_del" (the user data folder). All references
    // must outlive the object.
    DeletedFiles(Ui& ui, Shell& shell, Clock& clock, std::string home);

    void setHome(std::string home) { m_home = std::move(home); }
    std::string folder() const { return m_home + "/quIb_del"; }
    bool exists() const;
    // Whether a deleted file can be kept: the folder that would hold "quIb_del" exists.
    bool canKeep() const;

    // Moves the file into a deletion folder after the protection check: a new one whose name
    // is set into `token` when `token` is empty, else the folder named `token` (a redo puts
    // the file back where its step kept it). False when it was refused or failed; then
    // nothing was moved and no folder stays behind.
    bool virtualDelete(const std::string& path, std::string& token);
    // Moves the file kept by the deletion `token` back to `path`, which must be free and must
    // be the path that deletion recorded, and removes that deletion folder (and "quIb_del"
    // once empty). False with a message otherwise; then nothing was moved.
    bool undelete(const std::string& path, const std::string& token);

    // The deletion folders' names, oldest first.
    std::vector<std::string> deletionFolders() const;

    // The start-up reminder, at most once a day: `lastCheck` is the stored date of the last
    // run ("YYYY-MM-DD", or "0"); when it differs from `today` it is set to today, and when the
    // oldest deletion is older than seven days the user is asked to open the folder. True when
    // `lastCheck` changed (the settings are to be saved).
    bool delCheck(const DateTime& today, std::string& lastCheck);

    // "Deleted Files   O&PEN deleted files DIR" / "MOVE all deleted files to the bitbucket".
    bool openFolder();
    bool moveAllToTrash();

private:
    // Makes the deletion folder `token` (empty: a new name by the clock); its name, or empty
    // when it could not be made.
    std::string claimFolder(const std::string& token);

    Ui& m_ui;
    Shell& m_shell;
    Clock& m_clock;
    std::string m_home;
};

// Orders deletion folder names by time: the stamp first, then the number of a later deletion
// in the same second ("_2" before "_10").
bool deletionFolderBefore(const std::string& a, const std::string& b);

}  // namespace quib
