// The music item text read as tag values, the file name it asks for, and the tag editor's
// fields: pure functions over texts.
#include "music/music_text.h"

#include <gtest/gtest.h>

namespace quib::test {
namespace {

// Layout: name, " - .", year, " - ", album, ":    -", track, "-  ", title, "  - (", time, ") - ",
// rank, " - // ", adds.
const std::string kText =
    "Beatles, The - .1969 - Abbey Road:    -03-  Something  - (3:03) - mur.nil - // mp3:128";

struct ParseFailure {
    std::string text;
    std::string message;
};

class ParseMessages : public testing::TestWithParam<ParseFailure> {};

TEST_P(ParseMessages, name_the_missing_part_and_quote_the_text) {
    TagFields values;
    std::string error;
    EXPECT_FALSE(parseMusicText(GetParam().text, values, error));
    // The message names the separator not found, then two CRs, "in: " and the whole text.
    EXPECT_EQ(error, GetParam().message + "\r\rin: " + GetParam().text);
}

// Each row breaks a different separator or value. "- .1969-" lacks the blank before the album, and
// a text cut after ".19" fails at the year end. Non-digits in the year or the track are refused
// with their own message.
INSTANTIATE_TEST_SUITE_P(
    MusicText, ParseMessages,
    testing::Values(ParseFailure{"Beatles .1969 - Abbey Road:    -03-  Something  - (3:03)",
                                 "Year start label not found: ' - .'"},
                    ParseFailure{"Beatles - .1969- Abbey Road:    -03-  Something  - (3:03)",
                                 "Year end label not found: ' - '"},
                    ParseFailure{"Beatles - .19", "Year end label not found: ' - '"},
                    ParseFailure{"Beatles - .19x9 - Abbey Road:    -03-  Something  - (3:03)",
                                 "Illegal non numeric year: '19x9'"},
                    ParseFailure{"Beatles - .1969 - Abbey Road:   -03-  Something  - (3:03)",
                                 "Album end label not found: ':    -'"},
                    ParseFailure{"Beatles - .1969 - Abbey Road:    -03- Something  - (3:03)",
                                 "Track end label not found: '-  '"},
                    ParseFailure{"Beatles - .1969 - Abbey Road:    -xx-  Something  - (3:03)",
                                 "Illegal non numeric track: 'xx'"},
                    ParseFailure{"Beatles - .1969 - Abbey Road:    -03-  Something - (3:03)",
                                 "Title end label not found: '  - ('"}));

struct ParseCase {
    std::string text;
    TagFields values;
};

class ParsedValues : public testing::TestWithParam<ParseCase> {};

TEST_P(ParsedValues, are_what_the_tag_should_hold) {
    TagFields values;
    std::string error;
    ASSERT_TRUE(parseMusicText(GetParam().text, values, error)) << error;
    EXPECT_EQ(values, GetParam().values);
}

INSTANTIATE_TEST_SUITE_P(
    MusicText, ParsedValues,
    testing::Values(
        ParseCase{kText, {"Beatles, The", "1969", "Abbey Road", "3", "Something"}},
        ParseCase{"no artist - .???? - no album:    -00-  x  - (0:01) - mur.nil - // mp3:128",
                  {"", "", "", "", "x"}},
        ParseCase{" A  - .2001 -  B :    -12-   C   - (", {"A", "2001", "B", "12", "C"}},
        ParseCase{".26.1213 - A - .2001 - B:    -12-  C  - (", {"A", "2001", "B", "12", "C"}},
        ParseCase{".26.121 - A - .2001 - B:    -12-  C  - (",
                  {".26.121 - A", "2001", "B", "12", "C"}},
        ParseCase{"A - .2001 - B:    -01-  C:    -D  - (", {"A", "2001", "B", "1", "C:    -D"}}));

struct NameCase {
    std::string format;
    std::string name;
};

class WantedNames : public testing::TestWithParam<NameCase> {};

// Each label in angle brackets takes its value, and each character that a file name cannot hold
// becomes "_".
TEST_P(WantedNames, replace_labels_and_characters_no_file_name_holds) {
    const TagFields values{"AC/DC", "1980", "Back in Black", "1", "Hells Bells?"};
    EXPECT_EQ(wantedFileName(GetParam().format, values), GetParam().name);
}

// Traced: the "/" in AC/DC and the "?" become "_". In the last row, the '.' of v1.0, the brackets
// of the unknown label and the five characters *|"\: each become "_", while the unknown label's
// word stays as text.
INSTANTIATE_TEST_SUITE_P(
    MusicText, WantedNames,
    testing::Values(NameCase{"<artist> -<year>- <album> -<track>- <title>",
                             "AC_DC -1980- Back in Black -1- Hells Bells_"},
                    NameCase{"<title> (<title>)", "Hells Bells_ (Hells Bells_)"},
                    NameCase{"v1.0 <unknown> *|\"\\:", "v1_0 _unknown_ _____"}));

TEST(EditorFields, fill_from_the_layout_and_make_the_text_again) {
    // Nine fields: the name splits at ", " into "Beatles" and "The", and the track keeps its
    // zeros, unlike in parseMusicText. editorText rebuilds kText byte for byte.
    const EditorFields fields = editorFields(kText);
    const std::vector<std::string> expected = {"Beatles",   "The",  "1969",    "Abbey Road", "03",
                                               "Something", "3:03", "mur.nil", "mp3:128"};
    for (int i = 0; i < EditorFields::Count; ++i) {
        EXPECT_EQ(fields.value[i], expected[i]) << i;
        EXPECT_FALSE(fields.missing[i]) << i;
    }
    EXPECT_EQ(editorText(fields), kText);
}

TEST(EditorFields, without_separators_keep_their_presets_and_show_light_red) {
    const EditorFields fields = editorFields("just a note");
    using F = EditorFields;
    // Without separators the seven fields listed cannot be found, so each is flagged and keeps the
    // preset checked below.
    for (F::Field field : {F::Year, F::Set, F::Track, F::Title, F::Time, F::Rank, F::Adds})
        EXPECT_TRUE(fields.missing[field]) << field;
    EXPECT_EQ(fields.value[F::Year], "????");
    EXPECT_EQ(fields.value[F::Set], "no album");
    EXPECT_EQ(fields.value[F::Track], "00");
    EXPECT_EQ(fields.value[F::Title], "unknown");
    EXPECT_EQ(fields.value[F::Time], "00:00");
    EXPECT_EQ(fields.value[F::Rank], "mur.nil");
    EXPECT_EQ(fields.value[F::Adds], "mp3:XXX");
}

struct SelectionCase {
    EditorFields::Field field;
    std::string selected;
    std::string taken;
};

class Selections : public testing::TestWithParam<SelectionCase> {};

TEST_P(Selections, lose_their_separators) {
    EXPECT_EQ(takeSelection(GetParam().field, GetParam().selected), GetParam().taken);
}

using F = EditorFields;
// Each field drops only its own separators and the blanks around them: the comma after a name, the
// '.' before a year, the ':' after an album, the hyphens around a track, the parentheses of a time
// and the "// " before adds. The title keeps its hyphens and loses only its outer blanks.
INSTANTIATE_TEST_SUITE_P(EditorFields, Selections,
                         testing::Values(SelectionCase{F::Name, " Beatles, ", "Beatles"},
                                         SelectionCase{F::Year, ".1969 ", "1969"},
                                         SelectionCase{F::Set, "Abbey Road:", "Abbey Road"},
                                         SelectionCase{F::Track, "-03-", "03"},
                                         SelectionCase{F::Time, "(3:03)", "3:03"},
                                         SelectionCase{F::Adds, "// mp3:128", "mp3:128"},
                                         SelectionCase{F::Title, " - x - ", "- x -"}));

}  // namespace
}  // namespace quib::test
