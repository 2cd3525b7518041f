/*
 * Tests how the search-engine list is read, written and looked up. enginesOfText takes at most the
 * first five lines of a text; it skips empty ones while still counting them and stops at a line
 * beginning with '#'. writeEngineFileIfMissing writes a default file only when none exists, and
 * readEngines reads it back or names the path on failure. engineCaption and engineForCaption map
 * between an engine line and its host.
 */
#include "net/websearch/search_engines.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "settings/settings.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"
#include "util/file_helpers.h"

namespace quib {
namespace {

using Lines = std::vector<std::string>;

struct EngineCase {
    const char* name;
    std::string text;
    Lines engines;
};

class EngineFileText : public testing::TestWithParam<EngineCase> {};

TEST_P(EngineFileText, gives_the_engines_of_the_first_five_lines) {
    EXPECT_EQ(enginesOfText(GetParam().text), GetParam().engines);
}

// The empty-lines case traces the counting rule: a, three empty lines and b fill the five lines,
// so c on line six is left out.
INSTANTIATE_TEST_SUITE_P(
    Cases, EngineFileText,
    testing::Values(EngineCase{"a_hash_on_line_three_ends_the_list",
                               "a.org/?q=\nb.org/search?q=\n#\nc.org/?q=\n",
                               {"a.org/?q=", "b.org/search?q="}},
                    EngineCase{"empty_lines_are_skipped_but_counted",
                               "a.org/?q=\n\n\n\nb.org/?q=\nc.org/?q=\n",
                               {"a.org/?q=", "b.org/?q="}},
                    EngineCase{"only_five_lines_count",
                               "1/\n2/\n3/\n4/\n5/\n6/\n",
                               {"1/", "2/", "3/", "4/", "5/"}},
                    EngineCase{"windows_line_ends_are_read",
                               "a.org/?q=\r\nb.org/?q=\r\n",
                               {"a.org/?q=", "b.org/?q="}},
                    EngineCase{"a_hash_first_gives_none", "#a.org/?q=\nb.org/?q=\n", {}},
                    EngineCase{"a_last_line_without_end", "a.org/?q=", {"a.org/?q="}}),
    [](const auto& info) { return std::string(info.param.name); });

class EngineFile : public testing::Test {
protected:
    test::TempDir dir;
    test::TestUi ui;
};

TEST_F(EngineFile, a_missing_file_is_written_with_two_engines_and_its_notes) {
    const std::string path = dir.file(kEngineFileName);
    ASSERT_TRUE(writeEngineFileIfMissing(path, ui));
    std::string text;
    ASSERT_TRUE(readWholeFile(path, text));
    // Everything before the first "#\n" is exactly the two engine lines; the notes follow the '#'.
    EXPECT_EQ(text.substr(0, text.find("#\n")), "duckduckgo.com/?q=\nwww.ecosia.org/search?q=\n");
    EXPECT_NE(text.find("\n#\n\nYou may add more search engines and / or sort it new\n"),
              std::string::npos);
    Lines engines;
    ASSERT_TRUE(readEngines(path, engines, ui));
    // The first default engine is the one a fresh Settings starts with as its active engine.
    EXPECT_EQ(engines, (Lines{kDefaultEngine, "www.ecosia.org/search?q="}));
    EXPECT_EQ(engines[0], Settings().activeEngine);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(EngineFile, a_file_of_the_user_is_kept) {
    const std::string path = dir.file(kEngineFileName);
    test::writeFile(path, "mine.org/find?w=\n");
    ASSERT_TRUE(writeEngineFileIfMissing(path, ui));
    Lines engines;
    ASSERT_TRUE(readEngines(path, engines, ui));
    EXPECT_EQ(engines, Lines{"mine.org/find?w="});
}

TEST_F(EngineFile, an_unreadable_file_is_named_in_the_error) {
    const std::string path = dir.file(kEngineFileName);
    std::filesystem::create_directories(path);  // a folder where the file should be
    Lines engines{"left over"};
    // Reading fails, clears whatever the vector held, and names the path in a single message.
    EXPECT_FALSE(readEngines(path, engines, ui));
    EXPECT_TRUE(engines.empty());
    EXPECT_EQ(ui.messages(), Lines{"Error in file: " + path});
}

TEST_F(EngineFile, the_caption_is_the_host_and_finds_the_line_again) {
    EXPECT_EQ(engineCaption("www.ecosia.org/search?q="), "www.ecosia.org");
    // The lookup compares hosts only, so the matching line comes back whole with its query; an
    // unknown host gives an empty string.
    EXPECT_EQ(engineForCaption({"a.org/?q=", "www.ecosia.org/search?q=x"}, "www.ecosia.org"),
              "www.ecosia.org/search?q=x");
    EXPECT_EQ(engineForCaption({"a.org/?q="}, "b.org"), "");
}

}  // namespace
}  // namespace quib
