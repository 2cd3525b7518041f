/*
 * Runs the built quib-cli xcg command on a page and one key file in a temp folder, and skips when
 * the binary is absent. A well-formed block is refreshed with exit code 0 and the block count
 * printed. A page that starts with a closer makes the command exit with 1 and leaves the file byte
 * for byte as it was.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/cli_runner.h"
#include "support/temp_dir.h"
#include "util/file_helpers.h"

namespace quib {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

TEST(XcgCli, refreshes_the_page_and_leaves_it_on_a_structural_error) {
    if (!fileExists(test::cliPath())) GTEST_SKIP() << "quib-cli is not built: " << test::cliPath();
    TempDir dir;
    writeFile(dir.file("nav.xcg.txt"), "<!-- xcg=nav -->\r\nnew\r\n<!-- /xcg -->\r\n");
    writeFile(dir.file("page.html"), "<!-- xcg=nav -->\r\nold\r\n<!-- /xcg -->\r\n");
    test::CliRun run = test::runCli("xcg " + dir.file("page.html") + " " + dir.file("nav.xcg.txt"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "replaced blocks: 1\n");
    EXPECT_EQ(readFile(dir.file("page.html")), "<!-- xcg=nav -->\r\nnew\r\n<!-- /xcg -->\r\n");

    const std::string broken = "<!-- /xcg -->\r\n<!-- xcg=nav -->\r\nold\r\n<!-- /xcg -->\r\n";
    writeFile(dir.file("page.html"), broken);
    run = test::runCli("xcg " + dir.file("page.html") + " " + dir.file("nav.xcg.txt"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(readFile(dir.file("page.html")), broken);
}

}  // namespace
}  // namespace quib
