#pragma once
// The key repeat of an X11 display, in the terms the settings file keeps: a delay of 0..3
// (250 ms steps from 250 ms) and a speed of 0..31 (about 2.5 to 30 repeats a second).
// The repeat belongs to the display, so a change holds for every program on it until the
// session ends or someone sets it again.
#include <string>

namespace quib::desktop {

struct RepeatRate {
    int delay = -1;  // -1: the display could not be read
    int speed = -1;
};

// The display's own measure: milliseconds before the first repeat and between repeats.
struct RepeatTiming {
    int delayMs = -1;
    int intervalMs = -1;
};

RepeatRate rateOf(RepeatTiming timing);

// The two scales, each step the nearest the other allows.
int delayFromMilliseconds(int ms);
int millisecondsFromDelay(int delay);
int speedFromInterval(int intervalMs);
int intervalFromSpeed(int speed);

class KeyboardRepeat {
public:
    // `display` names the X11 display; empty means the session's ($DISPLAY).
    explicit KeyboardRepeat(std::string display = {}) : m_display(std::move(display)) {}

    RepeatRate read() const { return rateOf(readTiming()); }
    // False when the display cannot be reached or refuses the change.
    bool write(RepeatRate rate) const;

    // The exact timing, for giving back a rate the coarse scale would round.
    RepeatTiming readTiming() const;
    bool writeTiming(RepeatTiming timing) const;

private:
    std::string m_display;
};

}  // namespace quib::desktop
