/*
 * Builds the shared repair name from the stamp of today's date.
 */
#include "validation/repair_name.h"

#include "util/date_stamp.h"

namespace quib {

std::string repairName(const DateTime& today) {
    return dateStamp(today) + " - repair missing sx = ";
}

}  // namespace quib
