/*
 * Decides when to save on its own: changed opens a pending period, tick counts once that period is
 * long enough, and saved closes it.
 */
#include "app/autosave.h"

#include <cmath>

namespace quib {

namespace {

// Elapsed days times 1000, rounded half to even, must exceed 4.
bool longEnough(double seconds) {
    double thousandths = seconds / 86400.0 * 1000.0;
    // For example, 389 s gives 4.502 thousandths, which rounds to 5 and passes, while 387 s gives
    // 4.479, which rounds to 4 and fails.
    return std::nearbyint(thousandths) > 4.0;
}

}  // namespace

void Autosave::changed(double now) {
    if (m_pending) return;
    m_pending = true;
    m_since = now;
    m_count = 0;
}

void Autosave::activity() {
    if (m_pending && m_count > 0) m_count = 1;
}

void Autosave::saved() {
    m_pending = false;
    m_count = 0;
}

bool Autosave::tick(double now) {
    if (!m_enabled || !m_pending || !longEnough(now - m_since)) return false;
    if (++m_count < 11) return false;
    saved();
    return true;
}

}  // namespace quib
