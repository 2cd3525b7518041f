/*
 * Picks the program's language from the first non-empty locale variable: "de" when its value
 * starts so, as "de_DE.UTF-8" does, otherwise "en".
 */
#include "util/desktop_language.h"

#include <cstdlib>
#include <string_view>

namespace quib {

std::string desktopLanguageCode() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        const std::string_view first = std::string_view(value).substr(0, 2);
        return first == "de" ? "de" : "en";
    }
    return "en";
}

}  // namespace quib
