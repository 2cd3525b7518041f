#include "net/http/stale_parts.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "net/http/http_fetcher.h"
#include "net_http/local_http_server.h"
#include "support/case_names.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"

namespace quib {
namespace {

using test::LocalHttpServer;

enum class Kind { File, LockedFile, Link };

struct PartCase {
    std::string name;
    Kind kind;
    int minutesOld;
    bool removed;
};

void age(const std::string& path, int minutes) {
    const std::time_t then = std::time(nullptr) - minutes * 60;
    const struct timespec times[2] = {{then, 0}, {then, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

class StaleParts : public testing::TestWithParam<PartCase> {};

// A killed download leaves its part file; the next download into the folder removes it,
// unless a running download holds it, it is recent, or it is not a part file of ours.
TEST_P(StaleParts, are_removed_by_the_next_download_into_the_folder) {
    ASSERT_TRUE(LocalHttpServer::shared().ok());
    const PartCase& c = GetParam();
    test::TempDir dir;
    const std::string path = dir.file(c.name);
    const std::string outside = dir.file("outside.txt");
    test::writeFile(outside, "not ours to remove");
    age(outside, 60);
    int held = -1;
    if (c.kind == Kind::Link) {
        std::filesystem::create_symlink(outside, path);
    } else {
        test::writeFile(path, "half a page");
        if (c.kind == Kind::LockedFile) {
            held = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
        }
    }
    age(path, c.minutesOld);

    test::TestUi ui;
    InternetOptions options;
    options.tlsFirst = false;
    HttpFetcher fetcher(ui, options);
    EXPECT_TRUE(fetcher.fi_wwwLoad(LocalHttpServer::shared().address("/page.html"),
                                   dir.file("page.htm"), FetchMode::PlainAfterTls, false, false,
                                   "text/html", kAgentPlain));
    EXPECT_EQ(!std::filesystem::exists(std::filesystem::symlink_status(path)), c.removed);
    EXPECT_EQ(test::readFile(outside), "not ours to remove");
    if (held >= 0) ::close(held);
}

const PartCase kParts[] = {PartCase{".old.htm.part-Ab12Cd", Kind::File, 60, true},
                           PartCase{".held.htm.part-Xy34Zw", Kind::LockedFile, 60, false},
                           PartCase{".fresh.htm.part-Qw56Er", Kind::File, 1, false},
                           PartCase{"visible.htm.part-Ab12Cd", Kind::File, 60, false},
                           PartCase{".short.part-12", Kind::File, 60, false},
                           PartCase{".link.htm.part-Li12nk", Kind::Link, 60, false}};

INSTANTIATE_TEST_SUITE_P(Leftovers, StaleParts, testing::ValuesIn(kParts),
                         test::uniqueNames(kParts, &PartCase::name));

}  // namespace
}  // namespace quib
