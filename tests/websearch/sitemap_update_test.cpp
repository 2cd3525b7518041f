/*
 * Tests updateSitemap against a local HTTP server. Each <url> with a <lastmod> is probed for its
 * server time, and only a strictly later time replaces that lastmod, compared as instants in UTC.
 * The result carries an outcome, the rewritten XML and one page record per entry, while the file
 * on disk is left as it was read. The fixture writes the sitemap and runs it with a header probe
 * built from a fetcher, options and settings. Parameterised suites cover time zones and the inputs
 * that stop a run, and SitemapCli checks the command's exit codes.
 */
#include "net/websearch/sitemap_update.h"

#include <gtest/gtest.h>

#include "net/http/http_fetcher.h"
#include "net/http/internet_options.h"
#include "net_http/local_http_server.h"
#include "settings/settings.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"
#include "util/file_helpers.h"

namespace quib {
namespace {

using Lines = std::vector<std::string>;
using test::LocalHttpServer;

// A server time later than every date of the sitemaps below: 2023-11-14 22:13:20 UTC.
constexpr std::int64_t kLater = 1700000000;

// One <url> entry in the form the writer gives it back.
std::string entry(const std::string& loc, const std::string& lastmod = {}) {
    // Two-space indent and one tag per line, so expected XML can be compared byte for byte; an
    // empty lastmod leaves the tag out.
    std::string text = "<url>\n  <loc>" + loc + "</loc>\n";
    if (!lastmod.empty()) text += "  <lastmod>" + lastmod + "</lastmod>\n";
    return text + "</url>\n";
}

std::string sitemap(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n" +
           entries + "</urlset>\n";
}

class SitemapUpdate : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LocalHttpServer::shared().ok()); }

    std::string url(const std::string& path) {
        return "http://" + LocalHttpServer::shared().address(path);
    }
    // A server address whose query carries the time `at`; the tests expect the probe to report
    // that time for it. `page` keeps two such addresses apart.
    std::string modifiedAt(std::int64_t at, const std::string& page = "p") {
        return url("/lastmod/" + page + "?at=" + std::to_string(at));
    }
    // Writes `text` to the sitemap file first, because updateSitemap reads from the path; the new
    // XML comes back in the result, not in the file.
    SitemapResult run(const std::string& text) {
        test::writeFile(path, text);
        return updateSitemap(path, headerProbe(fetcher, settings), ui);
    }

    test::TempDir dir;
    std::string path = dir.file("sitemap.xml");
    test::TestUi ui;
    InternetOptions options;
    Settings settings;
    HttpFetcher fetcher{ui, options};
};

TEST_F(SitemapUpdate, newer_server_times_replace_only_those_lastmods) {
    const std::string undated = url("/status/500");  // probing it would stop the run
    const std::string plain = url("/page.html");     // no Last-Modified: "nil newer"
    const std::string newer = modifiedAt(kLater, "new");
    const std::string older = modifiedAt(1000000000, "old");  // 2001
    const std::string input =
        sitemap(entry(newer, "2020-01-01T00:00:00+00:00") + entry(plain, "2020-01-01") +
                entry(undated) + entry(older, "2021-06-01T12:00:00+02:00"));
    // kLater is past 2020-01-01, so only the first lastmod changes. 2001 is before
    // 2021-06-01T10:00Z, so the last one stays, and the plain page gives no time. The progress
    // maximum is 3 because the undated entry is not probed.
    const SitemapResult result = run(input);
    ASSERT_EQ(result.outcome, SitemapOutcome::Changed);
    EXPECT_EQ(result.xml,
              sitemap(entry(newer, "2023-11-14T22:13:20+00:00") + entry(plain, "2020-01-01") +
                      entry(undated) + entry(older, "2021-06-01T12:00:00+02:00")));
    ASSERT_EQ(result.pages.size(), 4u);
    // An entry without lastmod is recorded as "nil lastmod" and gets no new one.
    EXPECT_EQ(result.pages[2].lastmod, "nil lastmod");
    EXPECT_EQ(result.pages[2].newLastmod, "");
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(ui.progressMaximum(), 3);
    std::string file;
    ASSERT_TRUE(readWholeFile(path, file));
    // The file still holds the input; only result.xml has the change.
    EXPECT_EQ(file, input);
}

struct ZoneCase {
    const char* name;
    std::string lastmod;
    std::int64_t serverTime;
    bool newer;
};

class SitemapZones : public SitemapUpdate, public testing::WithParamInterface<ZoneCase> {};

// 2021-06-01 10:30 UTC, and the same moment written with an offset.
constexpr std::int64_t kJune = 1622543400;

