#pragma once

namespace quib {
inline constexpr const char* kVersion = "0.1.0";
// Every window title starts with this; running instances find each other by whole titles,
// so it must be the same in all of them.
inline constexpr const char* kTitlePrefix = "quIb 0.1 - ";
}  // namespace quib
