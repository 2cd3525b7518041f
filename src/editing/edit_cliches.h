#pragma once
// Texts the in-place editor inserts at the caret on Ctrl+1 .. Ctrl+8.
#include <string>

#include "util/date_time.h"

namespace quib {

inline constexpr int editClicheCount = 8;

// The cliché `number` (1 .. editClicheCount) at the moment `now`; empty for another number.
// 1 the dotted date stamp, 2 the same with the time, 3 the tab stand-in " |> ", 4..7 the
// item markup for bold, big, a line break and its end, 8 the link mark.
std::string editCliche(int number, const DateTime& now);

}  // namespace quib
