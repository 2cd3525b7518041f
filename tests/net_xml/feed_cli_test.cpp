// Runs the built quib-cli feed on the fixture feeds.
#include <gtest/gtest.h>
#include <unistd.h>
#include <utime.h>

#include <cstdlib>
#include <string>

#include "net_xml/xml_test_support.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace quib::test {
namespace {

// Each test gets a fresh temp folder and a UTC zone. Fixtures reach the command only through
// copy(), so an undated item's fallback comes from the pinned file time and prints as
// ".26.1211:0000 [file]".
class FeedCommand : public testing::Test {
protected:
    // A copy of the fixture in the temp folder, dated 11 Dec 2026 00:00 UTC.
    std::string copy(const std::string& fixture) {
        // The copy keeps the fixture's name, so messages quote a path inside the temp folder.
        const std::string path = dir.file(fixture);
        // Copying, instead of pointing at the fixture itself, lets the test set the modification
        // time without touching the source tree.
        writeFile(path, readFile(feedFixture(fixture)));
        // Access and modification time both get the same moment; the modification time is what
        // undated items fall back to.
        struct utimbuf times {
            1796947200, 1796947200
        };
        // EXPECT rather than ASSERT, so the path is still returned; a failed dating then shows up
        // as mismatched [file] dates.
        EXPECT_EQ(::utime(path.c_str(), &times), 0);
        return path;
    }
    // The arguments are single-quoted words; the temp folder's path holds no quote.
    CliRun run(const std::string& arguments) { return runCli("feed " + arguments); }
    // Runs the feed command on a dated copy, whose path is passed as one quoted word.
    CliRun feed(const std::string& fixture) { return run("'" + copy(fixture) + "'"); }

    // Expected times are UTC clock times, such as the rss2 item's 13:30. Any other zone would
    // shift every date column.
    LocalZone zone{"UTC"};  // inherited by the command
    TempDir dir;
};

// One fixture file name and the exact text the command must print for it.
struct FixtureCase {
    std::string fixture;
    std::string out;
};

class FeedCommandFixtures : public FeedCommand, public testing::WithParamInterface<FixtureCase> {};

// Each item is one line of six tab-separated fields, the same six strings that itemList yields in
// feed_items_test. A clean run prints nothing on stderr.
TEST_P(FeedCommandFixtures, prints_one_utf8_line_per_item_and_exits_0) {
    CliRun result = feed(GetParam().fixture);
    // Streaming err into the failure message shows the command's own reason when the exit code is
    // wrong.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, GetParam().out);
    EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, FeedCommandFixtures,
    testing::Values(
        FixtureCase{"rss2.xml",
                    ".26.1211:1330\tVegetables\tTomatoes & beans\t"
                    "http://garden.example.org/2026/12/tomatoes\tAnna M\xC3\xBCller\t+\n"
                    ".26.1210:1845\t\tFrost - what now?\thttp://garden.example.org/2026/12/frost\t"
                    "anna@garden.example.org (Anna)\t\n"},
        FixtureCase{"atom.xml",
                    ".15.0907:1020\t\tHigh water at the lock\t"
                    "http://river.example.net/2015/09/high-water\tBen Ferry\t+\n"
                    ".15.0907:1020\t\tBoats & barges\thttp://river.example.net/2015/09/boats\t\t+\n"
                    ".15.0908:2305\t\tNight shift\thttp://river.example.net/2015/09/night\t\t\n"},
        FixtureCase{"cdata.xml",
                    ".26.1130:1200\t\tBread: flour < water?\thttp://kitchen.example.com/bread\t\t+"
                    "\n"},
        FixtureCase{
            "guid_only.xml",
            ".26.1211:0000 [file]\t\tPlatform 2 closed\thttp://alerts.example.org/a/1042\t\t+"
            "\n.26.1211:0000 [file]\t\tLifts working again\t"
            "http://alerts.example.org/a/1043\t\t\n"},
        FixtureCase{
            "channel_date.xml",
            ".26.1207:2000 [xml]\t\tMeeting moved\thttp://club.example.org/bulletin/41\t\t\n"
            ".26.1202:1645\t\tAnnual report\thttp://club.example.org/bulletin/40\t\t\n"},
        FixtureCase{"broken.xml",
                    ".26.1205:1000\t\tCaf\xC3\xA9 chairs\thttp://flea.example.com/chairs\t\t+\n"
                    ".26.1206:1130\t\tLamp\thttp://flea.example.com/lamp\t\t\n"
                    ".26.1211:0000 [file]\t\tTable, unclosed\t\t\t\n"}),
    [](const testing::TestParamInfo<FixtureCase>& info) {
        // Test names are the file stems up to the first dot, so "guid_only.xml" gives "guid_only";
        // the stems must therefore be distinct.
        std::string name = info.param.fixture;
        return name.substr(0, name.find('.'));
    });

// A file the feed command refuses can still be shown as markup with --listing.
TEST_F(FeedCommand, a_sitemap_is_not_a_feed_but_has_a_listing) {
    const std::string path = copy("sitemap.xml");
    CliRun refused = run("'" + path + "'");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "");
    // The refusal quotes the full path it was given.
    EXPECT_EQ(refused.err, "quib-cli: not a feed: " + path + "\n");

