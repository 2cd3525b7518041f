// quib-cli backup against real volumes: the backup root goes to a second file system (the
// shared-memory one beside the temp folder's), since the system's own figures decide here.
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "backup_test_support.h"
#include "support/temp_dir.h"

namespace quib::test {

namespace {

namespace fs = std::filesystem;

// A folder on another file system than the temp folder, removed at the end.
class OtherVolumeDir {
public:
    OtherVolumeDir() {
        std::string pattern = "/dev/shm/quib-backup-test-XXXXXX";
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~OtherVolumeDir() {
        std::error_code ec;
        if (!m_path.empty()) fs::remove_all(m_path, ec);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

class BackupCliTest : public testing::Test {
protected:
    void SetUp() override {
        struct stat a {
        }, b{};
        if (other.path().empty() || ::stat(other.path().c_str(), &a) != 0 ||
            ::stat(dir.path().c_str(), &b) != 0 || a.st_dev == b.st_dev)
            GTEST_SKIP() << "no second file system beside the temp folder";
        source = dir.file("X");
        put(source + "/a.txt", "alpha", 1700000000);
        put(source + "/sub/b.txt", "beta", 1700000000);
    }
    void put(const std::string& path, const std::string& bytes, int64_t seconds) {
        writeFile(path, bytes);
        setTime(path, seconds);
    }
    // Runs quib-cli backup with `args`, standard input from nowhere; the exit code.
    int run(const std::string& args) {
        const std::string command = std::string(QUIB_CLI) + " backup " + args + " < /dev/null > " +
                                    dir.file("out.txt") + " 2> " + dir.file("err.txt");
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string backupOf(const std::string& rel) { return other.path() + source + "/" + rel; }

    TempDir dir;
    OtherVolumeDir other;
    std::string source;
};

TEST_F(BackupCliTest, exit_codes_tell_done_newer_kept_and_stopped) {
    const std::string args = source + " " + other.path();
    // No terminal and no --yes: the first question is cancelled, nothing is copied.
    EXPECT_EQ(run(args), 1);
    EXPECT_FALSE(fs::exists(backupOf("a.txt")));
    EXPECT_NE(readFile(dir.file("err.txt")).find("quib-cli: drive " + other.path() + "  =  "),
              std::string::npos);

    EXPECT_EQ(run(args + " --yes --report " + dir.file("report.txt")), 0);
    EXPECT_EQ(readFile(backupOf("sub/b.txt")), "beta");
    const std::string report = readFile(dir.file("report.txt"));
    EXPECT_EQ(report.rfind("\n\nbackupCopy start report at:  ", 0), 0u);
    EXPECT_NE(report.find("\nrunCopy - CopyFiles  =  2\n"), std::string::npos);
    EXPECT_EQ(report.find('\r'), std::string::npos);

    // A second run finds everything equal.
    EXPECT_EQ(run(args + " --yes"), 0);
    EXPECT_NE(readFile(dir.file("err.txt")).find("There is nothing to do ..."), std::string::npos);

    // An edit in the backup is newer: kept, and the exit code says so.
    put(backupOf("a.txt"), "edited", 1700000100);
    put(source + "/c.txt", "new", 1700000000);
    EXPECT_EQ(run(args + " --yes"), 2);
    EXPECT_EQ(readFile(backupOf("a.txt")), "edited");
    EXPECT_EQ(readFile(backupOf("c.txt")), "new");
    EXPECT_NE(readFile(dir.file("out.txt")).find("\nERROR - 1 newer files at target\n"),
              std::string::npos);
}

TEST_F(BackupCliTest, folders_and_files_named_in_any_script_are_copied_under_their_names) {
    // Cyrillic, Chinese with an emoji, and bytes that are not UTF-8.
    const std::string names[] = {"\xD0\xBF\xD0\xB0\xD0\xBF/\xD0\xB7\xD0\xB0\xD0\xBC.txt",
                                 "\xE6\x9D\xB1\xE4\xBA\xAC/\xF0\x9F\x99\x82.txt",
                                 "old/caf\xE9.txt"};
    for (const std::string& name : names) put(source + "/" + name, name, 1700000000);
    EXPECT_EQ(run("'" + source + "' '" + other.path() + "' --yes"), 0)
        << readFile(dir.file("err.txt"));
    for (const std::string& name : names) EXPECT_EQ(readFile(backupOf(name)), name) << name;
}

TEST_F(BackupCliTest, a_source_on_the_backup_volume_and_bad_arguments_are_refused) {
    EXPECT_EQ(run(source + " " + dir.file("root") + " --yes"), 1);
    fs::create_directories(dir.file("root"));
    EXPECT_EQ(run(source + " " + dir.file("root") + " --yes"), 1);
    EXPECT_NE(readFile(dir.file("err.txt"))
                  .find("source and target drive (" + dir.file("root") + ") must be different"),
              std::string::npos);
    EXPECT_TRUE(fs::is_empty(dir.file("root")));
    EXPECT_EQ(run(source), 1);
    EXPECT_NE(readFile(dir.file("err.txt")).find("usage: quib-cli backup"), std::string::npos);
}

// The copy must not write through a link in the backup tree: the run stops, says where, and
// exits 1.
TEST_F(BackupCliTest, a_link_in_the_backup_tree_stops_the_run_with_exit_code_one) {
    const std::string elsewhere = dir.file("elsewhere");
    put(elsewhere + "/a.txt", "outside", 1600000000);
    const std::string twin = other.path() + source;
    fs::create_directories(fs::path(twin).parent_path());
    fs::create_symlink(elsewhere, twin);
    EXPECT_EQ(run(source + " " + other.path() + " --yes --clean"), 1);
    EXPECT_EQ(readFile(elsewhere + "/a.txt"), "outside");
    EXPECT_FALSE(fs::exists(elsewhere + "/sub"));
    EXPECT_NE(readFile(dir.file("err.txt"))
                  .find("a link or file stands where a folder is expected, nothing was written "
                        "through it:  " +
                        twin),
              std::string::npos);
}

}  // namespace

}  // namespace quib::test
