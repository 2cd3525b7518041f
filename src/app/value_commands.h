#pragma once
// The commands of the value totals: the duration total of the tree selection's children, of
// the content list and of the search hits, and the money total of the search hits.
#include <functional>
#include <map>

namespace quib {

class StoreSession;

// Command tags, for the window's menus.
inline constexpr int kTagValueTotalChildren = 2801;  // tree menu, "V&alue Total  ( Childs )"
inline constexpr int kTagValueTotalList = 2802;      // content list menu, "&Value Total"
inline constexpr int kTagValueTotalHits = 2803;      // search result menu, "Value Total"
inline constexpr int kTagMoneyTotalHits = 2804;      // search result menu, "Money Total"

// `session` must outlive the commands.
void registerValueCommands(StoreSession& session, std::map<int, std::function<void()>>& commands);

}  // namespace quib
