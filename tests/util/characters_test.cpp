// Texts in any script and file names of any bytes, through the core's Windows-1252 form.
#include <gtest/gtest.h>

#include <string>

#include "util/cp1252.h"
#include "util/utf8.h"

namespace quib {
namespace {

struct Sample {
    const char* name;
    const char* utf8;
    const char* stored;  // what the store keeps
};

const Sample kSamples[] = {
    {"german",
     "Gr\xC3\xBC\xC3\x9F"
     "e",
     "Gr\xFC\xDF"
     "e"},
    {"polish",
     "\xC5\x81\xC3\xB3"
     "d\xC5\xBA",
     "&#321;\xF3"
     "d&#378;"},
    {"czech",
     "\xC5\x98"
     "e\xC5\xA1\xC3\xAD",
     "&#344;e\x9A\xED"},
    {"russian", "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0",
     "&#1052;&#1086;&#1089;&#1082;&#1074;&#1072;"},
    {"greek", "\xCE\xB1\xCE\xB2", "&#945;&#946;"},
    {"chinese", "\xE6\x9D\xB1\xE4\xBA\xAC", "&#26481;&#20140;"},
    {"arabic", "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", "&#1587;&#1604;&#1575;&#1605;"},
    {"emoji", "\xF0\x9F\x99\x82", "&#128578;"},
    {"combining", "e\xCC\x81", "e&#769;"},
    {"typographic", "\xE2\x80\x9Equote\xE2\x80\x9C \xE2\x82\xAC", "\x84quote\x93 \x80"},
};

class Characters : public ::testing::TestWithParam<Sample> {};

TEST_P(Characters, are_stored_as_references_and_come_back_exactly) {
    const Sample& s = GetParam();
    EXPECT_EQ(utf8ToCp1252(s.utf8), s.stored);
    EXPECT_EQ(cp1252ToUtf8(s.stored), s.utf8);
    EXPECT_EQ(fromOsPath(s.utf8), s.stored);
    EXPECT_EQ(toOsPath(s.stored), s.utf8);
}

INSTANTIATE_TEST_SUITE_P(Scripts, Characters, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Characters, every_code_page_byte_survives_utf8_and_back) {
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
    EXPECT_EQ(cp1252ToUtf8("\x80\x96\xE4"), "\xE2\x82\xAC\xE2\x80\x93\xC3\xA4");
}

TEST(Characters, broken_utf8_in_a_text_is_read_as_code_page_bytes) {
    EXPECT_EQ(utf8ToCp1252("\xC0\xAF"), "\xC0\xAF");          // overlong '/'
    EXPECT_EQ(utf8ToCp1252("ab\xE2\x82"), "ab\xE2\x82");      // cut short at the end
    EXPECT_EQ(utf8ToCp1252("\xED\xA0\x80"), "\xED\xA0\x80");  // a surrogate
}

TEST(Characters, only_references_to_characters_outside_the_code_page_count) {
    struct Case {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"&#65;", "&#65;"},              // 'A' has a byte: never written as a reference
        {"&#228;", "&#228;"},            // nor has 'ä'
        {"&#1044", "&#1044"},            // no semicolon
        {"&#;", "&#;"},                  // no digits
        {"&#0;", "&#0;"},                // no character
        {"&#99999999;", "&#99999999;"},  // past Unicode
        {"&#1114112;", "&#1114112;"},    // one past the last code point
        {"&amp;#1044;", "&amp;#1044;"},  // a named reference before it
        {"a&#1044;b",
         "a\xD0\x94"
         "b"},                      // embedded
        {"&&#1044;", "&\xD0\x94"},  // a lone ampersand before it
        {"&#01044;", "\xD0\x94"},   // leading zero
    };
    for (const Case& c : cases) EXPECT_EQ(cp1252ToUtf8(c.stored), c.shown) << c.stored;
}

TEST(FileNames, every_byte_string_comes_back_byte_for_byte) {
    const std::string names[] = {
        "/tmp/caf\xE9.quib",                                // an old Latin-1 name
        "/tmp/\xFF\xFE\x80",                                // no UTF-8 at all
        "/tmp/\xD0\x9C\xD0\xBE\xD1\x81/\xE6\x9D\xB1.quib",  // Cyrillic and Chinese
        "/tmp/a&#1044;b",                                   // a name that spells a reference
        "/tmp/a&#56575;b&amp;",                             // one that spells a kept byte
        "/tmp/\xED\xA0\x80",                                // an encoded surrogate
    };
    for (const std::string& name : names) {
        std::string core = fromOsPath(name);
        EXPECT_EQ(toOsPath(core), name);
        EXPECT_TRUE(isValidUtf8(cp1252ToUtf8(core))) << name;
        // A UTF-8 file (the settings) keeps the name through the text rule.
        EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(core, KeptBytes::Keep)), core) << name;
    }
}

TEST(FileNames, bytes_outside_utf8_are_shown_as_replacement_marks) {
    std::string core = fromOsPath("caf\xE9");
    EXPECT_EQ(cp1252ToUtf8(core), "caf\xEF\xBF\xBD");
    EXPECT_EQ(cp1252ToUtf8(core, KeptBytes::Keep), "caf&#56553;");
    EXPECT_EQ(cp1252ToUtf8(fromOsPath("a&#1044;")), "a&#1044;");  // shown as it is spelled
}

}  // namespace
}  // namespace quib
