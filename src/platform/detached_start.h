#pragma once
#include <string>
#include <vector>

namespace quib {

// Starts `program` with `args` as a process of its own that outlives this one. The arguments
// go over as the exact bytes of the core's paths (toOsPath), so a file name that is not UTF-8
// reaches the new process unchanged. False when the program could not be started.
bool startDetached(const std::string& osProgram, const std::vector<std::string>& osArgs);

}  // namespace quib