TEST_P(SitemapZones, compare_instants_in_utc) {
    const ZoneCase& c = GetParam();
    // The lastmod is converted to UTC before it is compared with kJune (10:30 UTC). 12:00+02:00 is
    // 10:00 and older; 12:30+02:00 is the same instant and not newer. 08:00-03:00 is 11:00 and
    // later, and 10:29:59Z is one second older.
    const SitemapResult result = run(sitemap(entry(modifiedAt(c.serverTime), c.lastmod)));
    if (c.newer) {
        ASSERT_EQ(result.outcome, SitemapOutcome::Changed);
        // A newer time is written back in w3cDateTime's UTC form, not with the input's offset.
        EXPECT_EQ(result.pages[0].newLastmod, w3cDateTime(c.serverTime));
    } else {
        EXPECT_EQ(result.outcome, SitemapOutcome::Unchanged);
        EXPECT_EQ(ui.messages(), Lines{"no new dateTimes"});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SitemapZones,
    testing::Values(
        ZoneCase{"an_offset_moves_the_lastmod_back", "2021-06-01T12:00:00+02:00", kJune, true},
        ZoneCase{"the_same_instant_is_not_newer", "2021-06-01T12:30:00+02:00", kJune, false},
        ZoneCase{"a_western_offset_moves_it_forward", "2021-06-01T08:00:00-03:00", kJune, false},
        ZoneCase{"utc_with_z", "2021-06-01T10:29:59Z", kJune, true},
        ZoneCase{"a_later_lastmod_stays", "2022-01-01T00:00:00+00:00", kJune, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SitemapUpdate, no_newer_time_says_so_with_the_delete_sound) {
    const SitemapResult result = run(sitemap(entry(url("/page.html"), "2020-01-01")));
    EXPECT_EQ(result.outcome, SitemapOutcome::Unchanged);
    EXPECT_EQ(result.pages[0].newLastmod, "");
    // A sound event comes before the message, and no XML is produced when nothing changed.
    ASSERT_EQ(ui.events().size(), 2u);
    EXPECT_EQ(ui.events()[0].kind, HeadlessUi::Event::Sound);
    EXPECT_EQ(ui.events()[0].text, "3");
    EXPECT_EQ(ui.events()[1].text, "no new dateTimes");
    EXPECT_TRUE(result.xml.empty());
}

struct StopCase {
    const char* name;
    std::string text;  // %S stands for the server's address
    Lines messages;
};

class SitemapStops : public SitemapUpdate, public testing::WithParamInterface<StopCase> {};

TEST_P(SitemapStops, with_a_message) {
    // %S is replaced by the local server's address so the entry points at a reachable host.
    std::string text = GetParam().text;
    if (size_t at = text.find("%S"); at != std::string::npos)
        text.replace(at, 2, LocalHttpServer::shared().address(""));
    const SitemapResult result = run(text);
    EXPECT_EQ(result.outcome, SitemapOutcome::Stopped);
    EXPECT_TRUE(result.xml.empty());
    Lines messages = ui.messages();
    // The probe names the failure first; only the last message is the sitemap's own.
    if (messages.size() > 1) messages.erase(messages.begin(), messages.end() - 1);
    EXPECT_EQ(messages, GetParam().messages);
}

// The cases trace each stop. A urlset without entries stops, and so do an address without "://"
// and a lastmod that is no ISO date, each with the offending text after \r\r. The 500 answer stops
// with "online error" after the probe's own message.
INSTANTIATE_TEST_SUITE_P(
    Cases, SitemapStops,
    testing::Values(StopCase{"no_urlset",
                             "<?xml version=\"1.0\"?>\n<feed>\n</feed>\n",
                             {"tag not found = urlset"}},
                    StopCase{"no_url", sitemap(""), {"tag not found = url"}},
                    StopCase{"an_address_without_scheme",
                             sitemap(entry("www.example.org/", "2020-01-01")),
                             {"syntax error - missing \"://\" in \r\rwww.example.org/"}},
                    StopCase{"a_lastmod_that_is_no_date",
                             sitemap(entry("http://%S/", "yesterday")),
                             {"syntax error - no ISO date in \r\ryesterday"}},
                    StopCase{"a_failing_server",
                             sitemap(entry("http://%S/status/500", "2020-01-01")),
                             {"online error"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SitemapUpdate, cancel_stops_before_the_next_probe) {
    // Cancelling after the first progress step means the /status/500 entry is never probed, so the
    // run stops without any error message.
    ui.cancelProgressAfter(1);
    const SitemapResult result = run(
        sitemap(entry(modifiedAt(kLater), "2020-01-01") + entry(url("/status/500"), "2020-01-01")));
    EXPECT_EQ(result.outcome, SitemapOutcome::Stopped);
    EXPECT_TRUE(ui.messages().empty());
}

TEST(W3cDateTime, is_utc_with_a_zero_offset) {
    // Epoch zero and kLater show the fixed +00:00 suffix; 951782399 falls on the last second of 28
    // February in the leap year 2000.
    EXPECT_EQ(w3cDateTime(0), "1970-01-01T00:00:00+00:00");
    EXPECT_EQ(w3cDateTime(kLater), "2023-11-14T22:13:20+00:00");
    EXPECT_EQ(w3cDateTime(951782399), "2000-02-28T23:59:59+00:00");
}

class SitemapCli : public SitemapUpdate {
protected:
    test::CliRun cli() {
        // HOME points at an empty temporary folder and XDG_CONFIG_HOME is set empty for the child
        // run.
        return test::runCli("sitemap '" + path + "'",
                            "HOME='" + home.path() + "' XDG_CONFIG_HOME=");
    }
    test::TempDir home;
};

TEST_F(SitemapCli, exit_codes_tell_changed_unchanged_and_stopped) {
    test::writeFile(path, sitemap(entry(modifiedAt(kLater), "2020-01-01")));
    // Exit 0 prints the new XML on stdout; exit 2 means no time was newer, with the message on
    // stderr; exit 1 means the sitemap has no <url>.
    test::CliRun changed = cli();
    EXPECT_EQ(changed.exitCode, 0);
    EXPECT_EQ(changed.out, sitemap(entry(modifiedAt(kLater), "2023-11-14T22:13:20+00:00")));

    test::writeFile(path, sitemap(entry(url("/page.html"), "2020-01-01")));
    test::CliRun unchanged = cli();
    EXPECT_EQ(unchanged.exitCode, 2);
    EXPECT_EQ(unchanged.out, "");
    EXPECT_NE(unchanged.err.find("no new dateTimes"), std::string::npos);

    test::writeFile(path, sitemap(""));
    test::CliRun stopped = cli();
    EXPECT_EQ(stopped.exitCode, 1);
    EXPECT_NE(stopped.err.find("tag not found = url"), std::string::npos);
}

}  // namespace
}  // namespace quib
