#pragma once
// Case of the letters a text keeps as references ("&#1052;" for М): Latin Extended-A, Greek
// and Cyrillic, the scripts whose capital and small letters have references of one length.
#include <string>

namespace quib {

// The small letter of `cp`, or `cp` itself when it has none here.
char32_t lowerLetter(char32_t cp);
// Whether `cp` is a capital or small letter of those scripts.
bool hasCase(char32_t cp);
// `text` with every reference to a capital of those scripts made the reference to its small
// letter, in place; the length stays.
void lowerReferences(std::string& text);

}  // namespace quib
