#include "net/http/open_web_address.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/http/internet_options.h"
#include "platform/headless_platform.h"
#include "support/case_names.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"
#include "util/cp1252.h"

namespace quib {
namespace {

struct OpenCase {
    std::string address;
    bool tlsFirst;
    bool withQuestion;
    std::vector<Answer> answers;
    std::vector<std::string> calls;
};

class OpenWebAddress : public testing::TestWithParam<OpenCase> {};

TEST_P(OpenWebAddress, hands_the_address_over_with_the_tls_rule) {
    const OpenCase& c = GetParam();
    test::TestUi ui;
    RecordingShell shell;
    for (Answer a : c.answers) ui.answerNext(a);
    EXPECT_TRUE(
        openWebAddress(c.address, true, c.tlsFirst, c.withQuestion ? kTlsQuestion : "", ui, shell));
    EXPECT_EQ(shell.calls(), c.calls);
    EXPECT_EQ(ui.questions().size(), c.answers.size());
    if (!c.answers.empty()) {
        EXPECT_EQ(ui.events()[0].caption, "InterNet Connection");
    }
}

const OpenCase kAddresses[] = {
    OpenCase{"http://example.org/a", true, true, {Answer::Yes}, {"open https://example.org/a"}},
    OpenCase{"http://example.org/a", true, true, {Answer::No}, {"open http://example.org/a"}},
    OpenCase{"http://example.org/a", true, true, {Answer::Cancel}, {}},
    OpenCase{"http://example.org/a", true, false, {}, {"open https://example.org/a"}},
    OpenCase{"HTTP://example.org/a", true, false, {}, {"open https://example.org/a"}},
    OpenCase{"http://example.org/a", false, true, {}, {"open http://example.org/a"}},
    OpenCase{"mailto:a@example.org", true, true, {}, {"open mailto:a@example.org"}}};

INSTANTIATE_TEST_SUITE_P(Addresses, OpenWebAddress, testing::ValuesIn(kAddresses),
                         test::uniqueNames(kAddresses, &OpenCase::address));

TEST(OpenWebAddressLocal, a_local_page_with_an_anchor_opens_as_a_file_address) {
    test::TempDir dir;
    const std::string page = dir.file("notes on \xE4.html");
    test::writeFile(toOsPath(page), "<html></html>");
    test::TestUi ui;
    RecordingShell shell;
    EXPECT_TRUE(openWebAddress(page + "#part two", true, true, kTlsQuestion, ui, shell));
    EXPECT_EQ(shell.calls(), std::vector<std::string>{"open file://" + dir.path() +
                                                      "/notes%20on%20%C3%A4.html#part%20two"});
}

TEST(OpenWebAddressLocal, a_missing_local_page_opens_nothing) {
    test::TempDir dir;
    test::TestUi ui;
    RecordingShell shell;
    EXPECT_FALSE(openWebAddress(dir.file("gone.html#top"), true, false, "", ui, shell));
    EXPECT_TRUE(shell.calls().empty());
}

}  // namespace
}  // namespace quib
