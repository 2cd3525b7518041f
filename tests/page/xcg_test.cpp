/*
 * Tests the xcg refresh. Each page block between a "<!-- xcg=KEY -->" opener and a "<!-- /xcg -->"
 * closer is replaced by the content of the key file registered for that opener. A table of cases
 * writes key files and a CRLF page into a temp folder, calls refreshPageFile, and compares the
 * resulting file and the messages shown through TestUi. Further tests cover line breaks and
 * counts, messages that carry paths, nesting and size limits, and TXCGMaster's step-wise refresh
 * over an in-memory XcgSource. In these tests every failing refresh leaves the page file as
 * written.
 */
#include "page/xcg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"
#include "util/file_helpers.h"

namespace quib {
namespace {

using test::readFile;
using test::TempDir;
using test::TestUi;
using test::writeFile;

// Every line, the last included, ends in CRLF, and an empty list gives an empty string.
std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

struct XcgCase {
    const char* name;
    std::vector<std::string> page;
    // Key files by name, in registration order.
    std::vector<std::pair<std::string, std::vector<std::string>>> keys;
    // The page afterwards; empty: the page file is left as it was.
    std::vector<std::string> expected;
    std::vector<std::string> messages;
    // ok is the return value expected from refreshPageFile, and messages are the TestUi messages
    // in the order shown.
    bool ok = true;
};

// In the title and date cases the key file holds no opener. The title file's single line replaces
// only an unindented title that opens and closes on one line. The date file's meta line replaces
// the page's date meta line.
class XcgRefresh : public testing::TestWithParam<XcgCase> {};

TEST_P(XcgRefresh, refreshes_the_page_file) {
    const XcgCase& c = GetParam();
    TempDir dir;
    std::vector<std::string> keyFiles;
    for (const auto& [name, lines] : c.keys) {
        writeFile(dir.file(name), crlf(lines));
        keyFiles.push_back(dir.file(name));
    }
    const std::string page = dir.file("page.html");
    const std::string before = crlf(c.page);
    writeFile(page, before);
    TestUi ui;
    int replaced = -1;
    EXPECT_EQ(refreshPageFile(page, keyFiles, ui, &replaced), c.ok);
    EXPECT_EQ(readFile(page), c.expected.empty() ? before : crlf(c.expected));
    EXPECT_EQ(ui.messages(), c.messages);
}

// The nav key file: its first line is the opener it registers, its last line is the closer, and
// the line between replaces a page block.
const std::vector<std::string> kNav = {"<!-- xcg=nav -->", "<a>new</a>", "<!-- /xcg -->"};

// A page opener may end in blanks, which stay in the output, but a key file's opener must match
// exactly, and leading blanks make a line plain text. A key file's own opener and closer are
// dropped, and a registered block nested inside it is expanded without its markers. An
// unregistered block keeps its lines and is reported only when empty. A closer without an opener,
// an opener without a closer, or a key file that includes itself directly or through another stops
// the whole refresh.
INSTANTIATE_TEST_SUITE_P(
    Cases, XcgRefresh,
    testing::Values(
        XcgCase{"block",
                {"<body>", "<!-- xcg=nav -->", "<a>old</a>", "<a>older</a>", "<!-- /xcg -->",
                 "</body>"},
                {{"nav.xcg.txt", kNav}},
                {"<body>", "<!-- xcg=nav -->", "<a>new</a>", "<!-- /xcg -->", "</body>"},
                {}},
        XcgCase{"trailing_blanks_on_the_page_opener_still_match",
                {"<!-- xcg=nav -->   ", "old", "<!-- /xcg -->"},
                {{"nav.xcg.txt", kNav}},
                {"<!-- xcg=nav -->   ", "<a>new</a>", "<!-- /xcg -->"},
                {}},
        XcgCase{"trailing_blanks_on_the_key_line_do_not_match",
                {"<!-- xcg=nav -->", "old", "<!-- /xcg -->"},
                {{"nav.xcg.txt", {"<!-- xcg=nav -->  ", "<a>new</a>", "<!-- /xcg -->"}}},
                {},
                {}},
        XcgCase{"leading_blanks_make_no_markers",
                {"  <!-- xcg=nav -->", "old", "  <!-- /xcg -->"},
                {{"nav.xcg.txt", kNav}},
                {},
                {}},
        XcgCase{
            "an_indented_opener_leaves_its_closer_alone",
            {"  <!-- xcg=nav -->", "old", "<!-- /xcg -->"},
            {{"nav.xcg.txt", kNav}},
            {},
            {"xcg: found xcg closer, but no key open", "ix_xcg: something was wrong, xcg skipped"},
            false},
        XcgCase{"nested_block_is_expanded_without_its_markers",
                {"<!-- xcg=foot -->", "old", "<!-- /xcg -->", "end"},
                {{"foot.xcg.txt",
                  {"<!-- xcg=foot -->", "<div>", "<!-- xcg=nav -->", "<!-- /xcg -->", "</div>",
                   "<!-- /xcg foot -->"}},
                 {"nav.xcg.txt", kNav}},
                {"<!-- xcg=foot -->", "<div>", "<a>new</a>", "</div>", "<!-- /xcg -->", "end"},
                {}},
        XcgCase{"two_blocks_with_one_key_are_both_replaced",
                {"<!-- xcg=nav -->", "a", "<!-- /xcg -->", "middle", "<!-- xcg=nav -->",
                 "<!-- /xcg -->"},
                {{"nav.xcg.txt", kNav}},
                {"<!-- xcg=nav -->", "<a>new</a>", "<!-- /xcg -->", "middle", "<!-- xcg=nav -->",
                 "<a>new</a>", "<!-- /xcg -->"},
                {}},
        XcgCase{
            "closer_without_opener_leaves_the_page",
            {"<!-- xcg=nav -->", "old", "<!-- /xcg -->", "<!-- /xcg -->"},
            {{"nav.xcg.txt", kNav}},
            {},
            {"xcg: found xcg closer, but no key open", "ix_xcg: something was wrong, xcg skipped"},
            false},
        XcgCase{"opener_without_closer_leaves_the_page",
                {"<!-- xcg=nav -->", "old"},
                {{"nav.xcg.txt", kNav}},
                {},
                {"xcg: missing closer for key = <!-- xcg=nav -->",
                 "ix_xcg: something was wrong, xcg skipped"},
                false},
        XcgCase{"title_key_replaces_only_a_one_line_title",
                {"<title>old</title>", "  <title>indented</title>", "<title>open", "</title>"},
                {{"title.xcg.txt", {"<title>new</title>"}}},
                {"<title>new</title>", "  <title>indented</title>", "<title>open", "</title>"},
                {}},
        XcgCase{"date_key_replaces_the_date_line",
                {"<head>", "<meta name=\"date\" content=\"2025\">", "</head>"},
                {{"date.xcg.txt", {"<meta name=\"date\" content=\"2026\">", "<!-- /xcg -->"}}},
                {"<head>", "<meta name=\"date\" content=\"2026\">", "</head>"},
                {}},
        XcgCase{"unregistered_blocks_stay_and_an_empty_one_is_named",
                {"<!-- xcg=other -->", "kept", "<!-- /xcg -->", "<!-- xcg=empty -->",
                 "<!-- /xcg -->", "<!-- xcg=nav -->", "<!-- /xcg -->"},
                {{"nav.xcg.txt", kNav}},
                {"<!-- xcg=other -->", "kept", "<!-- /xcg -->", "<!-- xcg=empty -->",
                 "<!-- /xcg -->", "<!-- xcg=nav -->", "<a>new</a>", "<!-- /xcg -->"},
                {"xcg: no registration for = \r<!-- xcg=empty -->"}},
        XcgCase{"a_key_file_that_includes_itself_is_stopped",
                {"<!-- xcg=a -->", "<!-- /xcg -->"},
                {{"a.xcg.txt",
                  {"<!-- xcg=a -->", "x", "<!-- xcg=a -->", "<!-- /xcg -->", "<!-- /xcg -->"}}},
                {},
                {"ix_xcg: something was wrong, xcg skipped"},
                false},
        XcgCase{
            "key_files_that_include_each_other_are_stopped",
            {"<!-- xcg=a -->", "<!-- /xcg -->", "<!-- xcg=nav -->", "<!-- /xcg -->"},
            {{"a.xcg.txt", {"<!-- xcg=a -->", "<!-- xcg=b -->", "<!-- /xcg -->", "<!-- /xcg -->"}},
             {"b.xcg.txt", {"<!-- xcg=b -->", "<!-- xcg=a -->", "<!-- /xcg -->", "<!-- /xcg -->"}},
             {"nav.xcg.txt", kNav}},
            {},
            {"ix_xcg: something was wrong, xcg skipped"},
            false}),
    test::byName);

// The missing-key message names the file's full path, which the table cannot know.
TEST(XcgRefreshFile, reports_key_files_by_their_path) {
    // A missing key file and one without an opener are each reported with their full path and
    // skipped, and the refresh still returns true. The page's nav block, now unregistered and
    // empty, is named.
    TempDir dir;
    writeFile(dir.file("page.html"), crlf({"<!-- xcg=nav -->", "<!-- /xcg -->"}));
    writeFile(dir.file("plain.xcg.txt"), "just text\r\n");
    TestUi ui;
    EXPECT_TRUE(refreshPageFile(
        dir.file("page.html"), {dir.file("gone.xcg.txt"), dir.file("plain.xcg.txt")}, ui, nullptr));
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"File not found: \r" + dir.file("gone.xcg.txt"),
                                        "Missing xcg key in file: \r" + dir.file("plain.xcg.txt"),
                                        "xcg: no registration for = \r<!-- xcg=nav -->"}));
}

