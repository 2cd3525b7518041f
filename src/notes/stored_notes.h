#pragma once
// The notes in an open store without a window (quib-cli): row 9 read and replaced directly.
#include <optional>
#include <string>

namespace quib {

class Store;
class Ui;

// Row 9's text; none when the row cannot be read (the store said why).
std::optional<std::string> storedNotes(Store& store);
// Replaces row 9's text, keeping its value. Over the limit, nothing is written and `ui` is
// told why; false then, and when the store refuses the write.
bool replaceStoredNotes(Store& store, Ui& ui, const std::string& text);
// The message for a text of `bytes` Windows-1252 bytes that does not fit.
std::string notesTooLongText(size_t bytes);

}  // namespace quib
