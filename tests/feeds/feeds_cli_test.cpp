// quib-cli feeds: a channel of a store updated without a window, against the local server.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "net_http/local_http_server.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"
#include "util/file_helpers.h"

namespace quib::test {

namespace {

// Each test runs the built quib-cli in a separate process, with a temporary home whose ini sets
// the download folder.
class FeedsCli : public testing::Test {
protected:
    void SetUp() override {
        if (!LocalHttpServer::shared().ok()) GTEST_SKIP() << "no local HTTP server";
        if (!std::filesystem::exists(cliPath())) GTEST_SKIP() << "quib-cli is not built";
        // SetUp writes quIb.ini under the temporary home, and cli() points both HOME and
        // XDG_CONFIG_HOME there.
        writeFile(home.file(".config/quib/quIb.ini"), "[StartUp]\ndown=" + down.path() + "\n");
    }
    CliRun cli(const std::string& arguments) {
        return runCli(arguments, "HOME='" + home.path() + "' XDG_CONFIG_HOME='" +
                                     home.file(".config") + "'");
    }
    // A store whose one channel reads `name` from the server; its ix.
    std::string storeWithChannel(const std::string& name) {
        const std::string address = LocalHttpServer::shared().address("/feedfile/" + name);
        // The channel text and its web item follow the same pattern as the window tests, here
        // written with CRLF line ends for txt2db.
        writeFile(home.file("feeds.txt"), ". feeds\r\n\t#> Test channel   // " + address +
                                              "\r\n\t\t#http://" + address + "\r\n");
        store = home.file("feeds.quib");
        // Any earlier store is removed first, so txt2db always builds a fresh one.
        std::filesystem::remove(store);
        EXPECT_EQ(cli("txt2db '" + home.file("feeds.txt") + "' '" + store + "'").exitCode, 0);
        const CliRun found = cli("search '" + store + "' 'Test channel'");
        // The ix is the text before the first tab of the search output. If there is no tab, the
        // whole output is returned. Tests assert that the result is not empty.
        return found.out.substr(0, found.out.find('\t'));
    }
    // This is like the fixture's serve(), but it returns no address, because storeWithChannel()
    // builds the address itself.
    void serve(const std::string& name, const std::string& bytes, int age) {
        const std::string path = LocalHttpServer::shared().filesFolder() + "/" + name;
        writeFile(path, bytes);
        std::filesystem::last_write_time(
            path, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(age));
    }

    TempDir home, down;
    std::string store;
};

// The feed has two dated items and no descriptions, which is where "2 new entries" comes from.
const char* kFeed =
    "<?xml version=\"1.0\"?><rss><channel><title>C</title><link>http://e.org/</link>\n"
    "<item><title>One</title><pubDate>Thu, 10 Dec 2026 10:00:00 GMT</pubDate>"
    "<link>http://e.org/1</link></item>\n"
    "<item><title>Two</title><pubDate>Wed, 09 Dec 2026 10:00:00 GMT</pubDate>"
    "<link>http://e.org/2</link></item>\n</channel></rss>\n";

TEST_F(FeedsCli, updates_once_then_finds_no_update) {
    serve("cli.xml", kFeed, -3600);
    const std::string ix = storeWithChannel("cli.xml");
    ASSERT_FALSE(ix.empty());
    // Without --yes every question is answered No: nothing happens.
    EXPECT_EQ(cli("feeds '" + store + "' " + ix).out, "");
    const CliRun first = cli("feeds '" + store + "' " + ix + " --yes");
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.out, "Test channel\t2 new entries\n");
    const CliRun again = cli("feeds '" + store + "' " + ix + " --yes");
    EXPECT_EQ(again.exitCode, 0);
    // The second run finds the served file older than the download it made, so it reports "no
    // update".
    EXPECT_EQ(again.out, "Test channel\tno update\n");
    // The entries are in the store.
    EXPECT_NE(cli("search '" + store + "' 'Two'").out.find("Two"), std::string::npos);
}

TEST_F(FeedsCli, fails_when_nothing_could_be_fetched_or_the_store_is_held) {
    // missing.xml is never served, so the fetch fails. The run exits with 1 and reports the
    // channel as failed.
    const std::string ix = storeWithChannel("missing.xml");
    ASSERT_FALSE(ix.empty());
    const CliRun failed = cli("feeds '" + store + "' " + ix + " --yes");
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_NE(failed.out.find("Test channel\tfailed"), std::string::npos) << failed.out;
    // While the store is held open by this FileHold, every run exits with 1, even for ix 0.
    FileHold hold(store);
    ASSERT_TRUE(hold.held());
    EXPECT_EQ(cli("feeds '" + store + "' " + ix + " --yes").exitCode, 1);
    EXPECT_EQ(cli("feeds '" + store + "' 0").exitCode, 1);
}

// A store that refuses rows after the first four (as a full disk does) keeps nothing of the
// update, and the run says so with exit code 1 instead of counting the entries as new.
TEST_F(FeedsCli, a_store_that_cannot_take_the_entries_fails_the_run_and_stays_as_before) {
    serve("full.xml", kFeed, -3600);
    const std::string ix = storeWithChannel("full.xml");
    ASSERT_FALSE(ix.empty());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    // The same two triggers as in the window test: the first four inserts into itemsTab pass, and
    // the fifth is aborted.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE added (n INTEGER); INSERT INTO added VALUES (0);"
                           "CREATE TRIGGER counted AFTER INSERT ON itemsTab BEGIN "
                           "UPDATE added SET n = n + 1; END;"
                           "CREATE TRIGGER refuse BEFORE INSERT ON itemsTab WHEN "
                           "(SELECT n FROM added) >= 4 BEGIN SELECT RAISE(ABORT, 'full'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // The store is exported through db2txt, so its state before and after the run can be compared
    // as text.
    const auto asText = [this](const std::string& name) {
        EXPECT_EQ(cli("db2txt '" + store + "' '" + home.file(name) + "'").exitCode, 0);
        return readFile(home.file(name));
    };
    const std::string before = asText("before.txt");
    const CliRun failed = cli("feeds '" + store + "' " + ix + " --yes");
    EXPECT_EQ(failed.exitCode, 1);
    // The run reports the two entries as not saved instead of counting them as new.
    EXPECT_EQ(failed.out, "Test channel\tfailed: 2 new entries not saved\n");
    EXPECT_NE(failed.err.find("The feed update could not be saved to the store"), std::string::npos)
        << failed.err;
    EXPECT_EQ(asText("after.txt"), before);
}

}  // namespace

}  // namespace quib::test
