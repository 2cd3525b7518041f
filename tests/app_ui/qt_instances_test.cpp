// Where running instances meet: a folder no other user can write.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QLocalServer>
#include <cstdlib>

#include "app/ui/qt_instances.h"
#include "support/temp_dir.h"

namespace quib {
namespace {

// Saves XDG_RUNTIME_DIR before each test and restores it afterwards, since every test points it at
// its own temporary folder.
class InstanceFolder : public testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) saved = old;
    }
    void TearDown() override {
        // An empty saved value counts as unset, so the variable is removed rather than set to "".
        if (saved.empty()) unsetenv("XDG_RUNTIME_DIR");
        else setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    }
    std::string saved;
    test::TempDir dir;
};

TEST_F(InstanceFolder, the_socket_lies_in_the_private_runtime_folder) {
    ::chmod(dir.path().c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
    QString name = ui::QtInstances::socketName("quIb - /home/a/b.quib");
    EXPECT_TRUE(name.startsWith(QString::fromStdString(dir.path() + "/quib-"))) << name.toStdString();
    // Titles differing only in case give the same socket name.
    EXPECT_EQ(name, ui::QtInstances::socketName("QUIB - /HOME/A/B.QUIB"));  // case ignored
}

TEST_F(InstanceFolder, a_runtime_folder_others_can_write_is_not_used) {
    ::chmod(dir.path().c_str(), 0777);
    setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
    QString name = ui::QtInstances::socketName("quIb - x");
    EXPECT_EQ(name.toStdString().rfind("/tmp/quib-" + std::to_string(::getuid()) + "/", 0), 0u)
        << name.toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(("/tmp/quib-" + std::to_string(::getuid())).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);
}

TEST_F(InstanceFolder, a_message_reaches_the_instance_that_announced_the_title) {
    ::chmod(dir.path().c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
    ui::QtInstances first, second;
    int received = 0;
    first.announce("quIb - one", [&](int message) { received = message; });
    ASSERT_TRUE(second.send("quIb - one", 1055));
    // Waits up to 100 rounds of 10 ms for the first instance to receive the message.
    for (int i = 0; i < 100 && received == 0; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(received, 1055);
    // Sending to a title no instance announced fails.
    EXPECT_FALSE(second.send("quIb - nobody", 1055));
}

}  // namespace
}  // namespace quib
