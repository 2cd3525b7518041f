/*
 * Decides when a transfer must stop. The constructor seeds a sample at the start with zero bytes.
 * Each call to expired adds at most one sample a second and drops the samples that have aged out
 * of the window, so the front sample marks where the speed is measured from.
 */
#include "net/http/transfer_deadline.h"

namespace quib {

TransferDeadline::TransferDeadline(std::chrono::milliseconds limit, std::int64_t minBytesPerSecond,
                                   Clock::time_point start)
    : m_limit(limit), m_minSpeed(minBytesPerSecond), m_start(start) {
    m_samples.push_back({start, 0});
}

bool TransferDeadline::expired(Clock::time_point now, std::int64_t bytes) {
    if (m_limit.count() <= 0) return false;
    if (now - m_samples.back().at >= std::chrono::seconds(1)) m_samples.push_back({now, bytes});
    while (m_samples.size() > 2 && now - m_samples[1].at >= kSpeedWindow) m_samples.pop_front();
    if (now - m_start < m_limit) return false;
    // The speed over the window (or all the time there was, when the limit is shorter).
    const Sample& from = m_samples.front();
    const double seconds = std::chrono::duration<double>(now - from.at).count();
    if (seconds <= 0) return true;
    // For example, with the limit passed, the front sample 30 s back at 600,000 bytes and 900,000
    // bytes now, the speed is 10,000 bytes a second, checked against m_minSpeed.
    return static_cast<double>(bytes - from.bytes) / seconds < static_cast<double>(m_minSpeed);
}

}  // namespace quib
