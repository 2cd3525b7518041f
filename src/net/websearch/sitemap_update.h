#pragma once
// The sitemap update: every page of a sitemap that carries a `lastmod` is checked against
// its server's Last-Modified time, and the sitemap comes back as XML with the newer times
// as its new `lastmod` values. The file itself is never changed; the caller puts the text
// on the clipboard (the window) or on standard output (quib-cli sitemap).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quib {

class HttpFetcher;
class Ui;
struct Settings;

// Asks a server for a page's Last-Modified time. `address` is without scheme; `tls` is set
// for an https page. The result is as HttpFetcher::fi_wwwLoadRSSPre gives it: seconds since
// 1970 (UTC), 0 when the server names none, kProbeTimedOut, or kProbeFailed (shown).
using SitemapProbe = std::function<std::int64_t(const std::string& address, bool tls)>;

// The probe of the window and quib-cli: a HEAD with Accept "*/*" and the user's redirect and
// cookie settings. `fetcher` and `settings` must outlive the probe.
SitemapProbe headerProbe(HttpFetcher& fetcher, const Settings& settings);

struct SitemapPage {
    std::string loc;         // "nil loc" without a `loc`
    std::string lastmod;     // "nil lastmod" without a `lastmod`
    std::string newLastmod;  // empty while the server has nothing newer
};

enum class SitemapOutcome {
    Changed,    // at least one newer time; `xml` holds the whole sitemap
    Unchanged,  // "no new dateTimes" was shown (with the delete sound)
    Stopped,    // a message said why, or the user cancelled the probes
};

struct SitemapResult {
    SitemapOutcome outcome = SitemapOutcome::Stopped;
    std::vector<SitemapPage> pages;
    // The sitemap as XML, one "\n" after every line; only for Changed.
    std::string xml;
};

// Reads the sitemap at `path` (Windows-1252) and probes each page with a readable `lastmod`
// and an http or https address, one probe at a time under a progress window whose Cancel
// stops the run. A page whose server time is later than its `lastmod` (both taken as instants
// in UTC, the `lastmod`'s own zone counted) gets that time in the W3C form. Messages: "tag not
// found = urlset" / "= url", "syntax error - missing "://" in \r\r" + address, "syntax error
// - no ISO date in \r\r" + lastmod, "online error" after a failed probe, "no new dateTimes".
SitemapResult updateSitemap(const std::string& path, const SitemapProbe& probe, Ui& ui);

// A UTC time as the W3C date-time form of sitemaps: "2026-12-11T09:05:00+00:00".
std::string w3cDateTime(std::int64_t utcSeconds);

}  // namespace quib
