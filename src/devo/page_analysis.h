#pragma once
// Page mode: a saved HTML page of an article analysed into tree text.
#include <string>
#include <string_view>

#include "devo/raw_analysis.h"
#include "util/date_time.h"

namespace quib {

inline constexpr const char* kPageNothingFound =
    "Oooops! Something went wrong ... did You really got a Wikipedia .html file ??";

// The tree text of `html` dated `now`, its address on the edition of the page's language at
// `domain` (the host part after the language code). False with the message for the user in
// `message` when a link target is left open or the page gave no lines at all.
bool pageTreeText(std::string_view html, const std::string& domain, const DateTime& now,
                  DevoText& result, std::string& message);

}  // namespace quib
