// quib-cli txt2db of a text with several lines at the top level: a warning, and success.
#include <gtest/gtest.h>

#include <string>

#include "exchange/txt2db.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"
#include "util/file_helpers.h"

namespace quib {
namespace {

TEST(Txt2DbCli, further_top_level_lines_are_warned_about_and_the_import_succeeds) {
    if (!fileExists(test::cliPath())) GTEST_SKIP() << "quib-cli is not built: " << test::cliPath();
    test::TempDir dir;
    test::writeFile(dir.file("in.txt"), "Top\r\n\tChild\r\nSecond\r\nThird\r\n");
    const test::CliRun run =
        test::runCli("txt2db " + dir.file("in.txt") + " " + dir.file("s.quib"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("quib-cli: " + movedUnderTopText(2) + "\n"), std::string::npos)
        << run.err;
    EXPECT_TRUE(fileExists(dir.file("s.quib")));
}

}  // namespace
}  // namespace quib
