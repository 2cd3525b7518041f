/*
 * Reads the feed size cap from the environment at each call and derives the byte cap, the element
 * cap and the hint text from it. A missing or empty value, a number with trailing characters, or
 * one outside 1 to kFeedMaxMbTop falls back to the default.
 */
#include "net/xml/feed_limits.h"

#include <algorithm>
#include <cstdlib>

namespace quib {

namespace {

std::int64_t feedMaxMb() {
    const char* text = std::getenv(kFeedMaxMbVariable);
    if (!text || !*text) return kFeedMaxMbDefault;
    char* end = nullptr;
    const long long mb = std::strtoll(text, &end, 10);
    if (*end || mb < 1 || mb > kFeedMaxMbTop) return kFeedMaxMbDefault;
    return mb;
}

}  // namespace

std::int64_t feedMaxBytes() {
    return feedMaxMb() * 1024 * 1024;
}

int xmlMaxElements() {
    // With the default 256 MB this is 268435456 / 64 = 4194304 elements. At 61 MB or less the
    // floor of one million applies. The top cap of 65536 MB gives 2^30 elements, which still fits
    // an int.
    return static_cast<int>(std::max<std::int64_t>(1000000, feedMaxBytes() / 64));
}

std::string feedCapHint() {
    return std::string("The environment variable ") + kFeedMaxMbVariable +
           " sets this limit: the megabytes a feed file may have (now " +
           std::to_string(feedMaxMb()) + ", at most " + std::to_string(kFeedMaxMbTop) + ").";
}

}  // namespace quib
