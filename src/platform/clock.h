#pragma once
#include <functional>

#include "util/date_time.h"

namespace quib {

// The wall clock and single-shot or repeating timers, all on the GUI thread.
class Clock {
public:
    using TimerId = int;
    virtual ~Clock() = default;

    virtual DateTime now() const = 0;
    // Calls `callback` every `milliseconds` (once when `repeat` is false). Returns an id for stop.
    virtual TimerId startTimer(int milliseconds, bool repeat, std::function<void()> callback) = 0;
    virtual void stopTimer(TimerId id) = 0;
};

}  // namespace quib
