#pragma once
// How large a feed may be. A download and a parse are refused beyond a cap: a hostile or broken
// server must not take the program's memory, and the parse holds about four times the file.
// The user raises or lowers the cap with one environment variable; the refusals name it.
#include <cstdint>
#include <string>

namespace quib {

// The variable that holds the cap in whole megabytes.
inline constexpr const char* kFeedMaxMbVariable = "QUIB_FEED_MAX_MB";
// The cap when the variable is not set or holds no whole number from 1 to kFeedMaxMbTop.
inline constexpr std::int64_t kFeedMaxMbDefault = 256;
inline constexpr std::int64_t kFeedMaxMbTop = 65536;

// The cap in bytes, read from the environment at each call.
std::int64_t feedMaxBytes();
// The elements a parsed file may hold: one per 64 bytes of the cap, at least a million.
int xmlMaxElements();
// The sentence a refusal ends with: how to change the cap, and its value now.
std::string feedCapHint();

}  // namespace quib
