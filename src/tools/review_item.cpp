#include "tools/review_item.h"

#include "targets/text_file_name.h"
#include "util/date_stamp.h"
#include "util/text_checks.h"

namespace quib {

namespace {

constexpr size_t kSourceLength = 50;
constexpr size_t kDateLength = 8;
constexpr size_t kKeyColonsLast = 18;  // "::" from the first to the 19th character
constexpr size_t kCutAfter = 30;

}  // namespace

std::string reviewItemText(const std::string& parentText, const DateTime& now) {
    std::string text = parentText.substr(0, kSourceLength);
    if (leadingDateEnd(text.substr(0, kDateLength)) == kDateLength)
        text = dateStamp(now) + text.substr(kDateLength);
    else
        text = dateStamp(now) + " - " + text;
    // A review item is no key: the key form loses its second colon.
    const size_t colons = text.find("::");
    if (colons != std::string::npos && colons <= kKeyColonsLast) text.erase(colons + 1, 1);
    const size_t blank = text.rfind(' ');
    if (text.size() > kCutAfter && blank != std::string::npos && blank >= kCutAfter) {
        text = trimmed(text.substr(0, blank + 1));
        if (!text.empty() && text.back() == '-') text = trimmed(text.substr(0, text.size() - 1));
    }
    return text + "  -  review: __ - T= _  R= _  W= _   // " + dateStamp(now, true, true, false);
}

}  // namespace quib
