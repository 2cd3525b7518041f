/*
 * Translates between the settings' coarse key-repeat scale (delay 0..3, speed 0..31) and the
 * display's millisecond timing, and reads or writes the core keyboard's auto-repeat through the X
 * keyboard extension. Every read or write opens its own display connection, which the unique_ptr
 * closer shuts when the call returns, so no connection is kept between calls. Reading goes from
 * timing to scale through rateOf; writing goes from scale to timing through write, then
 * writeTiming.
 */
#include "desktop/keyboard_repeat.h"

#include <X11/XKBlib.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace quib::desktop {

namespace {

constexpr double kSlowestHertz = 2.5;
constexpr double kFastestHertz = 30.0;
constexpr int kFastestSpeed = 31;

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayHandle = std::unique_ptr<Display, DisplayCloser>;

// A display with the keyboard extension, or null.
DisplayHandle openKeyboardDisplay(const std::string& name) {
    int major = XkbMajorVersion, minor = XkbMinorVersion, event = 0, error = 0, reason = 0;
    Display* display = XkbOpenDisplay(name.empty() ? nullptr : name.c_str(), &event, &error,
                                      &major, &minor, &reason);
    return DisplayHandle(display);
}

}  // namespace

// Rounds to the nearest 250 ms step, then clamps: 600 ms gives (600 + 125) / 250 - 1 = 1, which is
// 500 ms, and 2000 ms clamps to 3.
int delayFromMilliseconds(int ms) { return std::clamp((ms + 125) / 250 - 1, 0, 3); }

int millisecondsFromDelay(int delay) { return (std::clamp(delay, 0, 3) + 1) * 250; }

// Repeats per second rise linearly with speed, and the interval is their rounded reciprocal: speed
// 0 gives 400 ms, speed 31 gives 33 ms, and speed 15 gives about 15.8 Hz, which is 63 ms.
int intervalFromSpeed(int speed) {
    const double hertz = kSlowestHertz + std::clamp(speed, 0, kFastestSpeed) *
                                             (kFastestHertz - kSlowestHertz) / kFastestSpeed;
    return static_cast<int>(std::lround(1000.0 / hertz));
}

// Tries every speed and keeps the one whose interval is closest; the strict comparison keeps the
// lower speed on a tie.
int speedFromInterval(int intervalMs) {
    int best = 0;
    for (int speed = 1; speed <= kFastestSpeed; ++speed)
        if (std::abs(intervalFromSpeed(speed) - intervalMs) <
            std::abs(intervalFromSpeed(best) - intervalMs))
            best = speed;
    return best;
}

RepeatRate rateOf(RepeatTiming timing) {
    // A timing that failed to read (negative) gives the -1 rate rather than being converted.
    if (timing.delayMs < 0 || timing.intervalMs < 0) return {};
    return {delayFromMilliseconds(timing.delayMs), speedFromInterval(timing.intervalMs)};
}

RepeatTiming KeyboardRepeat::readTiming() const {
    DisplayHandle display = openKeyboardDisplay(m_display);
    unsigned delayMs = 0, intervalMs = 0;
    // A missing display or a refused query both give the -1 timing.
    if (!display || !XkbGetAutoRepeatRate(display.get(), XkbUseCoreKbd, &delayMs, &intervalMs))
        return {};
    return {static_cast<int>(delayMs), static_cast<int>(intervalMs)};
}

bool KeyboardRepeat::write(RepeatRate rate) const {
    if (rate.delay < 0 || rate.speed < 0) return false;
    return writeTiming({millisecondsFromDelay(rate.delay), intervalFromSpeed(rate.speed)});
}

bool KeyboardRepeat::writeTiming(RepeatTiming timing) const {
    // Zero or negative values, including the -1 of a failed read, are never sent to the display.
    if (timing.delayMs <= 0 || timing.intervalMs <= 0) return false;
    DisplayHandle display = openKeyboardDisplay(m_display);
    if (!display) return false;
    const bool done =
        XkbSetAutoRepeatRate(display.get(), XkbUseCoreKbd, static_cast<unsigned>(timing.delayMs),
                             static_cast<unsigned>(timing.intervalMs));
    // Flushes the request to the server before the handle closes the connection.
    XSync(display.get(), False);
    return done;
}

}  // namespace quib::desktop
