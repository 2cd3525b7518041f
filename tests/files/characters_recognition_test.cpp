// The recognisers read text in any script: ID3 frames in UTF-16 (either byte order), page
// titles in a declared charset, mail headers in 8-bit UTF-8 or encoded words of any charset,
// and files whose names are outside ASCII. What they find is stored with references.
#include <gtest/gtest.h>

#include <string>

#include "files/recognition/file_recognition.h"
#include "recognition_fixtures.h"
#include "support/temp_dir.h"
#include "util/cp1252.h"
#include "util/utf8.h"

namespace quib::test {
namespace {

// "\x01", a byte order mark and `utf8` as UTF-16 in that order: an ID3v2.3 text frame.
std::string utf16Frame(const std::string& utf8, bool bigEndian) {
    std::string value = bigEndian ? "\x01\xFE\xFF" : "\x01\xFF\xFE";
    auto unit = [&](char32_t u) {
        const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
        value += bigEndian ? high : low;
        value += bigEndian ? low : high;
    };
    char32_t cp = 0;
    for (size_t i = 0; i < utf8.size(); i += decodeUtf8At(utf8, i, cp)) {
        decodeUtf8At(utf8, i, cp);
        if (cp < 0x10000) {
            unit(cp);
        } else {
            unit(0xD800 + ((cp - 0x10000) >> 10));
            unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return value;
}

const std::string kMoscowUtf8 = "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0";
const std::string kMoscow = "&#1052;&#1086;&#1089;&#1082;&#1074;&#1072;";

struct Case {
    const char* label;
    std::string name;  // the file's name as the system spells it
    std::string bytes;
    std::string text;  // the item text found
};

std::vector<Case> cases() {
    const std::string song =
        " - .1981 - no album:    -xx-  [s.mp3]  - (0:01) - mur.nil - // mp3:128";
    return {
        {"id3_utf16_little_endian", "s.mp3",
         id3v2({{"TPE1", utf16Frame(kMoscowUtf8, false)}, {"TYER", "1981"}}) + mpegFrames(40),
         kMoscow + song},
        {"id3_utf16_big_endian_with_an_emoji", "s.mp3",
         id3v2({{"TPE1", utf16Frame("Band \xF0\x9F\x99\x82", true)}, {"TYER", "1981"}}) +
             mpegFrames(40),
         "Band &#128578;" + song},
        {"page_title_in_koi8r", "p.htm",
         "<html><head><meta charset=\"koi8-r\"><title>\xED\xCF\xD3\xCB\xD7\xC1</title></head>",
         kMoscow},
        {"page_title_in_shift_jis", "p.htm",
         "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">"
         "<title>\x93\x8C\x8B\x9E</title></head>",
         "&#26481;&#20140;"},
        {"page_title_in_utf8_with_references", "p.htm",
         "<html><head><title>" + kMoscowUtf8 + " &#x414; &#1044;</title></head>",
         kMoscow + " &#1044; &#1044;"},
        {"mail_subject_in_8bit_utf8", "m.eml", "Subject: " + kMoscowUtf8 + "\r\nFrom: Ann\r\n",
         "eMail: - " + kMoscow + " // Ann"},
        {"mail_words_in_koi8r_folded", "m.eml",
         "Subject: =?koi8-r?B?8NLJ18XU?=\r\n =?utf-8?Q?_" + std::string("=D0=9C") +
             "?=\r\nFrom: =?UTF-8?B?0JDQvdC90LA=?= <a@example.org>\r\n",
         "eMail: - &#1055;&#1088;&#1080;&#1074;&#1077;&#1090; &#1052; // "
         "&#1040;&#1085;&#1085;&#1072; "
         "<a@example.org>"},
        {"file_named_in_cyrillic", kMoscowUtf8 + ".txt", "text", kMoscow + " (txt)"},
    };
}

TEST(CharactersRecognition, every_reader_keeps_the_characters) {
    for (const Case& c : cases()) {
        TempDir dir;
        writeFile(dir.file(c.name), c.bytes);
        const RecognizedFile found = file2itemText(fromOsPath(dir.file(c.name)), {}, nullptr);
        EXPECT_EQ(found.text, c.text) << c.label;
        EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(found.text)), found.text) << c.label;
    }
}

TEST(CharactersRecognition, a_long_title_is_never_cut_inside_a_reference) {
    TempDir dir;
    std::string title;
    for (int i = 0; i < 40; ++i) title += kMoscowUtf8;
    writeFile(dir.file("long.mp3"), id3v2({{"TIT2", utf16Frame(title, false)}}) + mpegFrames(40));
    const std::string text = file2itemText(dir.file("long.mp3"), {}, nullptr).text;
    ASSERT_GT(text.size(), 100u);
    // Every '&' still begins a whole reference.
    char32_t cp = 0;
    for (size_t at = text.find('&'); at != std::string::npos; at = text.find('&', at + 1))
        EXPECT_GT(referenceAt(text, at, cp), 0u) << text.substr(at, 12);
}

}  // namespace
}  // namespace quib::test
