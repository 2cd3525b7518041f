/*
 * Runs the quib-cli program as a child process against the shared local test server and checks its
 * exit codes, standard output and the files it leaves. cli() builds a shell command with HOME
 * pointed at a fresh temporary folder, reads all output and decodes the exit status. Each test
 * first asserts that the server is up. Successful fetches save under the download name built from
 * the address. Failures are expected to exit with 1 and leave nothing behind.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "net_http/local_http_server.h"
#include "support/temp_dir.h"

namespace quib {
namespace {

using test::LocalHttpServer;

struct CliRun {
    // Stays -1 when popen fails or the child did not exit normally.
    int exitCode = -1;
    std::string out;
};

// Runs quib-cli with HOME in a temp folder (no settings file: the defaults apply).
CliRun cli(const test::TempDir& home, const std::string& arguments) {
    // XDG_CONFIG_HOME is emptied so the settings are looked up under HOME. stderr is discarded so
    // out holds only what the program prints as its result.
    const std::string command = "HOME='" + home.path() + "' XDG_CONFIG_HOME= '" + QUIB_CLI + "' " +
                                arguments + " 2>/dev/null";
    CliRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    // WIFEXITED is false when a signal ended the child; that case also reports -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class FetchCli : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LocalHttpServer::shared().ok()); }
    std::string url(const std::string& path) {
        return "http://" + LocalHttpServer::shared().address(path);
    }
    test::TempDir home;
};

TEST_F(FetchCli, saves_the_page_under_its_download_name_and_prints_the_path) {
    const std::string page = url("/page.html");
    const CliRun first = cli(home, "fetch --plain --dir '" + home.path() + "' " + page);
    EXPECT_EQ(first.exitCode, 0);
    const std::string name = "127_0_0_1~" + page.substr(17, page.rfind('/') - 17) + "_page.html";
    EXPECT_EQ(first.out, home.file(name) + "\n");
    EXPECT_NE(test::readFile(home.file(name)).find("Local test page"), std::string::npos);
    // There is nobody to ask whether the file may be replaced.
    test::writeFile(home.file(name), "kept");
    // The second run finds the name taken, cannot ask, and exits 1 without writing.
    EXPECT_EQ(cli(home, "fetch --plain --dir '" + home.path() + "' " + page).exitCode, 1);
    EXPECT_EQ(test::readFile(home.file(name)), "kept");
}

TEST_F(FetchCli, a_download_folder_named_in_any_script_gets_the_page_under_its_exact_name) {
    // Cyrillic in Chinese, and a folder whose name is not UTF-8.
    for (const std::string folder :
         {std::string("\xE6\x9D\xB1\xE4\xBA\xAC/\xD0\xB7\xD0\xB0\xD0\xBC"),
          std::string("caf\xE9")}) {
        const std::string dir = home.file(folder);
        std::filesystem::create_directories(dir);
        const std::string page = url("/page.html");
        const CliRun run = cli(home, "fetch --plain --dir '" + dir + "' " + page);
        EXPECT_EQ(run.exitCode, 0) << folder;
        const std::string name =
            "127_0_0_1~" + page.substr(17, page.rfind('/') - 17) + "_page.html";
        EXPECT_NE(test::readFile(dir + "/" + name).find("Local test page"), std::string::npos)
            << folder;
    }
}

TEST_F(FetchCli, refuses_plain_http_without_plain_and_reports_failures) {
    // Three failures each exit 1: plain http without --plain, an error status, and a download
    // folder that does not exist. None of them leaves a file.
    EXPECT_EQ(cli(home, "fetch --dir '" + home.path() + "' " + url("/page.html")).exitCode, 1);
    EXPECT_EQ(cli(home, "fetch --plain --dir '" + home.path() + "' " + url("/status/404")).exitCode,
              1);
    EXPECT_EQ(cli(home, "fetch --plain --dir '" + home.file("missing") + "' " + url("/page.html"))
                  .exitCode,
              1);
    EXPECT_TRUE(std::filesystem::is_empty(home.path()));
}

TEST_F(FetchCli, head_prints_last_modified) {
    const CliRun run = cli(home, "fetch --head --plain " + url("/lastmod"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "1994-11-15T08:12:31Z\n");
}

TEST_F(FetchCli, a_trickling_server_is_given_up_at_the_time_limit_of_the_settings_file) {
    std::filesystem::create_directories(home.file(".config/quib"));
    // A 2-second limit against a server told to trickle for 40 seconds: both the full fetch and
    // --head give up with no output.
    test::writeFile(home.file(".config/quib/quIb.ini"), "[StartUp]\nfetchTimeLimit=2\n");
    for (const char* head : {"", "--head "}) {
        const CliRun run = cli(home, std::string("fetch --plain ") + head + "--dir '" +
                                         home.path() + "' " + url("/trickle?seconds=40"));
        EXPECT_EQ(run.exitCode, 1) << head;
        EXPECT_EQ(run.out, "") << head;
    }
    // Nothing but the settings is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.path()),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
}  // namespace quib
