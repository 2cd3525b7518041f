#pragma once
// The hotNotes companion file: dir/name-hotNotes.txt beside a saved text file holds the
// store's hotNotes text (settings row 9) as plain text.
#include <optional>
#include <string>

#include "platform/ui.h"

namespace quib {

// The notes window holds no more than this; a longer companion file is cut on import.
inline constexpr size_t kHotNotesMaxLength = 30000;

// Writes `text` as the companion file of `textPath`. Nothing is written for an empty text
// (true). False when the file cannot be written.
bool writeHotNotesFile(const std::string& textPath, const std::string& text);

// The text of the companion file of `textPath`, none when there is no such file. A text
// longer than kHotNotesMaxLength is cut to it after a beep and the message
// "Irregular size > 30 kByte in:\r\r" + path + "Cut text to 30 kByte".
std::optional<std::string> readHotNotesFile(const std::string& textPath, Ui& ui);

}  // namespace quib
