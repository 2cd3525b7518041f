#pragma once
#include <string>

namespace quib {
// The one version of the program: the window title, the About box, `quib --version`,
// `quib-cli --version` and the generator line of exported pages all show this.
inline constexpr const char* kVersion = "0.1.0";
// Every window title starts with this; running instances find each other by whole titles,
// so it must be the same in all of them.
inline const std::string kTitlePrefix = std::string("quIb ") + kVersion + " - ";
}  // namespace quib
