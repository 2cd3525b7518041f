/*
 * Checks how feed dates become the compact ".YY.MMDD:HHMM" text, with a " [xml]" or " [file]" tag
 * when a fallback date stands in. The date readers are tested on their own. The strict Atom reader
 * reports a problem text and ignores the offset. The RFC 822 reader is compared against
 * curl_getdate over thousands of generated dates. The ISO reader and the hour shift get worked
 * cases. The fixture then parses small feeds into a TxmlObjectMaster and asks the selected item
 * for its date, with and without fallbacks, while LocalZone pins the local zone that every compact
 * result depends on.
 */
#include "net/xml/feed_dates.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/xml/xml_parse.h"
#include "net_xml/xml_test_support.h"
#include "support/test_ui.h"

namespace quib::test {
namespace {

// The clock time comes from field position, not the offset, so +02:00, -11:30 and Z all give
// 10:20, and fractions of a second are skipped. Without both a time and a zone the result is empty
// and problem starts with "Error RFC3339 = "; empty input gives just that prefix.
TEST(FeedDates, atom_dates_are_read_by_field_position_and_the_offset_is_not_applied) {
    struct Case {
        const char* text;
        const char* compact;
        const char* problem;
    } cases[] = {
        {"2015-09-07T10:20:30Z", ".15.0907:1020", ""},
        {"2015-09-07T10:20:30+02:00", ".15.0907:1020", ""},
        {"2015-09-07T10:20:30-11:30", ".15.0907:1020", ""},
        {"2015-09-07T10:20:30.123+02:00", ".15.0907:1020", ""},
        {"2015-09-07T10:20:30.123Z", ".15.0907:1020", ""},
        {"2015-09-07T10:20:30.5-04:00", ".15.0907:1020", ""},
        {"2015-09-07", "", "Error RFC3339 = 150907"},
        {"2015-09-07T10:20:30", "", "Error RFC3339 = 1509071020"},
        {"2015-09-07T10:20:30+2", "", "Error RFC3339 = 15090710202"},
        {"Mon, 07 Sep 2015 10:20:30 GMT", "", "Error RFC3339 = n,07Se 2152030"},
        {"", "", "Error RFC3339 = "},
    };
    for (const Case& c : cases) {
        // A fresh string per case, so each problem text is checked on its own; a successful read
        // must leave it empty.
        std::string problem;
        EXPECT_EQ(rfc3339CompactDate(c.text, problem), c.compact) << c.text;
        EXPECT_EQ(problem, c.problem) << c.text;
    }
}

// Instants are shown in Berlin time. 13:30:05 GMT becomes 14:30 in winter (+1), 08:30 EST is 13:30
// UTC and so 14:30, and 12:00 UTC in July becomes 14:00 in summer time (+2). Seconds are dropped.
TEST(FeedDates, rfc822_dates_come_out_in_local_time) {
    LocalZone zone("Europe/Berlin");
    struct Case {
        const char* text;
        const char* compact;
    } cases[] = {
        {"Fri, 11 Dec 2026 14:30:05 +0100", ".26.1211:1430"},
        {"Fri, 11 Dec 2026 13:30:05 GMT", ".26.1211:1430"},
        {"11 Dec 2026 08:30 EST", ".26.1211:1430"},
        {"Sat, 11 Jul 2026 12:00:00 +0000", ".26.0711:1400"},  // summer time
        {"Friday, 11-Dec-26 13:30:05 GMT", ".26.1211:1430"},   // the old RFC 850 form
        {"Fri, 11 Dec 2026 14:30:05 CET", ".26.1211:1430"},
        {"Thu, 31 Dec 2026 23:30:00 -0100", ".27.0101:0130"},
    };
    // The last case crosses a year: 23:30 at -0100 is 00:30 UTC on 1 Jan, which is 01:30 in
    // Berlin, so the result is ".27.0101:0130".
    for (const Case& c : cases) {
        std::optional<std::time_t> moment = readRfc822Date(c.text);
        // ASSERT ends the test at the first unread date, since *moment would be empty.
        ASSERT_TRUE(moment) << c.text;
        EXPECT_EQ(compactLocalDate(*moment), c.compact) << c.text;
    }
    // An empty text, a word, hour 25 and a bare number each give no instant.
    for (const char* bad : {"", "yesterday", "Fri, 11 Dec 2026 25:30:05 GMT", "12"})
        EXPECT_FALSE(readRfc822Date(bad)) << bad;
}

// The usual form is read without curl; curl's reader is the oracle, over every month of a
// span of years, the days around each month's end, both kinds of zone and bad fields.
TEST(FeedDates, the_usual_rfc822_form_gives_the_instant_curl_gives) {
    const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Zones and times include out-of-range values such as +1500, +0160, 24:00:00 and 12:60:00, so
    // refusals are compared as well as instants.
    const char* const zones[] = {"+0100", "-0930", "+1400", "-0000", "GMT", "UTC",
                                 "UT",    "Z",     "+1500", "+0160", "CET", "+01"};
    const char* const times[] = {"00:00:00", "23:59:59", "12:07:45", "24:00:00", "12:60:00"};
    // An empty weekday and a made-up one check whether the weekday is required or validated.
    const char* const weekdays[] = {"Fri, ", "Mon, ", "", "Xyz, "};
    // The counter picks the time, zone and weekday by cycling through arrays of 5, 12 and 4, so
    // neighbouring dates get different mixes.
    int compared = 0;
    // Every year from 1969 to 2039, then every 97th year from 2040 to 2913: 81 years, times 12
    // months and 8 days, gives 7776 dates.
    for (int year = 1969; year <= 3001; year += year < 2040 ? 1 : 97) {
        for (int month = 0; month < 12; ++month) {
            // Days 0 and 32, and days 29 to 31 in short months, are not real dates; they must be
            // treated exactly as curl treats them.
            for (int day : {0, 1, 9, 28, 29, 30, 31, 32}) {
                const std::string date = std::to_string(day) + " " + months[month] + " " +
                                         std::to_string(year) + " " + times[compared % 5] + " " +
                                         zones[compared % 12];
                const std::string text = weekdays[compared % 4] + date;
                ++compared;
                // curl_getdate returns -1 when it cannot read the text, so a refusal from
                // readRfc822Date is mapped to -1 below.
                const std::time_t expected = curl_getdate(text.c_str(), nullptr);
                const std::optional<std::time_t> read = readRfc822Date(text);
                EXPECT_EQ(read.value_or(-1), expected) << text;
            }
        }
    }
    // Guards the loop itself: 7776 comparisons run, so a shortened range would show up here.
    EXPECT_GT(compared, 5000);
}

// A zone makes the text an instant shown in Berlin time: 16:45Z is 17:45, and 16:45 at -0500 is
// 21:45 UTC, so 22:45. Without a zone the clock time is kept as written, and a date alone means
// midnight.
TEST(FeedDates, iso_dates_with_a_zone_are_instants_without_one_local_time) {
    LocalZone zone("Europe/Berlin");
    struct Case {
        const char* text;
        const char* compact;
    } cases[] = {
        {"2026-12-02T16:45:00Z", ".26.1202:1745"},
        {"2026-12-02T16:45:00+01:00", ".26.1202:1645"},
        {"2026-12-02T16:45:00.250-0500", ".26.1202:2245"},
        {"2026-12-02T16:45+01", ".26.1202:1645"},
        {"2026-12-02T16:45:00", ".26.1202:1645"},
        {"2026-12-02", ".26.1202:0000"},
    };
    for (const Case& c : cases) {
        std::optional<std::time_t> moment = readIsoDate(c.text);
        ASSERT_TRUE(moment) << c.text;
        EXPECT_EQ(compactLocalDate(*moment), c.compact) << c.text;
    }
    // Refused: text that is too short, month 13, 29 Feb in a common year, hour 24, a named zone, a
    // one-digit offset hour such as +1:00 (while +01 is read), and a day-first date.
    for (const char* bad : {"", "2026", "2026-13-01", "2025-02-29", "2026-12-02T24:00",
                            "2026-12-02T16:45:00 CET", "2026-12-02T16:45:00+1:00", "02.12.2026"})
        EXPECT_FALSE(readIsoDate(bad)) << bad;
}

// Shifting carries over into day, month and year. 23:30 on 31 Dec plus one hour is 00:30 on 1 Jan,
// and 00:30 on 1 Mar 2028 minus one hour is 23:30 on 29 Feb, a leap day. A tag after the date is
// kept, and text that is not a date comes back unchanged.
TEST(FeedDates, a_compact_date_shifts_by_hours_across_days_and_years) {
    EXPECT_EQ(shiftCompactDate(".26.1231:2330", 1), ".27.0101:0030");
    EXPECT_EQ(shiftCompactDate(".28.0301:0030", -1), ".28.0229:2330");
    EXPECT_EQ(shiftCompactDate(".26.1207:2000 [xml]", -1), ".26.1207:1900 [xml]");
    EXPECT_EQ(shiftCompactDate("no date", 1), "no date");
    EXPECT_EQ(shiftCompactDate("", 1), "");
}

// --- The date of an element --------------------------------------------------------------------

class FeedElementDate : public testing::Test {
protected:
    // Parses an RSS feed whose channel holds `channel` and one item holding `item`, and
    // selects the item.
    void parseRss(const std::string& channel, const std::string& item) {
        // The channel link is always present, and the item is the only one, so selectFirst lands
        // on it.
        const std::string text =
            "<?xml version=\"1.0\"?><rss><channel><link>http://a.example/"
            "</link>" +
            channel + "<item>" + item + "</item></channel></rss>";
        // kFileDate is handed in as the file's date, the source of " [file]" fallbacks. A result
        // above 0 means the text was parsed.
        ASSERT_GT(xmlParseText(ui, text, "feed.xml", kFileDate, nullptr, &master), 0);
        ASSERT_TRUE(master.selectFirst("item"));
    }

