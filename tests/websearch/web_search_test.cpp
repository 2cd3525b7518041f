/*
 * Tests the web search path. webSearchWords turns box text into '+'-joined words and
 * escapeSearchWords percent-encodes them. webSearch asks the user through the UI and hands the
 * final address to the shell, and linkParameterCheck offers to cut a web address at its first '&'.
 * TestUi supplies scripted answers and records events and questions, and RecordingShell records
 * each open call.
 */
#include "net/websearch/web_search.h"

#include <gtest/gtest.h>

#include "net/http/internet_options.h"
#include "net/links/link_parameter.h"
#include "platform/headless_platform.h"
#include "support/test_ui.h"

namespace quib {
namespace {

using Lines = std::vector<std::string>;

struct WordsCase {
    const char* name;
    std::string boxText;
    std::string words;    // joined
    std::string escaped;  // as it goes into the address
};

class SearchWords : public testing::TestWithParam<WordsCase> {};

TEST_P(SearchWords, are_joined_by_plus_and_escaped) {
    // Joining and escaping are separate steps: '#' and '%' survive the join and are only encoded
    // by escapeSearchWords, so "50%" reaches the engine as one literal percent sign.
    const std::string words = webSearchWords(GetParam().boxText);
    EXPECT_EQ(words, GetParam().words);
    EXPECT_EQ(escapeSearchWords(words), GetParam().escaped);
}

// Bytes above 0x7F in the box text are encoded as two UTF-8 bytes each, so \xFC becomes %C3%BC.
// '&', '+', blanks and line breaks all act as gaps, and a text of only gaps gives empty words.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchWords,
    testing::Values(
        WordsCase{"ampersand_and_plus_become_gaps", "a & b+c", "a+b+c", "a+b+c"},
        WordsCase{"blanks_are_trimmed_and_collapsed", "  one   two  ", "one+two", "one+two"},
        WordsCase{"a_hash_is_escaped", "C# tips", "C#+tips", "C%23+tips"},
        WordsCase{"a_percent_reaches_the_engine_as_one", "50% off", "50%+off", "50%25+off"},
        WordsCase{"a_line_break_is_a_gap", "first\r\nsecond", "first+second", "first+second"},
        WordsCase{"accented_letters_go_as_utf8", "M\xFCller caf\xE9", "M\xFCller+caf\xE9",
                  "M%C3%BCller+caf%C3%A9"},
        WordsCase{"a_control_character_is_escaped", "a\x01z", "a\x01z", "a%01z"},
        WordsCase{"only_gaps_leave_nothing", " & + ", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

class WebSearch : public testing::Test {
protected:
    // With tlsFirst off only the confirmation is asked, so a single scripted answer is enough.
    void SetUp() override { options.tlsFirst = false; }
    test::TestUi ui;
    RecordingShell shell;
    InternetOptions options;
};

TEST_F(WebSearch, ok_hands_the_address_to_the_desktop) {
    ui.answerNext(Answer::Ok);
    EXPECT_TRUE(webSearch(" a & b+c ", "duckduckgo.com/?q=", options, ui, shell));
    ASSERT_EQ(ui.events().size(), 1u);
    EXPECT_EQ(ui.events()[0].text, "duckduckgo.com\r\rsearch\r\ra+b+c");
    EXPECT_EQ(ui.events()[0].caption, "InterNet Search");
    EXPECT_EQ(shell.calls(), Lines{"open http://duckduckgo.com/?q=a+b+c"});
}

TEST_F(WebSearch, the_tls_setting_asks_and_may_make_it_https) {
    options.tlsFirst = true;
    ui.answerNext(Answer::Ok);
    ui.answerNext(Answer::Yes);
    // A second question, about the connection, decides the scheme: Yes turns the address into
    // https.
    EXPECT_TRUE(webSearch("x", "www.ecosia.org/search?q=", options, ui, shell));
    EXPECT_EQ(ui.questions().size(), 2u);
    EXPECT_EQ(ui.events()[1].caption, "InterNet Connection");
    EXPECT_EQ(shell.calls(), Lines{"open https://www.ecosia.org/search?q=x"});
}

TEST_F(WebSearch, cancel_opens_nothing) {
    ui.answerNext(Answer::Cancel);
    EXPECT_FALSE(webSearch("x", "duckduckgo.com/?q=", options, ui, shell));
    EXPECT_TRUE(shell.calls().empty());
}

TEST_F(WebSearch, an_empty_text_only_beeps) {
    // Nothing to search gives only a sound and no question, and the call returns false.
    EXPECT_FALSE(webSearch("  &  ", "duckduckgo.com/?q=", options, ui, shell));
    ASSERT_EQ(ui.events().size(), 1u);
    EXPECT_EQ(ui.events()[0].kind, HeadlessUi::Event::Sound);
    EXPECT_EQ(ui.events()[0].text, "0");
    EXPECT_TRUE(shell.calls().empty());
}

struct ParameterCase {
    const char* name;
    std::string address;
    bool asked;
    Answer answer;
    std::string result;
};

class LinkParameter : public testing::TestWithParam<ParameterCase> {};

// Only http or https addresses, in any letter case, that contain '&' raise the question, and Yes
// keeps everything before the first '&'. The expected message is built from the address cut at
// that first '&'.
TEST_P(LinkParameter, is_offered_for_web_addresses_with_an_ampersand) {
    const ParameterCase& c = GetParam();
    test::TestUi ui;
    if (c.asked) ui.answerNext(c.answer);
    EXPECT_EQ(linkParameterCheck(c.address, ui), c.result);
    if (!c.asked) {
        EXPECT_TRUE(ui.events().empty());
        return;
    }
    ASSERT_EQ(ui.events().size(), 1u);
    EXPECT_EQ(ui.events()[0].caption, "Clear Link Parameter?");
    EXPECT_EQ(ui.events()[0].text, "Cut \"&\"-parameter => " +
                                       c.address.substr(c.address.find('&')) + "\r\rin => " +
                                       c.address);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkParameter,
    testing::Values(
        ParameterCase{"yes_cuts_before_the_first_ampersand", "http://a.org/?id=3&utm=x&y=1", true,
                      Answer::Yes, "http://a.org/?id=3"},
        ParameterCase{"no_keeps_it", "https://a.org/?id=3&utm=x", true, Answer::No,
                      "https://a.org/?id=3&utm=x"},
        ParameterCase{"the_scheme_in_any_case", "HTTPS://a.org/?a&b", true, Answer::Yes,
                      "HTTPS://a.org/?a"},
        ParameterCase{"no_ampersand_no_question", "http://a.org/?id=3", false, Answer::No,
                      "http://a.org/?id=3"},
        ParameterCase{"not_a_web_address", "ftp://a.org/?a&b", false, Answer::No,
                      "ftp://a.org/?a&b"},
        ParameterCase{"plain_words", "salt & pepper", false, Answer::No, "salt & pepper"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quib
