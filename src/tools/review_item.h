#pragma once
// The text of the review item the trainer creates beside a lesson: the lesson parent's text
// dated today, shortened, and the review form with the moment it was made. Windows-1252.
#include <string>

#include "util/date_time.h"

namespace quib {

// From `parentText` (the lesson item's parent) at `now`, e.g. ".26.1211 - English 5  -
// review: __ - T= _  R= _  W= _   // 26_1211_1430_05".
std::string reviewItemText(const std::string& parentText, const DateTime& now);

}  // namespace quib
