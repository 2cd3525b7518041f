// quib-cli db2txt writes its text through a link to the link's target, keeps that file's mode,
// and "-" is the standard output.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/cli_runner.h"
#include "support/temp_dir.h"
#include "util/file_helpers.h"

namespace quib {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

// Skips when quib-cli is not built. It first builds s.quib from a two-line text with txt2db, then
// checks db2txt with a plain file, with a link and with "-".
TEST(Db2TxtCli, writes_through_a_link_and_to_the_standard_output) {
    if (!fileExists(test::cliPath())) GTEST_SKIP() << "quib-cli is not built: " << test::cliPath();
    TempDir dir;
    writeFile(dir.file("in.txt"), "Top\r\n\tChild\r\n");
    ASSERT_EQ(test::runCli("txt2db " + dir.file("in.txt") + " " + dir.file("s.quib")).exitCode, 0);
    const test::CliRun direct =
        test::runCli("db2txt " + dir.file("s.quib") + " " + dir.file("plain.txt"));
    ASSERT_EQ(direct.exitCode, 0) << direct.err;
    const std::string text = readFile(dir.file("plain.txt"));
    ASSERT_NE(text.find("Child"), std::string::npos);

    const std::string real = dir.file("dotfiles/tree.txt");
    writeFile(real, "old");
    ::chmod(real.c_str(), 0600);
    // The relative target resolves against the folder holding link.txt.
    std::filesystem::create_symlink("dotfiles/tree.txt", dir.file("link.txt"));
    const test::CliRun linked =
        test::runCli("db2txt " + dir.file("s.quib") + " " + dir.file("link.txt"));
    EXPECT_EQ(linked.exitCode, 0) << linked.err;
    // The link must still be a link after the save, not a regular file put in its place.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.txt")));
    EXPECT_EQ(readFile(real), text);
    struct stat st {};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    // The mask keeps the permission bits, including setuid, setgid and sticky.
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    const test::CliRun out = test::runCli("db2txt " + dir.file("s.quib") + " -");
    EXPECT_EQ(out.exitCode, 0) << out.err;
    EXPECT_NE(out.out.find(text), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.file("-")));
}

}  // namespace
}  // namespace quib
