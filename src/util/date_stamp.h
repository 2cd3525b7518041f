#pragma once
#include <string>

#include "util/date_time.h"

namespace quib {

// ".yy.mmdd" when dotted; ":hhmm" and ":ss" follow on request. Not dotted, every separator
// is an underscore and there is none in front: "yy_mmdd_hhmm_ss".
std::string dateStamp(const DateTime& moment, bool withTime, bool withSeconds, bool dotted);
// The dotted date alone (item date suffixes, note lines).
std::string dateStamp(const DateTime& moment);

// The local time now, from the system clock.
DateTime localNow();
// Whole hours the local time is ahead of UTC now (negative west of Greenwich).
int utcOffsetHours();

// The dotted stamp of a file's modification date, or "[FILE NOT FOUND at " + today + "]".
// `path` is Windows-1252.
std::string fileStampOrMissing(const std::string& path, const DateTime& today);

// A two-digit year read with the pivot: below `pivot` it is 20yy, otherwise 19yy.
int fullYear(int twoDigitYear, int pivot);

}  // namespace quib
