#pragma once
// The commands that file the tree's selection into the works or the founds report.
#include <functional>
#include <map>

#include "app/command_tags.h"

namespace quib {

class StoreSession;

// `session` must outlive the commands.
void registerReportCommands(StoreSession& session, std::map<int, std::function<void()>>& commands);

}  // namespace quib
