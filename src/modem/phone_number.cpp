/*
 * Extracts the dial number an item text carries and words the refusal for a number too short to
 * dial.
 */
#include "modem/phone_number.h"

namespace quib {

std::optional<std::string> phoneNumberOf(const std::string& itemText) {
    const size_t label = itemText.find("#p ");
    if (label == std::string::npos) return std::nullopt;
    // Starts on the blank after "#p", which the trim drops: "#p 555-12" gives "555-12", and "#p x"
    // gives an empty string.
    const size_t from = label + 2;
    const size_t end = itemText.find_first_not_of("0123456789 -", from);
    const std::string kept = itemText.substr(from, end == std::string::npos ? end : end - from);
    const size_t first = kept.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return kept.substr(first, kept.find_last_not_of(' ') - first + 1);
}

std::string shortNumberText(const std::string& number) {
    return "to short phone number = '" + number + "'";
}

}  // namespace quib