TEST(XcgRefreshFile, keeps_the_page_line_breaks_and_counts_blocks) {
    TempDir dir;
    const std::string page = dir.file("page.html");
    // The page uses LF breaks and has no final break, while the key files use CRLF. The result
    // keeps the page's breaks, and both the title line and the nav block count as replacements.
    writeFile(page, "<title>a</title>\n<!-- xcg=nav -->\nold\n<!-- /xcg -->\nend");
    writeFile(dir.file("nav.xcg.txt"), crlf(kNav));
    writeFile(dir.file("title.xcg.txt"), "<title>b</title>\r\n");
    TestUi ui;
    int replaced = 0;
    ASSERT_TRUE(
        refreshPageFile(page, {dir.file("nav.xcg.txt"), dir.file("title.xcg.txt")}, ui, &replaced));
    EXPECT_EQ(readFile(page), "<title>b</title>\n<!-- xcg=nav -->\n<a>new</a>\n<!-- /xcg -->\nend");
    EXPECT_EQ(replaced, 2);
    EXPECT_TRUE(ui.messages().empty());
}

// Each key file includes the next; the chain ends in plain text.
void writeChain(const TempDir& dir, int length, std::vector<std::string>& files) {
    // Example with length 3: k0 holds "level 0" and a k1 block, k1 holds "level 1" and a k2 block,
    // and k2 holds "level 2" only. Every file ends with its closer.
    auto opener = [](int k) {
        return std::string("<!-- xcg=k").append(std::to_string(k)) + " -->";
    };
    for (int k = 0; k < length; ++k) {
        std::vector<std::string> lines = {opener(k),
                                          std::string("level ").append(std::to_string(k))};
        if (k + 1 < length) {
            lines.push_back(opener(k + 1));
            lines.push_back("<!-- /xcg -->");
        }
        lines.push_back("<!-- /xcg -->");
        const std::string name = dir.file(std::string("k").append(std::to_string(k)) + ".xcg.txt");
        writeFile(name, crlf(lines));
        files.push_back(name);
    }
}