    // The listing prints one node per line: a tab per depth level, then ". " and the node's
    // markup. The declaration sits at one tab, the root at two and each <loc> at four.
    CliRun listing = run("--listing '" + path + "'");
    EXPECT_EQ(listing.exitCode, 0) << listing.err;
    EXPECT_EQ(listing.out,
              "\t. <?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "\t\t. <urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n"
              "\t\t\t. <url>\n"
              "\t\t\t\t. <loc>https://www.example.com/</loc>\n"
              "\t\t\t\t. <lastmod>2026-11-30T08:00:00+00:00</lastmod>\n"
              "\t\t\t\t. <changefreq>weekly</changefreq>\n"
              "\t\t\t\t. <priority>1.0</priority>\n"
              "\t\t\t. </url>\n"
              "\t\t\t. <url>\n"
              "\t\t\t\t. <loc>https://www.example.com/about.html</loc>\n"
              "\t\t\t\t. <lastmod>2026-10-01</lastmod>\n"
              "\t\t\t. </url>\n"
              "\t\t\t. <url>\n"
              "\t\t\t\t. <loc>https://www.example.com/contact.html</loc>\n"
              "\t\t\t. </url>\n"
              "\t\t. </urlset>\n");
    EXPECT_EQ(listing.err, "");
}

TEST_F(FeedCommand, refusals_exit_1_with_the_reason_on_stderr) {
    // dir.file only builds the path, so this file never exists.
    const std::string missing = dir.file("missing.xml");
    CliRun none = run("'" + missing + "'");
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.err, "quib-cli: no such file: " + missing + "\n");

    const std::string page = dir.file("page.xml");
    // The markup after "rss: " is well formed, but the file does not start with "<?xml", and that
    // is what the message names. The message puts a blank line before the path.
    writeFile(page, "rss: <?xml version=\"1.0\"?><rss><channel><link>x</link></channel></rss>");
    CliRun blank = run("'" + page + "'");
    EXPECT_EQ(blank.exitCode, 1);
    EXPECT_EQ(blank.out, "");
    EXPECT_EQ(blank.err, "quib-cli: missing \"<?xml\" in \n\n" + page + "\n");

    const std::string empty = dir.file("empty.xml");
    // This text parses but holds no item. The command exits 1 and passes on the item list's
    // message unchanged.
    writeFile(empty, "<?xml version=\"1.0\"?><rss><channel><link>x</link></channel></rss>");
    CliRun noItems = run("'" + empty + "'");
    EXPECT_EQ(noItems.exitCode, 1);
    EXPECT_EQ(noItems.err, "quib-cli: OM.itemList: tag not found = item\n");

    // No arguments at all.
    CliRun usage = run("");
    EXPECT_EQ(usage.exitCode, 1);
    EXPECT_EQ(usage.err, "usage: quib-cli feed FILE.xml [--listing]\n");
}

