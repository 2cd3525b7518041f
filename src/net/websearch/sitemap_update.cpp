/*
 * Updates the lastmod times of a sitemap from server headers. updateSitemap parses the file into a
 * TxmlObjectMaster, and notePages copies the loc and lastmod of each url. probePages asks the
 * probe about each dated page under a progress window, and applyNewDates walks the url elements
 * again to write the newer times. Pages and url elements are matched by position, so both walks
 * start at the first url and move by sibling. A Stop leaves the result Stopped and its XML empty.
 */
#include "net/websearch/sitemap_update.h"

#include <cstdio>
#include <ctime>

#include "net/http/http_fetcher.h"
#include "net/http/internet_options.h"
#include "net/xml/feed_dates.h"
#include "net/xml/xml_object.h"
#include "net/xml/xml_parse.h"
#include "platform/ui.h"
#include "settings/settings.h"
#include "util/text_checks.h"

namespace quib {

namespace {

std::string childContent(const TxmlObject& url, const char* name, const char* missing) {
    const TxmlObject* child = url.child(name);
    // A missing child gives the placeholder text, which isDated later tells apart by its leading
    // "n".
    return child ? child->content() : missing;
}

// Selects the first `url` of the `urlset`; false with the message naming what is missing.
bool selectFirstUrl(TxmlObjectMaster& master, Ui& ui) {
    if (!master.selectFirstQuiet("urlset")) {
        ui.message("tag not found = urlset");
        return false;
    }
    if (!master.selectChild("url")) {
        ui.message("tag not found = url");
        return false;
    }
    return true;
}

std::vector<SitemapPage> notePages(TxmlObjectMaster& master) {
    std::vector<SitemapPage> pages;
    // Uses a do-while because selectFirstUrl has already made the first url current; each sibling
    // adds one page.
    do {
        const TxmlObject& url = *master.current();
        pages.push_back(
            {childContent(url, "loc", "nil loc"), childContent(url, "lastmod", "nil lastmod"), {}});
    } while (master.selectNextSibling());
    return pages;
}

bool isDated(const SitemapPage& page) {
    // A lastmod starting with "n", as the placeholder does, counts as undated, and so does an
    // empty one.
    return !page.lastmod.empty() && page.lastmod[0] != 'n';
}

int datedCount(const std::vector<SitemapPage>& pages) {
    int count = 0;
    for (const SitemapPage& page : pages) count += isDated(page) ? 1 : 0;
    return count;
}

enum class Step { Go, Stop };

// One dated page: its address checked, its server asked, a newer time noted.
Step checkPage(SitemapPage& page, const SitemapProbe& probe, Ui& ui) {
    const size_t schemeEnd = page.loc.find("://");
    if (schemeEnd == std::string::npos) {
        ui.message("syntax error - missing \"://\" in \r\r" + page.loc);
        return Step::Stop;
    }
    // The "://" check comes first and stops the run for any dated page; a lastmod that is not an
    // ISO date also stops the whole run.
    const std::optional<std::time_t> lastmod = readIsoDate(page.lastmod);
    if (!lastmod) {
        ui.message("syntax error - no ISO date in \r\r" + page.lastmod);
        return Step::Stop;
    }
    const std::string scheme = lowerAscii(page.loc.substr(0, schemeEnd));
    // Only web pages are asked; any other address keeps its date.
    if (scheme != "http" && scheme != "https") return Step::Go;
    const std::int64_t serverTime = probe(page.loc.substr(schemeEnd + 3), scheme == "https");
    if (serverTime == kProbeFailed) {
        ui.message("online error");
        return Step::Stop;
    }
    // No Last-Modified (0) or a timeout (-1) is never later: "nil newer".
    if (serverTime > static_cast<std::int64_t>(*lastmod)) page.newLastmod = w3cDateTime(serverTime);
    return Step::Go;
}

Step probePages(std::vector<SitemapPage>& pages, const SitemapProbe& probe, Ui& ui) {
    ui.progressStart("update sitemap.xml", datedCount(pages));
    int done = 0;
    Step step = Step::Go;
    for (SitemapPage& page : pages) {
        if (!isDated(page)) continue;
        // Progress counts dated pages only, matching the total from datedCount; done is the number
        // of pages probed before this one.
        ui.progressSet(done++, page.loc);
        ui.processEvents();
        if (ui.progressCancelled()) {
            step = Step::Stop;
            break;
        }
        step = checkPage(page, probe, ui);
        if (step == Step::Stop) break;
    }
    ui.progressEnd();
    return step;
}

int applyNewDates(TxmlObjectMaster& master, const std::vector<SitemapPage>& pages, Ui& ui) {
    int changed = 0;
    if (!selectFirstUrl(master, ui)) return 0;
    for (const SitemapPage& page : pages) {
        // Every page moves one url sibling on, dated or not. selectUp climbs back from lastmod to
        // the url so that selectNextSibling reaches the next url.
        if (!page.newLastmod.empty() && master.selectChild("lastmod")) {
            master.setContent(page.newLastmod);
            master.selectUp();
            ++changed;
        }
        if (!master.selectNextSibling()) break;
    }
    return changed;
}

}  // namespace

SitemapProbe headerProbe(HttpFetcher& fetcher, const Settings& settings) {
    return [&fetcher, &settings](const std::string& address, bool tls) {
        // The lambda captures references, hence the lifetime rule; the fourth argument is the
        // negation of settings.redir.
        return fetcher.fi_wwwLoadRSSPre(address, kAcceptAny, tls, !settings.redir,
                                        settings.cookies);
    };
}

std::string w3cDateTime(std::int64_t utcSeconds) {
    const std::time_t moment = static_cast<std::time_t>(utcSeconds);
    std::tm utc{};
    // gmtime_r gives UTC fields, so the zone is always written as "+00:00"; for example, 0 gives
    // "1970-01-01T00:00:00+00:00".
    gmtime_r(&moment, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d+00:00", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

SitemapResult updateSitemap(const std::string& path, const SitemapProbe& probe, Ui& ui) {
    SitemapResult result;
    TxmlObjectMaster master(ui);
    if (xmlParse(ui, path, nullptr, &master) < 0) {
        ui.message("File not found = " + path);
        return result;
    }
    if (!selectFirstUrl(master, ui)) return result;
    result.pages = notePages(master);
    if (probePages(result.pages, probe, ui) == Step::Stop) return result;
    // A count of zero means no page got a newer time, or selectFirstUrl failed on the second walk.
    if (applyNewDates(master, result.pages, ui) == 0) {
        ui.sound(Sound::Delete);
        ui.message("no new dateTimes");
        result.outcome = SitemapOutcome::Unchanged;
        return result;
    }
    std::vector<std::string> lines;
    master.writeXml(lines);
    for (const std::string& line : lines) result.xml += line + "\n";
    result.outcome = SitemapOutcome::Changed;
    return result;
}

}  // namespace quib
