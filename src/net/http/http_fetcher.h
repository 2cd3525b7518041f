#pragma once
// The two network operations every caller goes through: fetch to file (a GET whose body is
// streamed into a local file) and the header probe (a HEAD that reads Last-Modified). Both
// are synchronous for the caller but keep the window painting: the transfer runs in a
// libcurl multi loop that calls Ui::processEvents() and stops when the caller's cancel
// check says so.
//
// What every request keeps to: http and https only (redirects too; https only in TLS
// mode), TLS peers verified, a connect timeout, a stall timeout and a time limit (a header
// probe and a page end at the limit, a big file only once it is no longer coming at a minimum
// speed, transfer_deadline.h), at most 30 redirects,
// a cap on the decoded size, a cookie jar that lives for one request only. The body goes to
// a temporary file beside the target, which takes the target's name only when the body is
// complete and not empty, so a failed download never costs the old file; a file that took
// the name in the meantime is replaced only when the user says so.
#include <cstdint>
#include <functional>
#include <string>

#include "net/http/internet_options.h"

namespace quib {

class Ui;
class TrafficLog;
class DownloadFile;
struct Settings;

enum class FetchMode {
    PlainAfterTls,  // TLS first when the TLS setting is on, then plain HTTP after a question
    TlsOnly,
};

struct FetchLimits {
    long connectTimeoutMs = 5000;
    // Seconds without a byte received before a transfer counts as stalled.
    long fetchStallSecondsTls = 4;
    long fetchStallSecondsPlain = 15;
    long probeStallSeconds = 15;
    std::int64_t maxBytes = 256LL * 1024 * 1024;  // decoded body size
    // Ends the message of a download stopped at maxBytes: how to change the limit; may be empty.
    std::string tooLargeHint;
    long maxRedirects = 30;
    // The settings "fetchTimeLimit" and "fetchMinSpeed" (see Settings).
    long timeLimitSeconds = 300;
    long minBytesPerSecond = 10240;
    // A CA bundle to trust instead of the system's; Windows-1252 path, empty for the system's.
    std::string caFile;
};

// What the caller lets the transfer ask while it runs. Both may be empty.
struct FetchHooks {
    // True once the user wants the transfer stopped.
    std::function<bool()> cancelled;
    // Bytes received so far and the announced total (0 when unknown).
    std::function<void(std::int64_t received, std::int64_t total)> progress;
};

// The header probe's results besides a time.
inline constexpr std::int64_t kProbeTimedOut = -1;
inline constexpr std::int64_t kProbeFailed = -2;

class HttpFetcher {
public:
    // `ui` and `options` must outlive the fetcher; `options` is read at every request.
    HttpFetcher(Ui& ui, const InternetOptions& options);
    ~HttpFetcher();
    HttpFetcher(const HttpFetcher&) = delete;
    HttpFetcher& operator=(const HttpFetcher&) = delete;

    void setLimits(const FetchLimits& limits) { m_limits = limits; }
    const FetchLimits& limits() const { return m_limits; }
    void setHooks(FetchHooks hooks) { m_hooks = std::move(hooks); }
    // The log written while it is enabled; null for none. Must outlive the fetcher or be unset.
    void setTrafficLog(TrafficLog* log) { m_log = log; }
    // The settings whose time limits replace those of the limits at every request (they may
    // change while the window runs); null for none. Must outlive the fetcher or be unset.
    void useSettings(const Settings* settings) { m_settings = settings; }

    // Fetch to file. `address` is a web address without scheme (host, path and query,
    // Windows-1252); `target` the file to write. True when a non-empty body was received and
    // is now the target. Failures are shown through the Ui (a cancel is not); the target is
    // then as it was before. When something has the target's name by the time the body is
    // complete, the user is asked before it is replaced, unless `replaceAllowed` (the user
    // chose to replace that file before the download).
    bool fi_wwwLoad(const std::string& address, const std::string& target, FetchMode mode,
                    bool noRedirect, bool allowCookies, const std::string& accept,
                    const std::string& agent, bool replaceAllowed = false);

    // Header probe: the resource's Last-Modified as seconds since 1970 (UTC), 0 when the
    // server sends none, kProbeTimedOut when the server stopped answering (silently),
    // kProbeFailed after any other failure (shown through the Ui).
    std::int64_t fi_wwwLoadRSSPre(const std::string& address, const std::string& accept, bool tls,
                                  bool noRedirect, bool allowCookies);

    // The host of the last fetch that succeeded; empty after a failed one.
    const std::string& lastHost() const { return m_lastHost; }

private:
    struct Attempt;
    enum class Outcome { Ok, Empty, HttpStatus, Failed, TimedOut, Cancelled, TooLarge, FileError };
    Outcome fetchOnce(const std::string& address, const std::string& target, bool tls,
                      bool noRedirect, bool allowCookies, const std::string& accept,
                      const std::string& agent, bool replaceAllowed);
    bool run(Attempt& attempt);
    bool commitFile(DownloadFile& file, const std::string& target, bool replaceAllowed);
    FetchLimits currentLimits() const;

    Ui& m_ui;
    const InternetOptions& m_options;
    FetchLimits m_limits;
    FetchHooks m_hooks;
    TrafficLog* m_log = nullptr;
    const Settings* m_settings = nullptr;
    std::string m_lastHost;
    // The connections kept open between requests (a libcurl share of the connection cache):
    // probing a thousand pages of one host opens one connection, not a thousand.
    void* m_connections = nullptr;
};

// Splits an escaped address without scheme at its first "/": the host (with any port) and
// the path from the "/" on; an empty path becomes "/".
void splitAddress(const std::string& address, std::string& host, std::string& path);

}  // namespace quib
