#pragma once
// The phone number an item text carries after the label "#p ".
#include <optional>
#include <string>

namespace quib {

// Numbers shorter than this are refused with a message rather than dialled.
constexpr size_t kShortestPhoneNumber = 5;

// The text after the first "#p ", cut at the first character that is neither a digit, a
// blank nor "-", and trimmed; none when the text has no label. Only those characters can
// reach the modem, so no item text can add commands of its own (";ATH", "+++").
std::optional<std::string> phoneNumberOf(const std::string& itemText);

// "to short phone number = '" + number + "'".
std::string shortNumberText(const std::string& number);

// The Hayes tone dial command for the number.
inline std::string dialCommand(const std::string& number) {
    return "ATDT" + number + "\r\n";
}

}  // namespace quib
