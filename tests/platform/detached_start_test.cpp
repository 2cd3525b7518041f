// A program started on its own: its arguments arrive byte for byte, in the folder asked for,
// and a program that cannot start says why.
#include "platform/detached_start.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/temp_dir.h"

namespace quib {
namespace {

TEST(DetachedStart, the_arguments_arrive_byte_for_byte_in_the_folder_asked_for) {
    test::TempDir dir;
    const std::string script = dir.file("note.sh");
    test::writeFile(script, "#!/bin/sh\nprintf '%s' \"$1\" > \"$(pwd)/got\"\n");
    ASSERT_EQ(::chmod(script.c_str(), 0700), 0);
    const std::string name = "/tmp/caf\xE9 \xD0\xB7.quib";  // not UTF-8, then Cyrillic
    EXPECT_EQ(startDetached({script, name}, dir.path()), "");
    const std::string got = dir.file("got");
    for (int i = 0; i < 200 && !std::filesystem::exists(got); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(test::readFile(got), name);
}

TEST(DetachedStart, a_program_that_cannot_start_says_why) {
    test::TempDir dir;
    EXPECT_EQ(startDetached({dir.file("missing")}), "No such file or directory");
    test::writeFile(dir.file("plain"), "not a program");
    EXPECT_EQ(startDetached({dir.file("plain")}), "Permission denied");
    EXPECT_EQ(startDetached({"/bin/true"}, dir.file("no folder")), "No such file or directory");
}

}  // namespace
}  // namespace quib
