#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/temp_dir.h"
#include "util/file_helpers.h"

namespace quib {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

// quib-cli is built beside the test programs.
std::string cliPath() {
    return programFolder() + "../src/cli/quib-cli";
}

struct CliRun {
    int exitCode = -1;
    std::string out;
};

CliRun runCli(const std::string& arguments) {
    CliRun run;
    FILE* pipe = ::popen((cliPath() + " " + arguments + " 2>/dev/null").c_str(), "r");
    if (!pipe) return run;
    char buffer[256];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(XcgCli, refreshes_the_page_and_leaves_it_on_a_structural_error) {
    if (!fileExists(cliPath())) GTEST_SKIP() << "quib-cli is not built: " << cliPath();
    TempDir dir;
    writeFile(dir.file("nav.xcg.txt"), "<!-- xcg=nav -->\r\nnew\r\n<!-- /xcg -->\r\n");
    writeFile(dir.file("page.html"), "<!-- xcg=nav -->\r\nold\r\n<!-- /xcg -->\r\n");
    CliRun run = runCli("xcg " + dir.file("page.html") + " " + dir.file("nav.xcg.txt"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "replaced blocks: 1\n");
    EXPECT_EQ(readFile(dir.file("page.html")), "<!-- xcg=nav -->\r\nnew\r\n<!-- /xcg -->\r\n");

    const std::string broken = "<!-- /xcg -->\r\n<!-- xcg=nav -->\r\nold\r\n<!-- /xcg -->\r\n";
    writeFile(dir.file("page.html"), broken);
    run = runCli("xcg " + dir.file("page.html") + " " + dir.file("nav.xcg.txt"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(readFile(dir.file("page.html")), broken);
}

}  // namespace
}  // namespace quib
