/*
 * Keeps a checkable action in step with the display's key repeat. `apply` reads the current rate
 * and sets the check mark and enabling. `toggle` either stores the user's slow rate in the
 * settings and writes the fast rate, or writes the stored rate back and clears it. A negative
 * delay or speed stands for unreadable, or for nothing stored.
 */
#include "app/ui/keyboard_fast_option.h"

#include <QAction>
#include <QApplication>

#include "settings/settings.h"

namespace quib::ui {

namespace {

// Switching on writes delay 0 and speed 31, but any rate with delay 0 and speed of at least 28
// already counts as fast.
constexpr desktop::RepeatRate kFastRate{0, 31};
constexpr int kFastEnoughSpeed = 28;

bool isFast(desktop::RepeatRate rate) {
    return rate.delay == 0 && rate.speed >= kFastEnoughSpeed;
}

}  // namespace

KeyboardFastOption::KeyboardFastOption(QAction* action, const desktop::KeyboardRepeat* keyboard,
                                       Settings& settings, QObject* parent)
    : QObject(parent), m_action(action), m_keyboard(keyboard), m_settings(settings) {
    m_action->setCheckable(true);
    connect(m_action, &QAction::triggered, this, [this](bool on) { toggle(on); });
    apply();
}

void KeyboardFastOption::apply() {
    const desktop::RepeatRate now = m_keyboard ? m_keyboard->read() : desktop::RepeatRate{};
    const bool readable = now.delay >= 0 && now.speed >= 0;
    const bool fast = readable && isFast(now);
    const bool remembered = m_settings.delay >= 0 && m_settings.speed >= 0;
    m_action->setChecked(fast);
    // The entry is enabled when it can act: either the rate is slow and can be switched on, or a
    // stored rate exists to go back to. For example, a fast rate with delay -1 stored is disabled.
    m_action->setEnabled(readable && (!fast || remembered));
}

void KeyboardFastOption::toggle(bool on) {
    if (!m_keyboard) return;
    if (on) {
        m_timingBefore = m_keyboard->readTiming();
        const desktop::RepeatRate now = desktop::rateOf(m_timingBefore);
        // Only a slow rate is stored and overwritten. An already fast or unreadable rate leaves
        // the settings as they were.
        if (now.delay > 0 || (now.speed >= 0 && now.speed < kFastEnoughSpeed)) {
            m_settings.delay = now.delay;
            m_settings.speed = now.speed;
            // If the write fails, the user hears a beep while the settings already hold the old
            // rate.
            if (!m_keyboard->write(kFastRate)) QApplication::beep();
        }
    } else if (m_settings.delay >= 0 && m_settings.speed >= 0) {
        const desktop::RepeatRate remembered{m_settings.delay, m_settings.speed};
        const desktop::RepeatRate before = desktop::rateOf(m_timingBefore);
        // The exact timing is written back only if it matches the stored coarse rate. Otherwise,
        // as when the rate was stored in an earlier session and `m_timingBefore` is empty, the
        // coarse stored rate is written.
        const bool exact = before.delay == remembered.delay && before.speed == remembered.speed;
        if (exact ? m_keyboard->writeTiming(m_timingBefore) : m_keyboard->write(remembered)) {
            // -1 marks that no rate is stored, which `apply` and the next switch-off test for.
            m_settings.delay = -1;
            m_settings.speed = -1;
            m_timingBefore = {};
        } else {
            QApplication::beep();
        }
    }
    // Reading the display again makes a failed or skipped change show the state as it really
    // holds.
    apply();
}

}  // namespace quib::ui
