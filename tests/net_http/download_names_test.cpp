/*
 * Checks how downloadFileName turns a typed address into a single file name under fixed
 * DownloadNameRules. One table covers separators, kept extensions, percent escapes, credentials
 * and encyclopedia pages. A second table covers folder steps, escaped separators and control or
 * reserved bytes. Single tests cover shortening to 81 characters and a prefix setting that holds a
 * slash. rules() fixes the date, so names that carry a date part stay the same from run to run.
 */
#include "net/http/download_names.h"

#include <gtest/gtest.h>

#include <string>

#include "support/case_names.h"

namespace quib {
namespace {

struct NameCase {
    std::string address;
    std::string name;
};

class DownloadNames : public testing::TestWithParam<NameCase> {};

// Only the date is set; it becomes the date part of encyclopedia names.
DownloadNameRules rules() {
    DownloadNameRules r;
    r.today = DateTime{2026, 12, 13, 9, 30, 0};
    return r;
}

TEST_P(DownloadNames, turn_the_address_into_one_file_name) {
    EXPECT_EQ(downloadFileName(GetParam().address, rules()), GetParam().name);
}

const NameCase kRules[] = {
    NameCase{"host/a/b.php?x=1", "host_a_b_php~x=1.htm"},
    NameCase{"www.example.com", "example_com.htm"}, NameCase{"example.com/", "example_com_.htm"},
    NameCase{"example.com/docs/paper.pdf", "example_com_docs_paper.pdf"},
    NameCase{"example.com/pics/cat.JPG", "example_com_pics_cat.JPG"},
    NameCase{"example.com/songs/tune.flac", "example_com_songs_tune.flac"},
    NameCase{"example.com/app/start.aspx", "example_com_app_start_aspx.htm"},
    NameCase{"example.com/data.json", "example_com_data_json.htm"},
    NameCase{"example.com/trees/plan.itf.txt", "example_com_trees_plan.itf.txt"},
    NameCase{"example.com/bits/menu.html.txt", "example_com_bits_menu.html.txt"},
    NameCase{"example.com/page.", "example_com_page_.htm"},
    NameCase{"example.com/a;b:c", "example_com_a~b~c.htm"},
    NameCase{"example.com/a%20b%3Fc.html", "example_com_a b-c.html"},
    NameCase{"example.com/caf%C3%A9.html", "example_com_caf\xE9.html"},
    NameCase{"en.wikipedia.org/wiki/Main_Page", "wp__Main_Page__26_1213__(en).htm"},
    NameCase{"de.wikipedia.org/wiki/K%C3%B6ln", "wp__K\xF6ln__26_1213__(de).htm"},
    // Credentials typed into the address stay out of the name.
    NameCase{"alice:s3cretpw@127.0.0.1:18444/index.html", "127_0_0_1~18444_index.html"},
    NameCase{"alice@example.com/a.html", "example_com_a.html"},
    NameCase{"a:b@c@example.com", "example_com.htm"},
    NameCase{"example.com/who?mail=a@b.org", "example_com_who~mail=a@b_org.htm"}};

INSTANTIATE_TEST_SUITE_P(Rules, DownloadNames, testing::ValuesIn(kRules),
                         test::uniqueNames(kRules, &NameCase::address));

// Folder steps and separators, including ones written as percent escapes, plus control and
// reserved characters all become '_' or '-', so each result is one name inside the folder. An
// empty address still yields '.htm'.
const NameCase kHostile[] = {NameCase{"../../etc/passwd", "______etc_passwd.htm"},
                             NameCase{"host/a%2Fb", "host_a-b.htm"},
                             NameCase{"host/a%2F..%2F..%2Fb", "host_a-__-._-b.htm"},
                             NameCase{std::string("host/a\x01\nb", 9), "host_a--b.htm"},
                             NameCase{"host/a\\b|c<d>\"e*", "host_a-b-c-d--e-.htm"},
                             NameCase{"..", "__.htm"},
                             NameCase{"", ".htm"}};

INSTANTIATE_TEST_SUITE_P(Hostile, DownloadNames, testing::ValuesIn(kHostile),
                         test::uniqueNames(kHostile, &NameCase::address));

TEST(DownloadNames, a_long_name_keeps_the_host_and_the_end_of_the_page) {
    // 'example_com_' (12 characters) plus 100 'x' plus '.htm' exceed the limit. '~~' replaces the
    // start of the page part and the last 63 'x' remain: 12+2+63+4 = 81.
    const std::string name = downloadFileName("example.com/" + std::string(100, 'x'), rules());
    EXPECT_EQ(name, "example_com_~~" + std::string(63, 'x') + ".htm");
    EXPECT_EQ(name.size(), 81u);
}

TEST(DownloadNames, a_long_name_without_a_path_keeps_its_end) {
    // With no path the cut falls at the very start: 2+71+8 = 81.
    const std::string name = downloadFileName(std::string(90, 'h') + ".org", rules());
    EXPECT_EQ(name, "~~" + std::string(71, 'h') + "_org.htm");
}

TEST(DownloadNames, names_up_to_81_characters_are_left_whole) {
    const std::string page = std::string(68, 'p');  // "host_" + 68 + ".htm" = 77 characters
    EXPECT_EQ(downloadFileName("host/" + page, rules()), "host_" + page + ".htm");
}

TEST(DownloadNames, a_long_encyclopedia_name_keeps_its_prefix) {
    const std::string article(120, 'A');
    const std::string name = downloadFileName("en.wikipedia.org/wiki/" + article, rules());
    // The 'wp__' prefix and the date suffix stay and only the article shrinks: 6+56+19 = 81.
    EXPECT_EQ(name, "wp__~~" + std::string(56, 'A') + "__26_1213__(en).htm");
}

TEST(DownloadNames, a_prefix_setting_with_a_slash_cannot_leave_the_folder) {
    DownloadNameRules r = rules();
    r.wpPraefix = "../";
    // The prefix's slash becomes '-' like any other separator, so the name holds no folder step.
    EXPECT_EQ(downloadFileName("en.wikipedia.org/wiki/X", r), "..-X__26_1213__(en).htm");
}

}  // namespace
}  // namespace quib
