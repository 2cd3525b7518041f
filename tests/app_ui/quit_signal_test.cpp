// The real quib program ended by SIGTERM or SIGHUP (a logout, `kill`) closes as when its
// window is closed: exit status 0, the settings written, no stale open-store entry.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"

namespace quib {
namespace {

// Runs quib on `store` offscreen with its home and XDG folders in `home`; the process id.
pid_t startQuib(const std::string& home, const std::string& store) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::execl(QUIB_GUI, QUIB_GUI, store.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
}

std::string readOrEmpty(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec) ? test::readFile(path) : std::string();
}

// Waits up to 20 s for `done`; false when it never came.
template <typename Check>
bool waitFor(Check done) {
    for (int i = 0; i < 400; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Whether `pid` ended within the wait, its status in `status`; it is killed when it did not.
bool endsInTime(pid_t pid, int& status) {
    const bool ended = waitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; });
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    return ended;
}

TEST(QuitSignals, sigterm_and_sighup_close_the_window_and_write_the_settings) {
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        test::TempDir home;
        const std::string store = home.file("notes.quib");
        {
            test::TestUi ui;
            Store created(ui);
            ASSERT_TRUE(created.DB_open(store));
            test::writeTree(created, [&] { test::addItemTo(created, 0, 91, "Root"); });
            created.DB_close();
        }
        const std::string settings = home.file(".config/quib/quIb.ini");
        const pid_t pid = startQuib(home.path(), store);
        ASSERT_GT(pid, 0);
        // Running: the store is listed as open by this instance.
        const bool listed = waitFor([&] {
            const std::string text = readOrEmpty(settings);
            const size_t open = text.find("[openDB]");
            return open != std::string::npos && text.find(store, open) != std::string::npos;
        });
        EXPECT_TRUE(listed) << readOrEmpty(settings);
        std::filesystem::remove(settings);
        ASSERT_EQ(::kill(pid, signal), 0);
        int status = 0;
        ASSERT_TRUE(endsInTime(pid, status));
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // Written again at the close, without the store among the open ones.
        const std::string text = readOrEmpty(settings);
        EXPECT_FALSE(text.empty());
        const size_t open = text.find("[openDB]");
        if (open != std::string::npos) {
            const size_t next = text.find("\n[", open + 1);
            EXPECT_EQ(text.substr(open, next - open).find(store), std::string::npos) << text;
        }
        EXPECT_NE(text.find(store), std::string::npos) << "the store is in the recent list";
    }
}

// A box open when the signal comes (here the start's "DB not found") is cancelled: the program
// still ends, as at a logout, and a second signal does not wait for anything.
TEST(QuitSignals, a_box_open_at_the_signal_does_not_hold_the_program) {
    test::TempDir home;
    const std::string settings = home.file(".config/quib/quIb.ini");
    const pid_t pid = startQuib(home.path(), home.file("missing.quib"));
    ASSERT_GT(pid, 0);
    // The first start writes its settings before the box asks.
    EXPECT_TRUE(waitFor([&] { return !readOrEmpty(settings).empty(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    int status = 0;
    ASSERT_TRUE(endsInTime(pid, status));
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace quib
