// The phone number an item text carries, and the terminator's text form.
#include "modem/phone_number.h"

#include <gtest/gtest.h>

#include <optional>

#include "modem/terminator.h"

namespace quib::test {
namespace {

struct NumberCase {
    const char* text;
    std::optional<std::string> number;
};

// The label is a lowercase "#p" followed by a blank. Blanks around the number are dropped, and the
// number stops at the first character that is not a digit, blank or hyphen, such as ';', '+', ',',
// '#' or a letter. A label with no digit after it gives "", and no label gives nullopt.
TEST(PhoneNumber, is_the_digits_blanks_and_hyphens_after_the_label) {
    const NumberCase cases[] = {
        {"#p 0711-123 45 67 Stuttgart", "0711-123 45 67"},
        {"Anna #p  0711-123 45 67", "0711-123 45 67"},
        {"#p 123", "123"},
        {"#p 0711 555;ATH0", "0711 555"},  // no modem command rides along
        {"#p 12345+++ATH", "12345"},
        {"#p 0711,,555", "0711"},
        {"#p x0711", ""},
        {"#p ", ""},
        {"#p 1 #p 22222", "1"},  // the first label counts
        {"0711-123 45 67", std::nullopt},
        {"#p0711-123", std::nullopt},
        {"#P 0711-123", std::nullopt},
    };
    for (const NumberCase& c : cases) EXPECT_EQ(phoneNumberOf(c.text), c.number) << c.text;
}

TEST(PhoneNumber, makes_the_dial_command_and_the_short_message) {
    // The command is "ATDT", the number unchanged, then CR LF.
    EXPECT_EQ(dialCommand("0711-123 45 67"), "ATDT0711-123 45 67\r\n");
    EXPECT_EQ(shortNumberText("123"), "to short phone number = '123'");
}

struct TerminatorCase {
    const char* text;
    std::string chars;
    std::string error;
};

TEST(Terminator, text_form_gives_the_characters_or_the_message) {
    const std::string illegal =
        "Illegal terminator string.\rformat : #<asciicode>#<asciicode>#<...>\rexample: #13#10";
    const std::string empty = "Terminator string cannot be empty!";
    // Each "#code" gives one byte from 0 to 255, and text before the first '#' is skipped. An
    // illegal form falls back to CR LF with the format message. An empty form ("" or a lone '#')
    // keeps the previous terminator, here "@".
    const TerminatorCase cases[] = {
        {"#13#10", "\r\n", ""},
        {"#13", "\r", ""},
        {"#65#66#0", std::string("AB\0", 3), ""},
        {"ab#10", "\n", ""},
        {"#x", "\r\n", illegal},
        {"#13#", "\r\n", illegal},
        {"#256", "\r\n", illegal},
        {"#-1", "\r\n", illegal},
        {"", "@", empty},  // the previous terminator stays
        {"#", "@", empty},
    };
    for (const TerminatorCase& c : cases) {
        const TerminatorParse parsed = parseTerminator(c.text, "@");
        EXPECT_EQ(parsed.chars, c.chars) << c.text;
        EXPECT_EQ(parsed.error, c.error) << c.text;
    }
}

TEST(Terminator, reads_back_in_text_form) {
    EXPECT_EQ(terminatorText("\r\n"), "#13#10");
    // Bytes are read as unsigned, so 0xFF gives 255 and NUL is written as #0.
    EXPECT_EQ(terminatorText(std::string("\0\xFF", 2)), "#0#255");
}

}  // namespace
}  // namespace quib::test
