#pragma once
#include <string>
#include <vector>

namespace quib {

// Starts `osCommand` (the program, then its arguments) as a process of its own that outlives
// this one, never through a shell, in `osFolder` when one is given. The words go over as the
// exact bytes of the system's names (toOsPath), so a file name that is not UTF-8 reaches the
// new process unchanged. Empty when the program started; otherwise why not, in English
// ("Permission denied").
std::string startDetached(const std::vector<std::string>& osCommand,
                          const std::string& osFolder = {});

}  // namespace quib
