#pragma once
// When a transfer has taken too long. A page or a header probe gets a total time; a big file
// may take longer, but only while it keeps coming: once the time is up, the transfer goes on
// only while the last kSpeedWindow brought at least the minimum speed. A server that trickles
// a few bytes a second (and so never trips the stall timeout) is stopped at the time limit;
// a large download on a working line is not. The size cap of the fetcher bounds the rest.
#include <chrono>
#include <cstdint>
#include <deque>

namespace quib {

inline constexpr std::chrono::seconds kSpeedWindow{30};

class TransferDeadline {
public:
    using Clock = std::chrono::steady_clock;

    // `limit` 0 or less: no limit.
    TransferDeadline(std::chrono::milliseconds limit, std::int64_t minBytesPerSecond,
                     Clock::time_point start);

    // Notes the bytes received so far; true once the transfer must stop.
    bool expired(Clock::time_point now, std::int64_t bytes);

private:
    struct Sample {
        Clock::time_point at;
        std::int64_t bytes;
    };

    std::chrono::milliseconds m_limit;
    std::int64_t m_minSpeed;
    Clock::time_point m_start;
    std::deque<Sample> m_samples;  // oldest first, covering the last window
};

}  // namespace quib
