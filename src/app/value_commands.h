#pragma once
// The commands of the value totals: the duration total of the tree selection's children, of
// the content list and of the search hits, and the money total of the search hits.
#include <functional>
#include <map>

#include "app/command_tags.h"

namespace quib {

class StoreSession;

// `session` must outlive the commands.
void registerValueCommands(StoreSession& session, std::map<int, std::function<void()>>& commands);

}  // namespace quib
