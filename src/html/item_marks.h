#pragma once
// Item texts as the user typed them: a typed tab is kept as " |> ", and the markup "!b ",
// "!c ", "!l ", "!/ ", " !/" shapes the pages made from items. Copies of items give the tab
// back and may leave the markup out.
#include <string>

namespace quib {

// Every " |> " turned back into a tab.
std::string innerTabsBack(const std::string& text);

// The item markup removed; a leading "!/" is part of the text and stays.
std::string removeItemMarks(const std::string& text);

}  // namespace quib
