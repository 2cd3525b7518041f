// The one file writer: through links to their targets, keeping mode and owner, streaming into
// pipes and the standard output, never replacing with Replace::No.
#include "util/file_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "support/ends_in_time.h"
#include "support/temp_dir.h"

namespace quib::test {
namespace {

namespace fs = std::filesystem;

// Returns the permission bits of the file, following links, with the file type bits masked off.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// The umask can only be read by setting it, so it is set to 022 and put back at once.
mode_t currentUmask() {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// Only the named files are left in the folder: no temporary file stays behind.
std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Each case builds what stands at out.txt and names the real file that must get the bytes. That
// file's content must change and its mode stay as it was, out.txt must stay a link with the same
// text if it was one, and no extra names may appear in either folder.
TEST(FileWriter, writes_through_links_and_keeps_mode_and_owner) {
    struct Case {
        const char* name;
        // Makes what stands at the written name in `dir`; returns the file that gets the bytes.
        std::function<std::string(const TempDir& dir)> setUp;
        mode_t mode;  // of the file written afterwards
    };
    // A file that does not exist yet gets 0666 less the umask, so 0644 under umask 022.
    const mode_t fresh = 0666 & ~currentUmask();
    const std::vector<Case> cases = {
        {"plain file",
         [](const TempDir& d) {
             writeFile(d.file("out.txt"), "old");
             ::chmod(d.file("out.txt").c_str(), 0644);
             return d.file("out.txt");
         },
         0644},
        {"private file",
         [](const TempDir& d) {
             writeFile(d.file("out.txt"), "old");
             ::chmod(d.file("out.txt").c_str(), 0600);
             return d.file("out.txt");
         },
         0600},
        {"group file",
         [](const TempDir& d) {
             writeFile(d.file("out.txt"), "old");
             ::chmod(d.file("out.txt").c_str(), 0640);
             return d.file("out.txt");
         },
         0640},
        {"new file", [](const TempDir& d) { return d.file("out.txt"); }, fresh},
        {"link to a private file in another folder",
         [](const TempDir& d) {
             writeFile(d.file("dotfiles/real.txt"), "old");
             ::chmod(d.file("dotfiles/real.txt").c_str(), 0600);
             // A relative link target, resolved from the folder holding out.txt.
             fs::create_symlink("dotfiles/real.txt", d.file("out.txt"));
             return d.file("dotfiles/real.txt");
         },
         0600},
        {"link to a link",
         [](const TempDir& d) {
             writeFile(d.file("dotfiles/real.txt"), "old");
             // real.txt keeps the mode writeFile gave it, so fresh is expected; the write has to
             // follow both links.
             fs::create_symlink(d.file("dotfiles/real.txt"), d.file("dotfiles/middle.txt"));
             fs::create_symlink("dotfiles/middle.txt", d.file("out.txt"));
             return d.file("dotfiles/real.txt");
         },
         fresh},
        {"link to a name not there yet",
         [](const TempDir& d) {
             fs::create_directories(d.file("dotfiles"));
             // A dangling link: the write creates the file it points to, with the mode a new file
             // gets.
             fs::create_symlink(d.file("dotfiles/new.txt"), d.file("out.txt"));
             return d.file("dotfiles/new.txt");
         },
         fresh},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string target = c.setUp(dir);
        // Recorded before the write, so the test can check that the link was not replaced by a
        // plain file.
        const bool wasLink = fs::is_symlink(dir.file("out.txt"));
        const std::string linkText = wasLink ? fs::read_symlink(dir.file("out.txt")).string() : "";
        std::set<std::string> before = namesIn(dir.path());
        // out.txt may not exist yet, as in the new file case, so it is added to the expected
        // names.
        before.insert("out.txt");
        std::string error;
        EXPECT_TRUE(writeFileAtomically(dir.file("out.txt"), "new", &error)) << c.name << error;
        EXPECT_EQ(readFile(target), "new") << c.name;
        EXPECT_EQ(modeOf(target), c.mode) << c.name;
        EXPECT_EQ(fs::is_symlink(dir.file("out.txt")), wasLink) << c.name;
        if (wasLink) EXPECT_EQ(fs::read_symlink(dir.file("out.txt")).string(), linkText) << c.name;
        EXPECT_EQ(namesIn(dir.path()), before) << c.name;
        // Any name containing ".quib-" in the target's folder counts as a temporary file left
        // behind.
        if (fs::exists(dir.file("dotfiles")))
            for (const std::string& name : namesIn(dir.file("dotfiles")))
                EXPECT_EQ(name.find(".quib-"), std::string::npos) << c.name << ": " << name;
    }
}

// Under umask 027 a new file comes out as 0640; the old umask is put back straight after the write
// so later tests are not affected.
TEST(FileWriter, a_new_file_gets_the_mode_the_umask_gives) {
    TempDir dir;
    const mode_t old = ::umask(027);
    EXPECT_TRUE(writeFileAtomically(dir.file("new.txt"), "x"));
    ::umask(old);
    EXPECT_EQ(modeOf(dir.file("new.txt")), 0640u);
}

TEST(FileWriter, a_replaced_file_keeps_its_owner_and_group) {
    // Giving a file to another user needs root, so otherwise the test is skipped.
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    TempDir dir;
    writeFile(dir.file("theirs.txt"), "old");
    ASSERT_EQ(::chown(dir.file("theirs.txt").c_str(), 1234, 5678), 0);
    ::chmod(dir.file("theirs.txt").c_str(), 0640);
    fs::create_symlink(dir.file("theirs.txt"), dir.file("link.txt"));
    EXPECT_TRUE(writeFileAtomically(dir.file("link.txt"), "new"));
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("theirs.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 5678u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(readFile(dir.file("theirs.txt")), "new");
}

// A fifo cannot be swapped by renaming, so the writer has to stream into it. The reader thread is
// started first because opening a fifo for writing blocks until a reader opens it. Afterwards the
// fifo must still be a fifo and the folder must hold no new names.
TEST(FileWriter, a_fifo_and_a_link_to_one_are_written_as_a_stream) {
    TempDir dir;
    const std::string fifo = dir.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink(fifo, dir.file("link"));
    for (const std::string& name : {fifo, dir.file("link")}) {
        std::string got;
        std::thread reader([&] { got = readFile(fifo); });
        EXPECT_TRUE(writeFileAtomically(name, "streamed"));
        reader.join();
        EXPECT_EQ(got, "streamed") << name;
        EXPECT_TRUE(fs::is_fifo(fifo)) << name;
        EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"pipe", "link"})) << name;
    }
}

// The block points standard output at a file, writes to "-", and ends with _exit, passing on
// whether the write succeeded. No file named "-" may be created.
TEST(FileWriter, a_dash_is_the_standard_output) {
    TempDir dir;
    const std::string out = dir.file("stdout.txt");
    EXPECT_TRUE(endsInTime([&] {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDOUT_FILENO);
        ::_exit(writeFileAtomically("-", "to the terminal") ? 0 : 1);
    }));
    EXPECT_EQ(readFile(out), "to the terminal");
    EXPECT_FALSE(fs::exists(dir.file("-")));
}

// writeNewFile refuses an existing name and leaves its content alone; the error texts are the
// system's standard messages for each failure.
TEST(FileWriter, refusals_leave_what_stands_and_say_why) {
    TempDir dir;
    writeFile(dir.file("taken.txt"), "theirs");
    std::string error;
    EXPECT_FALSE(writeNewFile(dir.file("taken.txt"), "ours", &error));
    EXPECT_EQ(error, "File exists");
    EXPECT_EQ(readFile(dir.file("taken.txt")), "theirs");
    EXPECT_TRUE(writeNewFile(dir.file("free.txt"), "ours", &error));
    EXPECT_EQ(readFile(dir.file("free.txt")), "ours");
    fs::create_directories(dir.file("folder"));
    EXPECT_FALSE(writeFileAtomically(dir.file("folder"), "x", &error));
    EXPECT_EQ(error, "Is a directory");
    EXPECT_FALSE(writeFileAtomically(dir.file("no/such/folder/x.txt"), "x", &error));
    EXPECT_EQ(error, "No such file or directory");
    // None of the refused writes leaves a temporary or partial file behind.
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"taken.txt", "free.txt", "folder"}));
}

}  // namespace
}  // namespace quib::test
