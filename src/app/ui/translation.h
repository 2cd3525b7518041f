#pragma once
// One translation step for every text the window shows. The code keeps the system's own
// captions byte for byte (German ones among them); Qt's translation system shows them in
// English from translations/quib_en.ts, built into the program by lrelease, unless the
// desktop language is German. Texts coming from the core go through the core's own table
// (app/message_language.h) instead.
#include <QString>
#include <string>

#include "app/message_language.h"

namespace quib::ui {

// A caption of the window as shown in the language in use.
QString uiText(const char* source);
QString uiText(const QString& source);

// A core text (Windows-1252) as shown in the language in use.
QString coreText(const std::string& text);

// Installs the English translation into the application unless `language` is German, and
// makes core messages follow the same language. Returns false, with the reason in `error`,
// when the built-in translation cannot be loaded (the original texts show then).
bool useLanguage(Language language, QString* error = nullptr);

}  // namespace quib::ui
