// quib-cli files: the lists of a folder on standard output, the counts on standard error.
#include <linux/limits.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "targets/targets_fixture.h"

namespace quib::test {

namespace {

// The built quib-cli beside this test program's build folder.
std::string cliPath() {
    char self[PATH_MAX] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return {};
    return (std::filesystem::path(std::string(self, static_cast<size_t>(n))).parent_path() /
            "../src/cli/quib-cli")
        .lexically_normal()
        .string();
}

struct CliRun {
    int exit = -1;
    std::string out, err;
};

CliRun runCli(const std::string& args, const TempDir& dir) {
    CliRun run;
    const std::string err = dir.file("stderr.txt");
    FILE* pipe = ::popen((cliPath() + " files " + args + " 2>" + err).c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = readFile(err);
    return run;
}

class FilesCliTest : public TargetsTest {};

TEST_F(FilesCliTest, lists_the_unreferenced_and_the_referenced_files_of_a_folder) {
    ASSERT_TRUE(std::filesystem::exists(cliPath())) << "build quib-cli first: " << cliPath();
    const std::string folder = files.file("lib");
    const std::string a = file("lib/a.txt"), b = file("lib/b.txt");
    openWithTarget({"Root", "\t# " + b, "\t# " + folder + "/gone.txt"}, folder);
    TearDown();  // the window closes its store: the program reads it on its own

    const CliRun unreferenced =
        runCli("'" + storePath + "' '" + folder + "' --unreferenced", files);
    EXPECT_EQ(unreferenced.exit, 0);
    const size_t header = unreferenced.out.find('\n');
    ASSERT_NE(header, std::string::npos);
    EXPECT_NE(unreferenced.out.substr(0, header).find(
                  " - List of  1  non-referenced Files in Directory = " + folder + "/"),
              std::string::npos);
    EXPECT_EQ(unreferenced.out.substr(header + 1), a + "\n");
    EXPECT_NE(unreferenced.err.find("List with  1  not referenced files"), std::string::npos);

    const CliRun report = runCli("'" + storePath + "' '" + folder + "'", files);
    EXPECT_EQ(report.exit, 0);
    EXPECT_EQ(report.out, "- NOT available referenced file ------------------------\n" + folder +
                              "/gone.txt\n\n- available referenced file "
                              "------------------------\n" +
                              b + "\n");

    const CliRun gone = runCli("'" + storePath + "' '" + files.file("nothing") + "'", files);
    EXPECT_EQ(gone.exit, 1);
    EXPECT_EQ(gone.out, "");
    EXPECT_NE(gone.err.find("no such folder"), std::string::npos);
}

}  // namespace
}  // namespace quib::test
