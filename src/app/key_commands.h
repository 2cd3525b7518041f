#pragma once
// The key commands: the key manager's run (both Tools & Views entries) and "&Key List", which
// lists the children of the item "~keys // quIb".
#include <functional>
#include <map>

#include "app/command_tags.h"

namespace quib {

class StoreSession;

// `session` must outlive the commands.
void registerKeyCommands(StoreSession& session, std::map<int, std::function<void()>>& commands);

// Lists the key list item's children; false, after telling the user, when there is none.
bool showKeyList(StoreSession& session);

}  // namespace quib
