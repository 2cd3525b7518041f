// Reading lessons: the split at the first " == ", the shared tag, date notes and remarks.
#include "tools/vok_lesson.h"

#include <gtest/gtest.h>

#include "support/test_ui.h"

namespace quib::test {
namespace {

struct LessonCase {
    std::vector<std::string> lines;
    std::vector<std::string> lefts, rights, remarks;
};

class LessonReading : public testing::TestWithParam<LessonCase> {};

TEST_P(LessonReading, cleans_every_side) {
    const LessonCase& c = GetParam();
    std::vector<LessonLine> lines;
    for (size_t i = 0; i < c.lines.size(); ++i) lines.push_back({c.lines[i], int(i) + 10});
    TestUi ui;
    Lesson lesson;
    ASSERT_TRUE(readLesson(lines, lesson, ui));
    EXPECT_EQ(lesson.leftTexts, c.lefts);
    EXPECT_EQ(lesson.rightTexts, c.rights);
    EXPECT_EQ(lesson.leftRemarks, c.remarks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LessonReading,
    testing::Values(
        LessonCase{
            {"red == rot", "blue [colour] == blau", "green == gr\xFCn, the colour // .09.1018"},
            {"red", "blue", "green"},
            {"rot", "blau", "gr\xFCn, the colour"},
            {"", "[colour]", ""}},
        LessonCase{{"lesson7 apple == Apfel", "lesson7 pear == Birne", "other == anders"},
                   {"apple", "pear", "other"},
                   {"Apfel", "Birne", "anders"},
                   {"", "", ""}},
        // Only the first " == " splits; a line without a side is no pair.
        LessonCase{{"a == b == c", " == empty", "x == y", "no pair here"},
                   {"a", "x"},
                   {"b == c", "y"},
                   {"", ""}},
        // Date notes: only a stamp after "// " at the very end, within the last 17 characters.
        LessonCase{{"one == a long answer // .2009.10", "two == a long answer // no date",
                    "three == short // .09.10"},
                   {"one", "two", "three"},
                   {"a long answer", "a long answer // no date", "short // .09.10"},
                   {"", "", ""}},
        // Remarks: a side starting with one stays; a trailing "-" goes; an open "[" ends.
        LessonCase{{"[n] word == Wort", "go [v] - == gehen [irr.] -", "see [x == sehen"},
                   {"[n] word", "go", "see [x"},
                   {"Wort", "gehen", "sehen"},
                   {"[n]", "[v]", ""}}));

TEST(LessonReading, one_pair_is_refused_with_its_message_none_silently) {
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> messages;
    };
    for (const Case& c : {Case{{"a == b"}, {"vokTrain: - Only one item found, break"}},
                          Case{{"a b", "== c"}, {}}}) {
        std::vector<LessonLine> lines;
        for (const auto& text : c.lines) lines.push_back({text, 1});
        TestUi ui;
        Lesson lesson;
        EXPECT_FALSE(readLesson(lines, lesson, ui));
        EXPECT_EQ(ui.messages(), c.messages);
    }
}

}  // namespace
}  // namespace quib::test
