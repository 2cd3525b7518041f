#pragma once
#include <string>

#include "util/date_time.h"

namespace quib {

// The name every repair of the store checks carries, so one search finds them all: the
// dotted date stamp of `today` followed by " - repair missing sx = ".
std::string repairName(const DateTime& today);

}  // namespace quib
