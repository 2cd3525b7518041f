#pragma once
#include <string>

namespace quib {

// The two-letter language of the desktop as the usual variables give it (LANGUAGE's first
// entry, LC_ALL, LC_MESSAGES, LANG): "de" for German, "en" for everything else, which is the
// language the program speaks then.
std::string desktopLanguage();

}  // namespace quib
