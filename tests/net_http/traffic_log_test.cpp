#include "net/http/traffic_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/case_names.h"
#include "support/temp_dir.h"

namespace quib {
namespace {

struct RedactCase {
    std::string in;
    std::string out;
};

class Redaction : public testing::TestWithParam<RedactCase> {};

TEST_P(Redaction, removes_secrets_and_keeps_the_rest) {
    EXPECT_EQ(redactHeaderLine(GetParam().in), GetParam().out);
}

const RedactCase kLines[] = {
    RedactCase{"user:pw@host.org/a@b", "***@host.org/a@b"},
    RedactCase{"host.org/path?mail=a@b", "host.org/path?mail=a@b"},
    RedactCase{"see http://a:b@h.org/p and https://h2.org/",
               "see http://***@h.org/p and "
               "https://h2.org/"},
    RedactCase{"Location: https://x:y@h.org/", "Location: https://***@h.org/"},
    RedactCase{"Cookie: a=1; b=2", "Cookie: [removed]"},
    RedactCase{"set-cookie: id=7; Path=/", "set-cookie: [removed]"},
    RedactCase{"Authorization: Basic dXNlcjpwdw==", "Authorization: [removed]"},
    RedactCase{"Added cookie id=\"7\" for domain h.org", "Added cookie [removed]"},
    RedactCase{"Accept: */*", "Accept: */*"}};

INSTANTIATE_TEST_SUITE_P(Lines, Redaction, testing::ValuesIn(kLines),
                         test::uniqueNames(kLines, &RedactCase::in));

TEST(TrafficLog, stays_within_its_cap_and_keeps_one_older_part) {
    test::TempDir dir;
    TrafficLog log(dir.file("http.log"), 200);
    log.write("* ", "before it is on");
    EXPECT_FALSE(std::filesystem::exists(dir.file("http.log")));
    log.setEnabled(true);
    for (int i = 0; i < 30; ++i) log.write("< ", "Header-" + std::to_string(i) + ": value\r\n");
    EXPECT_LE(std::filesystem::file_size(dir.file("http.log")), 200u);
    EXPECT_LE(std::filesystem::file_size(dir.file("http.log.old")), 200u);
    EXPECT_NE(test::readFile(dir.file("http.log")).find("< Header-29: value\n"), std::string::npos);
}

}  // namespace
}  // namespace quib
