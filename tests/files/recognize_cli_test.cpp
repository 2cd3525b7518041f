// quib-cli recognize, run as built beside this test program.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "support/temp_dir.h"

namespace quib::test {
namespace {

namespace fs = std::filesystem;

std::string cliPath() {
    return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "src/cli/quib-cli")
        .string();
}

struct CliRun {
    int status = -1;
    std::string out;
};

CliRun run(const std::string& command) {
    CliRun result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(RecognizeCli, one_line_per_file_and_exit_one_for_a_missing_file) {
    const std::string cli = cliPath();
    if (!fs::exists(cli)) GTEST_SKIP() << "quib-cli is not built";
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
    const CliRun found = run(std::string("'") + cli + "' recognize " + both + " 2>/dev/null");
    EXPECT_EQ(found.status, 0);
    EXPECT_EQ(found.out, "#http://\texample.org/caf\xC3\xA9\n>;\teMail: - Hallo // Ann\n");
    const CliRun missing = run(std::string("'") + cli + "' recognize '" + dir.file("gone.pdf") +
                               "' " + both + " 2>/dev/null");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, found.out);
}

}  // namespace
}  // namespace quib::test