TEST(XcgRefreshFile, nesting_stops_at_sixteen_key_files) {
    // A chain exactly kMaxXcgDepth files long expands fully: its last level is present and no
    // nested opener is left. One file more makes the whole refresh fail, leaving the page
    // unchanged and showing only the general message.
    for (int length : {kMaxXcgDepth, kMaxXcgDepth + 1}) {
        TempDir dir;
        std::vector<std::string> files;
        writeChain(dir, length, files);
        const std::string page = dir.file("page.html");
        writeFile(page, crlf({"<!-- xcg=k0 -->", "<!-- /xcg -->"}));
        TestUi ui;
        const bool ok = refreshPageFile(page, files, ui, nullptr);
        const std::string text = readFile(page);
        if (length == kMaxXcgDepth) {
            EXPECT_TRUE(ok);
            EXPECT_NE(text.find(std::string("level ").append(std::to_string(length - 1))),
                      std::string::npos);
            EXPECT_EQ(text.find("<!-- xcg=k1"), std::string::npos);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_EQ(text, crlf({"<!-- xcg=k0 -->", "<!-- /xcg -->"}));
            EXPECT_EQ(ui.messages(),
                      std::vector<std::string>{"ix_xcg: something was wrong, xcg skipped"});
        }
    }
}

TEST(XcgRefreshFile, key_files_that_multiply_are_stopped) {
    // Each key file holds the next one eight times; the last is one long line.
    TempDir dir;
    std::vector<std::string> files;
    // m0 to m4 each hold eight blocks of the next key, and m5 holds one line of 1,048,576 bytes.
    // Full expansion would be 8^5 = 32,768 copies of that line, about 32 GiB. The refresh must
    // fail and leave the page as written.
    for (int k = 0; k < 6; ++k) {
        std::string text = std::string("<!-- xcg=m").append(std::to_string(k)) + " -->\r\n";
        for (int copy = 0; copy < 8; ++copy) {
            // The last file gets no nested blocks, only the long line.
            if (k == 5) break;
            text += std::string("<!-- xcg=m").append(std::to_string(k + 1)) + " -->\r\n";
            text += "<!-- /xcg -->\r\n";
        }
        if (k == 5) text += std::string(1024 * 1024, 'x') + "\r\n";
        text += "<!-- /xcg -->\r\n";
        files.push_back(dir.file(std::string("m").append(std::to_string(k)) + ".xcg.txt"));
        writeFile(files.back(), text);
    }
    const std::string page = dir.file("page.html");
    writeFile(page, crlf({"<!-- xcg=m0 -->", "<!-- /xcg -->"}));
    TestUi ui;
    EXPECT_FALSE(refreshPageFile(page, files, ui, nullptr));
    EXPECT_EQ(readFile(page), crlf({"<!-- xcg=m0 -->", "<!-- /xcg -->"}));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"ix_xcg: something was wrong, xcg skipped"});
}

