// quib-cli recognize, run as built beside this test program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace quib::test {
namespace {

namespace fs = std::filesystem;

TEST(RecognizeCli, one_line_per_file_and_exit_one_for_a_missing_file) {
    if (!fs::exists(cliPath())) GTEST_SKIP() << "quib-cli is not built";
    TempDir dir;
    writeFile(dir.file("site.url"), "[InternetShortcut]\r\nURL=https://example.org/caf%C3%A9\r\n");
    writeFile(dir.file("Gr\xC3\xBC\xC3\x9F"
                       "e.eml"),
              "Subject: Hallo\r\nFrom: Ann\r\n");
    const std::string both = std::string("'") + dir.file("site.url") + "' '" +
                             dir.file(
                                 "Gr\xC3\xBC\xC3\x9F"
                                 "e.eml") +
                             "'";
    const CliRun found = runCli("recognize " + both);
    EXPECT_EQ(found.exitCode, 0);
    EXPECT_EQ(found.out, "#http://\texample.org/caf\xC3\xA9\n>;\teMail: - Hallo // Ann\n");
    const CliRun missing = runCli("recognize '" + dir.file("gone.pdf") + "' " + both);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, found.out);
}

}  // namespace
}  // namespace quib::test
