#pragma once
// The core keeps the system's own message texts byte for byte, German ones among them. The
// window and quib-cli show each text a person reads through messageText(), which gives the
// English wording (and mends plain typos) unless the desktop language is German. The core's
// Ui calls keep the original texts, so tests of the core read them byte for byte.
#include <string>

namespace quib {

enum class Language { English, German };

// German when the first set of LC_ALL, LC_MESSAGES and LANG starts with "de", else English.
Language desktopLanguage();

// The language of shown texts for this process. It starts as German (the system's texts as
// they stand); the programs choose desktopLanguage() at their start.
Language messageLanguage();
void setMessageLanguage(Language language);

// `text` (Windows-1252) as shown in `language`: every German phrase and typo of the table
// replaced by its English wording; anything else (names, numbers, paths) left as it is.
std::string messageText(const std::string& text, Language language);
std::string messageText(const std::string& text);

}  // namespace quib
