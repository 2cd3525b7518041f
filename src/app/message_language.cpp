/*
 * Translates shown messages by phrase substitution: a fixed table maps German phrases and typos to
 * English wording, and messageText replaces each occurrence in table order unless the language is
 * German. The chosen language is one process-wide value that stays German until setMessageLanguage
 * is called; desktopLanguage derives a choice from the desktop's language code.
 */
#include "app/message_language.h"

#include <cstdlib>
#include <string_view>

#include "util/desktop_language.h"

namespace quib {

namespace {

struct Phrase {
    std::string_view original;
    std::string_view english;
};

// The system's phrases (Windows-1252) and what an English desktop reads instead. Longer
// phrases come before the shorter ones they contain.
constexpr Phrase kPhrases[] = {
    {"Update abbrechen?", "Cancel the update?"},
    {"Verbindungsproblem", "Connection problem"},
    {"- Keine Fehler -", "- No errors -"},
    {"Verwaisten String l\xF6schen?", "Delete the orphaned string?"},
    {"String wird nicht mehr verwendet!", "The string is no longer used!"},
    {"Es k\xF6nnten noch weitere Waisen existieren\rBitte erneut testen",
     "More orphaned strings may exist\rPlease check again"},
    {" konnte nicht gefunden werden", " could not be found"},
    {"db2txt + txt2db ausf\xFChren, vorher Childs sichern",
     "run db2txt + txt2db, save the children first"},
    {"Zur Sicherheit folgt gleich eine Wiederholung der Meldung",
     "To be safe, the message is shown once more"},
    {"Download-Verzeichnis ausw\xE4hlen:", "Choose the download folder:"},
    {"HTML-Dateien", "HTML files"},
    {"[Strg+S]", "[Ctrl+S]"},
    {"optionen file not exists:", "options file does not exist:"},
    {"Uhr gr\xFCn", "clock green"},
    {"Check-Verzeichnis", "check folder"},
    {"Suche: Elemente", "Search: Elements"},
    {"deletet<!>", "deleted<!>"},
    {"If you shure", "If you are sure"},
};

// The system's own texts until a program chooses, so tests of the core read them unchanged.
Language chosenLanguage = Language::German;

}  // namespace

Language desktopLanguage() {
    // Any other code, including an empty one, gives English.
    return desktopLanguageCode() == "de" ? Language::German : Language::English;
}

Language messageLanguage() {
    return chosenLanguage;
}

void setMessageLanguage(Language language) {
    chosenLanguage = language;
}

std::string messageText(const std::string& text, Language language) {
    // German needs no work: the text is returned as it came.
    if (language == Language::German) return text;
    std::string shown = text;
    // Table order matters: a longer phrase is replaced before a shorter one it contains can split
    // it.
    for (const Phrase& phrase : kPhrases) {
        // The search goes on after the inserted English text, so a replacement is never scanned
        // again for the same phrase. For example, "deletet<!>" becomes "deleted<!>", and the next
        // search starts past it.
        for (size_t at = shown.find(phrase.original); at != std::string::npos;
             at = shown.find(phrase.original, at + phrase.english.size()))
            shown.replace(at, phrase.original.size(), phrase.english);
    }
    return shown;
}

std::string messageText(const std::string& text) {
    return messageText(text, messageLanguage());
}

}  // namespace quib