// A file one byte over a cap set small through the variable; no large file is written.
TEST_F(FeedCommand, a_file_over_the_cap_names_the_cap_and_its_variable) {
    const std::string path = dir.file("large.xml");
    writeFile(path, "<?xml version=\"1.0\"?><rss><channel><link>x</link></channel></rss>");
    // (2 << 20) + 1 = 2097153 bytes, one past 2 MB. The command reports the size, not the zero
    // bytes that follow the markup.
    ASSERT_EQ(::truncate(path.c_str(), (2 << 20) + 1), 0);  // sparse: costs no disk
    // The second argument of runCli goes into the command's environment and lowers the cap to 2
    // MB.
    CliRun result = runCli("feed '" + path + "'", "QUIB_FEED_MAX_MB=2");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    // The message names the limit, its variable, the current value and the largest value allowed.
    EXPECT_EQ(result.err, "quib-cli: file too large (more than 2 MB) in \n\n" + path +
                              "\n\nThe environment variable QUIB_FEED_MAX_MB sets this limit: the "
                              "megabytes a feed file may have (now 2, at most 65536).\n");
}

// Feeds in any script and charset: the titles come out as their characters.
TEST_F(FeedCommand, titles_in_any_script_and_charset_come_out_as_their_characters) {
    // The expected title in UTF-8. The koi8-r, windows-1251 and UTF-16 cases carry the same title
    // in their own bytes.
    const std::string moscow = "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0";
    // Builds a one-item feed with the given encoding label. The fixed item link lets the output
    // search anchor on the title field.
    auto rss = [](const std::string& encoding, const std::string& title) {
        return "<?xml version=\"1.0\" encoding=\"" + encoding +
               "\"?><rss version=\"2.0\"><channel>"
               "<title>c</title><link>http://e.example.org/</link><item><title>" +
               title + "</title><link>http://e.example.org/1</link></item></channel></rss>";
    };
    // UTF-16 little-endian: the byte order mark FF FE, then each ASCII byte followed by a zero
    // byte.
    std::string utf16 = "\xFF\xFE";
    for (char c : rss("UTF-16", "@")) utf16 += std::string(1, c) + '\0';
    // The literal "@\0" ends at its embedded zero, so find looks for the '@' byte alone. Replacing
    // 2 bytes then covers '@' and the zero byte after it.
    const size_t at = utf16.find("@\0");
    // These 12 bytes are the title in the same two-byte little-endian form, which the widening
    // loop above could not produce.
    utf16.replace(at, 2, "\x1C\x04\x3E\x04\x41\x04\x3A\x04\x32\x04\x30\x04");
    // label names the temp file and tags failure output; bytes is the whole file; title is the
    // UTF-8 text that must appear in the output.
    const struct {
        const char* label;
        std::string bytes;
        std::string title;
    } cases[] = {
        {"utf8", rss("utf-8", moscow + " \xF0\x9F\x99\x82"), moscow + " \xF0\x9F\x99\x82"},
        {"references", rss("utf-8", "&#1052;&#x43E;&amp;#1089;"), "\xD0\x9C\xD0\xBE\xD1\x81"},
        {"koi8r", rss("koi8-r", "\xED\xCF\xD3\xCB\xD7\xC1"), moscow},
        {"windows1251", rss("windows-1251", "\xCC\xEE\xF1\xEA\xE2\xE0"), moscow},
        {"utf16_with_byte_order_mark", utf16, moscow},
    };
    // The references case resolves decimal and hex references, and also the one written behind
    // &amp;, since its expected title holds no '&' or '#'.
    for (const auto& c : cases) {
        const std::string path = dir.file(std::string(c.label) + ".xml");
        writeFile(path, c.bytes);
        CliRun result = run("'" + path + "'");
        EXPECT_EQ(result.exitCode, 0) << c.label << ": " << result.err;
        // These files are not dated, so their date column carries whatever time the file has. The
        // check therefore looks only for the title field followed by the link.
        EXPECT_NE(result.out.find("\t" + c.title + "\thttp://e.example.org/1"), std::string::npos)
            << c.label << ": " << result.out;
    }
}

}  // namespace
}  // namespace quib::test
