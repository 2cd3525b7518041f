// quib-cli page: a page from a store without dialogs; a stop message exits with 1.
#include <gtest/gtest.h>

#include <filesystem>

#include "page/page_export_support.h"
#include "support/cli_runner.h"
#include "util/file_helpers.h"

namespace quib::test {
namespace {

// Adds nothing to StoreTest, so the CLI tests reuse its store, its path and its temporary folder
// under a suite name of their own.
class PageCli : public StoreTest {};

TEST_F(PageCli, writes_the_page_and_stops_on_an_item_without_children) {
    // If the quib-cli binary is missing, the test is skipped instead of failing.
    if (!fileExists(cliPath())) GTEST_SKIP() << "quib-cli is not built: " << cliPath();
    // Tabs give the level. Top holds alpha (with a1) and beta. Leaf sits beside Top with no
    // children, which the last run uses to make the command stop.
    const auto ixs = addLines(store, {"5|Top", "\t5|alpha", "\t\t5|a1", "\t5|beta", "5|Leaf"});
    t2hOptions options = pageOptions({{kOptFlat, false}, {kOptIcons, false}});
    ASSERT_TRUE(writeOptionsFile(dir.file("opts.txt"), options));
    // The store is closed before quib-cli, a separate process, opens the same store file.
    store.DB_close();
    std::filesystem::create_directories(dir.file("site"));

    CliRun run = runCli("page " + path + " " + std::to_string(ixs[0]) + " " +
                        dir.file("site/top.html") + " --options " + dir.file("opts.txt"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The three rows are the items below Top: alpha, a1 and beta.
    EXPECT_EQ(run.out, "rows: 3\n");
    const ParsedPage parsed = parsePage(readFile(dir.file("site/top.html")));
    EXPECT_EQ(parsed.title, "Top");
    // With icons off the button calls nodeView0i. Alpha is the only item below Top with a child,
    // so there is exactly one button.
    EXPECT_EQ(parsed.onclicks.size(), 1u);  // nodeView0i for alpha
    EXPECT_TRUE(fileExists(dir.file("site/_bplus.png")));

    // The core alone into the same page keeps what is around it.
    writeFile(dir.file("site/top.html"),
              "<p>mine</p>\r\n<!-- CORE -->\r\nold\r\n<!-- /CORE -->\r\n");
    // --core with no options file rewrites only the part between the CORE markers. The text before
    // the start marker, with its CRLF line ends, must come back unchanged.
    run = runCli("page --core " + path + " " + std::to_string(ixs[0]) + " " +
                 dir.file("site/top.html"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string html = readFile(dir.file("site/top.html"));
    EXPECT_EQ(html.rfind("<p>mine</p>\r\n<!-- CORE -->\r\n", 0), 0u);
    EXPECT_EQ(html.find("old"), std::string::npos);

    run = runCli("page " + path + " " + std::to_string(ixs[4]) + " " + dir.file("site/x.html"));
    // ixs[4] is Leaf, an item without children. The command exits with 1, writes the stop message
    // to stderr and creates no page file.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "quib-cli: Item has no childs\n");
    EXPECT_FALSE(fileExists(dir.file("site/x.html")));
    // A root ix that is not a number also exits with 1.
    EXPECT_EQ(runCli("page " + path + " nine out.html").exitCode, 1);
}

TEST_F(PageCli, characters_outside_the_code_page_are_written_as_references_to_a_page_of_any_name) {
    if (!fileExists(cliPath())) GTEST_SKIP() << "quib-cli is not built: " << cliPath();
    // The item texts hold characters as numeric character references, the form the store keeps for
    // characters outside its code page.
    const auto ixs = addLines(store, {"5|&#1052;&#1086;&#1089;&#1082;&#1074;&#1072; &#128578;",
                                      "\t5|&#321;\xF3"
                                      "d&#378;",
                                      "\t\t5|a1"});
    store.DB_close();
    // A page named in Cyrillic in a folder named in Chinese.
    const std::string site = dir.file("\xE6\x9D\xB1\xE4\xBA\xAC");
    std::filesystem::create_directories(site);
    // Both the folder name and the page name are given as UTF-8 bytes, and the page must be
    // readable at exactly that path.
    const std::string page = site + "/\xD0\xB4\xD0\xB0.html";
    CliRun run = runCli("page " + path + " " + std::to_string(ixs[0]) + " '" + page + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string html = readFile(page);
    EXPECT_NE(html.find("&#1052;&#1086;&#1089;&#1082;&#1074;&#1072; &#128578;"), std::string::npos);
    // No "&amp;#" means the references were not escaped a second time, so a browser shows the
    // characters themselves.
    EXPECT_EQ(html.find("&amp;#"), std::string::npos);
    const ParsedPage parsed = parsePage(html);
    // The parser resolves the references, so the title is compared with the UTF-8 bytes of the
    // same text.
    EXPECT_EQ(parsed.title, "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 \xF0\x9F\x99\x82");
}

}  // namespace
}  // namespace quib::test
