#pragma once
// The web search: the search box text sent to the active engine in the user's browser.
#include <string>

namespace quib {

class Shell;
class Ui;
struct InternetOptions;

// The search words of a box text: trimmed, every "&" and "+" a blank, the words (runs of
// blanks, tabs and line breaks as one) joined by "+". Empty when no word is left.
std::string webSearchWords(const std::string& boxText);

// The joined words made fit for the query part of an address: the address escape
// (blanks, "#", accented letters as UTF-8 escapes), and also "%" and control characters, so
// that a "%" the user typed reaches the engine as a "%".
std::string escapeSearchWords(const std::string& words);

// The address a search goes to: "http://" + engine + the escaped words.
std::string webSearchAddress(const std::string& engine, const std::string& words);

// Sends `boxText` to `engine`: no words only beeps; otherwise asks the engine's host +
// "\r\r" + "search" + "\r\r" + the words (caption "InterNet Search", OK/Cancel), and OK
// opens the address through openWebAddress with the TLS setting and its question. True
// when an address was handed to the desktop (or the user cancelled the TLS question).
bool webSearch(const std::string& boxText, const std::string& engine,
               const InternetOptions& options, Ui& ui, Shell& shell);

}  // namespace quib
