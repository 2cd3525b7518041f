// The lists of referenced and unreferenced files of the target folder, bound to the window.
#include "app/target_commands.h"

namespace quib {

void TargetCommands::registerListCommands(std::map<int, std::function<void()>>& /*commands*/) {}

}  // namespace quib
