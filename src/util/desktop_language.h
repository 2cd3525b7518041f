#pragma once
#include <string>

namespace quib {

// The two-letter language of the desktop as the first set of LC_ALL, LC_MESSAGES and LANG
// gives it: "de" for German, "en" for everything else, which is the language the program
// speaks then.
std::string desktopLanguageCode();

}  // namespace quib
