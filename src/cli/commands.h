#pragma once
// The commands of quib-cli, one file each. Every command takes the arguments after its name
// and returns the process exit code.
#include <string>
#include <vector>

namespace quib::cli {

// info STORE: the item and string counts and the fifteen settings rows of a store.
int runInfo(const std::vector<std::string>& args);

}  // namespace quib::cli
