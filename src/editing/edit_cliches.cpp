/*
 * Maps a Ctrl-number to the text to insert; the time comes from the caller, so the result depends
 * only on the arguments.
 */
#include "editing/edit_cliches.h"

#include "util/date_stamp.h"

namespace quib {

std::string editCliche(int number, const DateTime& now) {
    switch (number) {
        case 1:
            return dateStamp(now);
        case 2:
            return dateStamp(now, true, false, true);
        case 3:
            return " |> ";
        case 4:
            return "!b ";
        case 5:
            return "!l ";
        case 6:
            return "!c ";
        case 7:
            return " !/";
        case 8:
            return "\xB0";
        default:
            return {};
    }
}

}  // namespace quib