TEST(XcgRefreshFile, oversized_key_files_and_missing_pages_are_refused) {
    TempDir dir;
    const std::string big = dir.file("big.xcg.txt");
    writeFile(big, "<!-- xcg=big -->\r\n");
    // One byte past kMaxXcgKeyFile is enough for the file to be refused. resize_file fills the
    // added bytes with zeros.
    std::filesystem::resize_file(big, kMaxXcgKeyFile + 1);
    const std::string page = dir.file("page.html");
    writeFile(page, crlf({"<!-- xcg=big -->", "old", "<!-- /xcg -->"}));
    TestUi ui;
    // A refused key file is only skipped: the call still returns true and the big block keeps
    // "old".
    EXPECT_TRUE(refreshPageFile(page, {big}, ui, nullptr));
    EXPECT_EQ(readFile(page), crlf({"<!-- xcg=big -->", "old", "<!-- /xcg -->"}));
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"Key file too large (more than 16 MB), not read:\r" + big});
    TestUi ui2;
    // A missing page fails outright, even with no key files.
    EXPECT_FALSE(refreshPageFile(dir.file("none.html"), {}, ui2, nullptr));
    EXPECT_EQ(ui2.messages(),
              std::vector<std::string>{"File not found: \r" + dir.file("none.html")});
}

TEST(XcgMaster, steps_consume_the_source_and_content_of_names_unknown_keys) {
    TestUi ui;
    TXCGMaster master(ui);
    // isRegistered looks a key up by its exact opener line.
    master.registerXcg(xcgFromLines("nav", {"<!-- xcg=nav -->", "new", "<!-- /xcg -->"}));
    EXPECT_TRUE(master.isRegistered("<!-- xcg=nav -->"));
    std::vector<std::string> lines = {"x"};
    // For an unknown key, contentOf returns false, leaves the output lines as they were, and
    // reports the key.
    EXPECT_FALSE(master.contentOf("<!-- xcg=gone -->", lines));
    EXPECT_EQ(lines, std::vector<std::string>{"x"});
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"xChange: Key not found => <!-- xcg=gone -->"});

    const std::vector<std::string> page = {
        "a", "<!-- xcg=nav -->", "old",           "<!-- /xcg -->",
        "b", "<!-- xcg=nav -->", "<!-- /xcg -->", "c"};
    XcgSource source{&page, 0};
    std::vector<std::string> out;
    // Each Progress step copies lines up to and including the next block's closer, with the key's
    // content in place of the old lines. The first step takes indices 0 to 3, so next becomes 4.
    // The second takes 4 to 6. The third copies the trailing "c" and empties the source.
    EXPECT_EQ(master.refresh(source, out, true), XcgStep::Progress);
    EXPECT_EQ(source.next, 4u);
    EXPECT_EQ(master.refresh(source, out, true), XcgStep::Progress);
    EXPECT_EQ(master.refresh(source, out, true), XcgStep::Progress);
    EXPECT_TRUE(source.empty());
    EXPECT_EQ(out, (std::vector<std::string>{"a", "<!-- xcg=nav -->", "new", "<!-- /xcg -->", "b",
                                             "<!-- xcg=nav -->", "new", "<!-- /xcg -->", "c"}));

    const std::vector<std::string> plain = {"no", "blocks"};
    XcgSource none{&plain, 0};
    std::vector<std::string> empty;
    // A source with no block at all returns NoBlock and appends nothing.
    EXPECT_EQ(master.refresh(none, empty, true), XcgStep::NoBlock);
    EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace quib
