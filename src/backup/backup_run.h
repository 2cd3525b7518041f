#pragma once
// One backup run as the user sees it: each phase of TBackupCopy in turn, its message shown
// with its style under the caption "backup copy"; the run stops at the first phase the user
// does not accept. The window and quib-cli both run it; what happens to the report at the end
// is theirs.
#include <functional>
#include <string>

#include "backup/backup_copy.h"

namespace quib {

enum class BackupOutcome {
    Stopped,      // refused, no room, cancelled or broken off: see the engine's message
    NothingToDo,  // nothing new, nothing updated, nothing to move out
    Done,         // finished; the engine's message asks about the report
};

// Shows the engine's current message; true when the user accepted it (OK on an OK/Cancel
// question). Error and Information offer OK only and so are never accepted.
bool showBackupMessage(Ui& ui, const TBackupCopy& engine);

// The three phases for `folder` below `root`. A break in runCopy is shown; Done leaves
// "Backup successful finished." unshown, for the caller's own end. `aroundCopy` is called
// with true right before the copying and with false right after it.
BackupOutcome runBackupPhases(TBackupCopy& engine, Ui& ui, const std::string& root,
                              const std::string& folder, bool cleanUp,
                              const std::function<void(bool starting)>& aroundCopy = {});

}  // namespace quib
