// No check of a user's file waits on it: a FIFO (or a link to one) without a writer would stop
// the program for good at the first open, so every check leaves anything that is not a regular
// file or folder unopened.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "files/program_check.h"
#include "files/recognition/file_recognition.h"
#include "files/recognition/read_head.h"
#include "support/ends_in_time.h"
#include "support/temp_dir.h"
#include "util/file_helpers.h"

namespace quib::test {
namespace {

TEST(BlockingFiles, checks_of_a_fifo_and_of_a_link_to_one_return_at_once) {
    TempDir dir;
    const std::string fifo = dir.file("pipe.mp3");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = dir.file("link.pdf");
    std::filesystem::create_symlink(fifo, link);
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> check;  // true: the answer a FIFO must get
    };
    const std::vector<Case> cases = {
        {"in use", [](const std::string& p) { return !isFileInUse(p); }},
        {"hold", [](const std::string& p) { return !FileHold(p).held(); }},
        {"read whole",
         [](const std::string& p) {
             std::string bytes;
             return !readWholeFile(p, bytes);
         }},
        {"read head",
         [](const std::string& p) {
             std::string head;
             return !readHead(p, 4, head);
         }},
        {"program", [](const std::string& p) { return !isProgramFile(p); }},
        {"open", [](const std::string& p) { return openRegularFile(p) < 0; }},
        {"recognition",
         [](const std::string& p) { return !file2itemText(p, {}, nullptr).infoAdded; }},
        {"copy", [&dir](const std::string& p) { return !copyFileAtomically(p, dir.file("copy")); }},
    };
    for (const std::string& path : {fifo, link}) {
        for (const Case& c : cases) {
            EXPECT_TRUE(endsInTime([&] { ::_exit(c.check(path) ? 0 : 1); }))
                << c.name << " of " << path << " blocked or answered wrongly";
        }
    }
}

}  // namespace
}  // namespace quib::test
