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
    RedactCase{"Accept: */*", "Accept: */*"},
    // HTTP/2 and HTTP/3 traces list every header in brackets on an info line.
    RedactCase{"h2h3 [authorization: Basic YWxpY2U6czNjcmV0cHc=]",
               "h2h3 [authorization: [removed]]"},
    RedactCase{"h2h3 [cookie: session=s3cr3t]", "h2h3 [cookie: [removed]]"},
    RedactCase{"h2h3 [:authority: 127.0.0.1:8443]", "h2h3 [:authority: 127.0.0.1:8443]"},
    RedactCase{"h3 [proxy-authorization: Basic cHc=]", "h3 [proxy-authorization: [removed]]"},
    RedactCase{"[h3sid=0] [set-cookie: id=7]", "[h3sid=0] [set-cookie: [removed]]"},
    RedactCase{"sent [X-Api-Key: k3y] and more", "sent [X-Api-Key: [removed]]"},
    RedactCase{"COOKIE: a=1", "COOKIE: [removed]"},
    RedactCase{"pRoXy-AuThOrIzAtIoN: Basic cHc=", "pRoXy-AuThOrIzAtIoN: [removed]"},
    RedactCase{"Authorization : Bearer t0k3n", "Authorization : [removed]"},
    RedactCase{"X-Cookie-Hint: none", "X-Cookie-Hint: none"},
    // Addresses keep no user info, with or without scheme, anywhere in a line.
    RedactCase{"GET http://alice:s3cretpw@127.0.0.1:8080/index.html",
               "GET http://***@127.0.0.1:8080/index.html"},
    RedactCase{"Issue another request to 'https://u:p@[::1]:80/'",
               "Issue another request to 'https://***@[::1]:80/'"},
    RedactCase{"fetching alice:s3cretpw@127.0.0.1/page", "fetching ***@127.0.0.1/page"}};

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
