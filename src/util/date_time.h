#pragma once

namespace quib {

// A local calendar moment, as the clock gives it and the date stamps print it.
struct DateTime {
    int year = 2000;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const DateTime&) const = default;
};

}  // namespace quib
