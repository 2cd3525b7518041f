#pragma once
#include <string>

#include "platform/shell.h"
#include "platform/ui.h"

namespace quib {

// The pattern store of a "new from pattern" command (tags 1 standard, 2 min, 3 starter,
// 4 fishing) in `patternFolder`: the "15" generation when the folder has it, else the older
// one. Empty for another tag.
std::string patternStorePath(const std::string& patternFolder, int tag);

// Copies the pattern store of `tag` to `target` through the shell. The caller then runs the
// new file like a file item, which opens it in a new instance. False when the pattern is
// missing (with its message), when the target is a store open in a running instance, or when
// the copy failed.
bool newFromPattern(const std::string& patternFolder, int tag, const std::string& target,
                    Shell& shell, Ui& ui);

// Shown when a copy would overwrite a store that a running instance has open.
inline constexpr const char* kTargetInUseText = "Target is open in a running quIb, cancel";

}  // namespace quib
