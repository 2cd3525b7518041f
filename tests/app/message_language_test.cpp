// The core's messages as a person reads them: English unless the desktop is German.
#include "app/message_language.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace quib {
namespace {

// Holds a text as the core produces it next to what an English reader should see for it.
struct Shown {
    const char* original;
    const char* english;
};

// The entries include embedded carriage returns and numbers, which must pass through unchanged.
// The last entry is already English and must come back identical.
const Shown kMessages[] = {
    {"Update abbrechen?", "Cancel the update?"},
    {"Verbindungsproblem", "Connection problem"},
    {"- Keine Fehler -", "- No errors -"},
    {"Download-Verzeichnis ausw\xE4hlen:", "Choose the download folder:"},
    {"HTML-Dateien (.htm .html)", "HTML files (.htm .html)"},
    {"data (sort: alpha [Strg+S])", "data (sort: alpha [Ctrl+S])"},
    {"Verwaisten String l\xF6schen?\r\rsx = 7", "Delete the orphaned string?\r\rsx = 7"},
    {"<Error>.<ix_Read>.<ix> = 12 konnte nicht gefunden werden",
     "<Error>.<ix_Read>.<ix> = 12 could not be found"},
    {"All sub-items will also be deletet<!>", "All sub-items will also be deleted<!>"},
    {"If you shure what you do, you can go on ...",
     "If you are sure what you do, you can go on ..."},
    // English texts stay byte for byte.
    {"Delete the item:\r\rbeta", "Delete the item:\r\rbeta"},
};

// In English mode, each original must map to its second column.
TEST(MessageLanguage, english_shows_each_german_phrase_and_typo_mended) {
    for (const Shown& m : kMessages)
        EXPECT_EQ(messageText(m.original, Language::English), m.english) << m.original;
}

// In German mode, every input is returned unchanged, including the texts that are already English.
TEST(MessageLanguage, german_shows_the_original_texts) {
    for (const Shown& m : kMessages)
        EXPECT_EQ(messageText(m.original, Language::German), m.original);
}

// LC_ALL is read first, then LC_MESSAGES, then LANG. In the fourth case, LC_ALL "C" gives English
// even though the other two variables say German. With none of them set, the result is English.
TEST(MessageLanguage, the_first_set_locale_variable_names_the_desktop_language) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", Language::German},
        {nullptr, nullptr, "en_US.UTF-8", Language::English},
        {nullptr, "de_AT", "en_US.UTF-8", Language::German},
        {"C", "de_DE", "de_DE", Language::English},
        {nullptr, nullptr, nullptr, Language::English},
    };
    for (const Case& c : cases) {
        // A null value unsets the variable, so a value from an earlier case cannot leak into the
        // next one.
        auto set = [](const char* name, const char* value) {
            value ? setenv(name, value, 1) : unsetenv(name);
        };
        set("LC_ALL", c.lcAll);
        set("LC_MESSAGES", c.lcMessages);
        set("LANG", c.lang);
        EXPECT_EQ(desktopLanguage(), c.expected) << (c.lang ? c.lang : "none");
    }
    // Leaves all three variables unset for later tests, whatever the last case was.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
}

}  // namespace
}  // namespace quib