    static constexpr std::time_t kFileDate = 1796947200;  // 11 Dec 2026 00:00 UTC
    LocalZone zone{"UTC"};
    TestUi ui;
    // Declared after ui because it is built from it, and members are initialised in declaration
    // order.
    TxmlObjectMaster master{ui};
};

// Of pubDate, lastBuildDate and dc:date, the later date wins. In the second case, pubDate at 18:45
// +0100 is 17:45 UTC and still beats the 9 Dec lastBuildDate. CDATA wrapping and surrounding
// spaces are stripped. When the item has a date of its own, it gives the same text with and
// without fallbacks.
TEST_F(FeedElementDate, rss_takes_the_later_of_its_two_dates) {
    struct Case {
        const char* item;
        const char* date;
    } cases[] = {
        {"<pubDate>Wed, 09 Dec 2026 07:00:00 GMT</pubDate>"
         "<lastBuildDate>Thu, 10 Dec 2026 18:45:00 GMT</lastBuildDate>",
         ".26.1210:1845"},
        {"<lastBuildDate>Wed, 09 Dec 2026 07:00:00 GMT</lastBuildDate>"
         "<pubDate>Thu, 10 Dec 2026 18:45:00 +0100</pubDate>",
         ".26.1210:1745"},
        {"<pubDate><![CDATA[Wed, 09 Dec 2026 07:00:00 GMT]]></pubDate>", ".26.1209:0700"},
        {"<lastBuildDate> Wed, 09 Dec 2026 07:00:00 GMT </lastBuildDate>", ".26.1209:0700"},
        {"<dc:date>2026-12-02T16:45:00+01:00</dc:date>", ".26.1202:1545"},
        {"<pubDate>Wed, 09 Dec 2026 07:00:00 GMT</pubDate><dc:date>2026-12-02</dc:date>",
         ".26.1209:0700"},
    };
    for (const Case& c : cases) {
        // The one master is reparsed for each case, and each date comes from the newest text.
        parseRss("", c.item);
        EXPECT_EQ(master.date(false), c.date) << c.item;
        EXPECT_EQ(master.date(true), c.date) << c.item;
    }
}

// date(false) gives only the item's own date. date(true) falls back first to the channel date
// tagged " [xml]", then to the file date tagged " [file]", here 00:00 on 11 Dec 2026 in UTC.
TEST_F(FeedElementDate, without_a_date_the_feed_date_then_the_file_date_stand_in) {
    parseRss("<pubDate>Mon, 07 Dec 2026 20:00:00 +0000</pubDate>", "<title>t</title>");
    EXPECT_EQ(master.feedDateText(), ".26.1207:2000 [xml]");
    EXPECT_EQ(master.date(true), ".26.1207:2000 [xml]");
    EXPECT_EQ(master.date(false), "");

    // An unreadable pubDate counts as no date, and unlike the Atom case below it adds no message.
    parseRss("", "<title>t</title><pubDate>not a date</pubDate>");
    EXPECT_EQ(master.date(true), ".26.1211:0000 [file]");
    EXPECT_EQ(master.date(false), "");
    EXPECT_TRUE(ui.messages().empty());
}

// Atom entries read updated, or published when updated is absent, through the strict reader, so
// +02:00 is not applied. A date that reader cannot read leaves the entry with no date even when
// fallbacks are allowed, and its problem text reaches the ui.
TEST_F(FeedElementDate, an_atom_entry_has_its_updated_or_published_date_or_none) {
    const std::string text =
        "<?xml version=\"1.0\"?><feed xmlns=\"http://www.w3.org/2005/Atom\">"
        "<link rel=\"self\" href=\"http://a.example/feed\"/>"
        "<entry><updated>2015-09-07T10:20:30+02:00</updated></entry>"
        "<entry><published>2015-09-07T10:20:30Z</published></entry>"
        "<entry><updated>07.09.2015</updated></entry></feed>";
    ASSERT_GT(xmlParseText(ui, text, "feed.xml", kFileDate, nullptr, &master), 0);
    ASSERT_TRUE(master.selectFirst("entry"));
    EXPECT_EQ(master.date(true), ".15.0907:1020");
    ASSERT_TRUE(master.selectNextSibling());
    EXPECT_EQ(master.date(true), ".15.0907:1020");
    ASSERT_TRUE(master.selectNextSibling());
    EXPECT_EQ(master.date(true), "");
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Error RFC3339 = .0.215"});
}

}  // namespace
}  // namespace quib::test
