// quib-cli files: the lists of a folder on standard output, the counts on standard error.
#include <filesystem>

#include "support/cli_runner.h"
#include "targets/targets_fixture.h"

namespace quib::test {

namespace {

// The callers single-quote each path inside this one argument string, so folder names with blanks
// reach the program whole.
CliRun runFiles(const std::string& args) { return runCli("files " + args); }

class FilesCliTest : public TargetsTest {};

TEST_F(FilesCliTest, lists_the_unreferenced_and_the_referenced_files_of_a_folder) {
    ASSERT_TRUE(std::filesystem::exists(cliPath())) << "build quib-cli first: " << cliPath();
    const std::string folder = files.file("lib");
    const std::string a = file("lib/a.txt"), b = file("lib/b.txt");
    // Sets up one file per list: b is referenced and present, gone.txt is referenced but never
    // written, and a is on disk with no item.
    openWithTarget({"Root", "\t# " + b, "\t# " + folder + "/gone.txt"}, folder);
    TearDown();  // the window closes its store: the program reads it on its own

    const CliRun unreferenced =
        runFiles("'" + storePath + "' '" + folder + "' --unreferenced");
    EXPECT_EQ(unreferenced.exitCode, 0);
    // Only the header is matched by substring, since it carries the program's own time stamp;
    // everything after the first newline is compared exactly.
    const size_t header = unreferenced.out.find('\n');
    ASSERT_NE(header, std::string::npos);
    EXPECT_NE(unreferenced.out.substr(0, header).find(
                  " - List of  1  non-referenced Files in Directory = " + folder + "/"),
              std::string::npos);
    EXPECT_EQ(unreferenced.out.substr(header + 1), a + "\n");
    // The count goes to standard error, which leaves standard output as the bare list.
    EXPECT_NE(unreferenced.err.find("List with  1  not referenced files"), std::string::npos);

    // Without --unreferenced, the same two arguments give the report, with missing paths first.
    const CliRun report = runFiles("'" + storePath + "' '" + folder + "'");
    EXPECT_EQ(report.exitCode, 0);
    EXPECT_EQ(report.out, "- NOT available referenced file ------------------------\n" + folder +
                              "/gone.txt\n\n- available referenced file "
                              "------------------------\n" +
                              b + "\n");

    // A folder that was never created gives exit code 1, nothing on standard output and the reason
    // on standard error.
    const CliRun gone = runFiles("'" + storePath + "' '" + files.file("nothing") + "'");
    EXPECT_EQ(gone.exitCode, 1);
    EXPECT_EQ(gone.out, "");
    EXPECT_NE(gone.err.find("no such folder"), std::string::npos);
}

}  // namespace
}  // namespace quib::test
