/*
 * Runs single HTTP transfers through libcurl: a GET streamed into a DownloadFile, or a HEAD probe
 * for the file time. fi_wwwLoad picks the TLS or plain order and calls fetchOnce. fetchOnce opens
 * the temporary file, fills an Attempt and passes it to run, then turns the result into one
 * Outcome with its message, committing the file only for a non-empty 2xx body. run drives one easy
 * handle through a private multi handle, checking the cancel hook and the deadline and letting the
 * window paint, while the libcurl callbacks write their results into the Attempt. Requests share
 * the fetcher's connection cache, and m_lastHost keeps the host of the last successful download.
 */
#include "net/http/http_fetcher.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <mutex>

#include "net/http/download_file.h"
#include "net/http/traffic_log.h"
#include "net/http/transfer_deadline.h"
#include "platform/ui.h"
#include "settings/settings.h"
#include "util/cp1252.h"
#include "util/url_codec.h"

namespace quib {

namespace {

// Bytes of an error page kept for the message.
constexpr size_t kErrorBodyShown = 1000;
// How often the window gets to paint while data flows.
constexpr auto kEventInterval = std::chrono::milliseconds(30);

// call_once makes the process-wide curl_global_init run a single time before the first handle
// exists, however many fetchers are built.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// `h` stays null when curl_easy_init fails; run checks for that before using it.
struct EasyHandle {
    CURL* h = curl_easy_init();
    ~EasyHandle() {
        if (h) curl_easy_cleanup(h);
    }
    EasyHandle() = default;
    EasyHandle(const EasyHandle&) = delete;
    EasyHandle& operator=(const EasyHandle&) = delete;
};

struct MultiHandle {
    CURLM* h = curl_multi_init();
    ~MultiHandle() {
        if (h) curl_multi_cleanup(h);
    }
    MultiHandle() = default;
    MultiHandle(const MultiHandle&) = delete;
    MultiHandle& operator=(const MultiHandle&) = delete;
};

struct HeaderList {
    curl_slist* list = nullptr;
    ~HeaderList() { curl_slist_free_all(list); }
    HeaderList() = default;
    HeaderList(const HeaderList&) = delete;
    HeaderList& operator=(const HeaderList&) = delete;
    // When the append fails, the list built so far is kept, so it is neither lost nor leaked, and
    // only this header is dropped.
    void add(const std::string& line) {
        if (curl_slist* grown = curl_slist_append(list, line.c_str())) list = grown;
    }
};

// Strips trailing CR, LF and spaces only, so "HTTP/1.1 200 OK\r\n" becomes "HTTP/1.1 200 OK".
std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

}  // namespace

// The inputs and results of one request. Its address is the userdata of all three callbacks, so it
// must outlive run.
struct HttpFetcher::Attempt {
    // What to do.
    std::string url;
    bool tls = false;
    bool head = false;
    bool noRedirect = false;
    bool cookies = false;
    std::string accept;
    std::string agent;
    long stallSeconds = 15;
    long timeLimitSeconds = 0;  // 0: none
    std::int64_t minBytesPerSecond = 0;
    DownloadFile* file = nullptr;  // none for a header probe
    std::int64_t maxBytes = 0;
    TrafficLog* log = nullptr;
    CURL* easy = nullptr;

    // What happened.
    CURLcode result = CURLE_OK;
    long status = 0;
    std::string statusLine;
    std::string errorBody;
    char errorText[CURL_ERROR_SIZE] = {};
    std::int64_t bytes = 0;
    // -1 until libcurl reports a file time.
    std::int64_t fileTime = -1;
    bool connected = false;
    bool cancelled = false;
    bool overTime = false;  // stopped by the time limit
    bool tooLarge = false;
    bool fileError = false;

    // The response code is read again for each chunk, so after a followed redirect the final
    // status decides where the data goes. Returning 0 instead of `length` makes libcurl abort the
    // transfer with a write error. The size limit is checked before writing, so with maxBytes 100,
    // 90 bytes stored and a 20-byte chunk (110 > 100), nothing of that chunk reaches the file.
    static size_t onBody(char* data, size_t size, size_t count, void* self) {
        auto& a = *static_cast<Attempt*>(self);
        const size_t length = size * count;
        long code = 0;
        curl_easy_getinfo(a.easy, CURLINFO_RESPONSE_CODE, &code);
        // An error page (or the page of a redirect not followed) is read for the message only.
        if (code < 200 || code >= 300) {
            if (a.errorBody.size() < kErrorBodyShown)
                a.errorBody.append(data, std::min(length, kErrorBodyShown - a.errorBody.size()));
            return length;
        }
        if (a.bytes + static_cast<std::int64_t>(length) > a.maxBytes) {
            a.tooLarge = true;
            return 0;
        }
        if (!a.file || !a.file->write(data, length)) {
            a.fileError = true;
            return 0;
        }
        a.bytes += static_cast<std::int64_t>(length);
        return length;
    }

    // Every line that starts with "HTTP/" replaces the stored line, so after redirects the status
    // line of the last response remains.
    static size_t onHeader(char* data, size_t size, size_t count, void* self) {
        auto& a = *static_cast<Attempt*>(self);
        const size_t length = size * count;
        if (length > 5 && std::string(data, 5) == "HTTP/")
            a.statusLine = trimmed(std::string(data, length));
        return length;
    }

    // Only informational text and headers in both directions are logged; body and TLS data are
    // skipped. libcurl requires the return value 0.
    static int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* self) {
        auto& a = *static_cast<Attempt*>(self);
        const char* prefix = type == CURLINFO_TEXT         ? "* "
                             : type == CURLINFO_HEADER_IN  ? "< "
                             : type == CURLINFO_HEADER_OUT ? "> "
                                                           : nullptr;
        if (prefix && a.log) a.log->write(prefix, std::string(data, size));
        return 0;
    }
};

// Splits at the first slash. "example.org/a?b" gives the host "example.org" and the path "/a?b",
// and an address without any slash gets the path "/".
void splitAddress(const std::string& address, std::string& host, std::string& path) {
    const size_t slash = address.find('/');
    host = address.substr(0, slash);
    path = slash == std::string::npos ? "/" : address.substr(slash);
}

HttpFetcher::HttpFetcher(Ui& ui, const InternetOptions& options) : m_ui(ui), m_options(options) {
    initCurlOnce();
    // Requests run one at a time on the thread that owns the fetcher: the share needs no lock.
    if (CURLSH* share = curl_share_init()) {
        // Only the connection cache is shared. When curl_share_init fails, run skips CURLOPT_SHARE
        // and each request connects on its own.
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
        m_connections = share;
    }
}

HttpFetcher::~HttpFetcher() {
    if (m_connections) curl_share_cleanup(static_cast<CURLSH*>(m_connections));
}

// Returns true only for a transfer that libcurl finished with CURLE_OK and that the deadline did
// not stop. The HTTP status is left for the caller to judge.
bool HttpFetcher::run(Attempt& a) {
    EasyHandle easy;
    MultiHandle multi;
    if (!easy.h || !multi.h) {
        a.result = CURLE_OUT_OF_MEMORY;
        return false;
    }
    CURL* h = easy.h;
    a.easy = h;
    HeaderList headers;
    if (!a.accept.empty()) headers.add("Accept: " + a.accept);

    // Plain HTTP is allowed only for a non-TLS attempt, and redirects get the same set, so a TLS
    // fetch cannot be redirected to http.
    const char* protocols = a.tls ? "https" : "http,https";
    curl_easy_setopt(h, CURLOPT_URL, a.url.c_str());
    if (m_connections) curl_easy_setopt(h, CURLOPT_SHARE, static_cast<CURLSH*>(m_connections));
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, a.noRedirect ? 0L : 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, a.noRedirect ? 0L : m_limits.maxRedirects);
    curl_easy_setopt(h, CURLOPT_USERAGENT, a.agent.c_str());
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.list);
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, m_limits.connectTimeoutMs);
    // libcurl aborts when less than 1 byte a second arrives for stallSeconds.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, a.stallSeconds);
    // A header probe has nothing that could make it longer; a body is watched below.
    if (a.head && a.timeLimitSeconds > 0)
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, a.timeLimitSeconds * 1000L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, a.errorText);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    const std::string caFile = toOsPath(m_limits.caFile);
    if (!caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, caFile.c_str());
    // An empty cookie file switches the engine on with a jar of this request only.
    if (a.cookies) curl_easy_setopt(h, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &Attempt::onHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &a);
    if (a.head) {
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(h, CURLOPT_FILETIME, 1L);
    } else {
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Attempt::onBody);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &a);
        // Lets libcurl refuse early a body whose announced length is too large; onBody also covers
        // bodies with no announced length.
        curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(a.maxBytes));
        curl_easy_setopt(h, CURLOPT_BUFFERSIZE, 256L * 1024);
    }
    if (a.log && a.log->enabled()) {
        curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &Attempt::onDebug);
        curl_easy_setopt(h, CURLOPT_DEBUGDATA, &a);
    }

    curl_multi_add_handle(multi.h, h);
    auto lastEvents = std::chrono::steady_clock::now();
    // A header probe passes 0 seconds here, because its limit is the libcurl timeout set above.
    TransferDeadline deadline(std::chrono::seconds(a.head ? 0 : a.timeLimitSeconds),
                              a.minBytesPerSecond, lastEvents);
    int running = 1;
    while (running) {
        if (curl_multi_perform(multi.h, &running) != CURLM_OK) break;
        if (!running) break;
        if (m_hooks.cancelled && m_hooks.cancelled()) {
            a.cancelled = true;
            break;
        }
        if (deadline.expired(std::chrono::steady_clock::now(), a.bytes)) {
            a.overTime = true;
            break;
        }
        // Waits at most 50 ms for socket activity, so the cancel hook and the deadline are checked
        // at least that often.
        curl_multi_poll(multi.h, nullptr, 0, 50, nullptr);
        const auto now = std::chrono::steady_clock::now();
        if (now - lastEvents >= kEventInterval) {
            lastEvents = now;
            if (m_hooks.progress) {
                curl_off_t total = 0;
                curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
                // libcurl reports -1 when the length is unknown; the hook then receives 0 as the
                // total.
                m_hooks.progress(a.bytes, total > 0 ? total : 0);
            }
            m_ui.processEvents();
        }
    }
    a.result = CURLE_OK;
    int queued = 0;
    bool finished = false;
    // Drains every queued message, but only the DONE message of this handle sets the result.
    while (CURLMsg* msg = curl_multi_info_read(multi.h, &queued)) {
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == h) {
            a.result = msg->data.result;
            finished = true;
        }
    }
    // A stop by the deadline replaces whatever libcurl reported, and the text written here is what
    // fetchOnce later shows.
    if (a.overTime) {
        a.result = CURLE_OPERATION_TIMEDOUT;
        std::snprintf(a.errorText, sizeof a.errorText,
                      "Stopped after %ld seconds: less than %lld bytes a second were coming",
                      a.timeLimitSeconds, static_cast<long long>(a.minBytesPerSecond));
    } else if (!finished && !a.cancelled) {
        a.result = CURLE_RECV_ERROR;
    }
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &a.status);
    curl_off_t fileTime = -1, connectTime = 0;
    curl_easy_getinfo(h, CURLINFO_FILETIME_T, &fileTime);
    curl_easy_getinfo(h, CURLINFO_CONNECT_TIME_T, &connectTime);
    a.fileTime = fileTime;
    // A connect time above zero means a connection was made, which lets the probe tell a silent
    // server from one that could not be reached.
    a.connected = connectTime > 0;
    // Removed from the multi handle before the handle wrappers are destroyed at the end of this
    // scope.
    curl_multi_remove_handle(multi.h, h);
    a.easy = nullptr;
    return finished && !a.overTime && a.result == CURLE_OK;
}

// Takes the time limit and the minimum speed from the settings when settings are set; every other
// limit comes from m_limits.
FetchLimits HttpFetcher::currentLimits() const {
    FetchLimits limits = m_limits;
    if (m_settings) {
        limits.timeLimitSeconds = m_settings->fetchTimeLimit;
        limits.minBytesPerSecond = m_settings->fetchMinSpeed;
    }
    return limits;
}

// The first commit replaces an existing file only when `replaceAllowed` is set. A name that was
// taken meanwhile leads to a question, and Yes retries with replace. Any other failure, or a
// failed retry, ends in the error message.
bool HttpFetcher::commitFile(DownloadFile& file, const std::string& target, bool replaceAllowed) {
    if (file.commit(replaceAllowed)) return true;
    if (file.nameTaken()) {
        const Answer answer =
            m_ui.ask("The file\r" + target + "\r" + "appeared while the download ran.\r\r" +
                         "Replace it with the download?",
                     "File already exists", Buttons::YesNo, Answer::No);
        if (answer != Answer::Yes) {
            m_ui.message("The download was not saved: the file\r" + target + "\r" +
                         "already exists and was left as it is.");
            return false;
        }
        if (file.commit(true)) return true;
    }
    m_ui.message("Can't write the file\r" + target + "\r" + file.error());
    return false;
}

// The order of checks matters: an oversized body aborts through the write callback and makes run
// fail, so tooLarge and fileError are examined before the generic failure. Every early return
// leaves the file uncommitted, so the temporary file is removed and the target stays as it was.
HttpFetcher::Outcome HttpFetcher::fetchOnce(const std::string& address, const std::string& target,
                                            bool tls, bool noRedirect, bool allowCookies,
                                            const std::string& accept, const std::string& agent,
                                            bool replaceAllowed) {
    const FetchLimits limits = currentLimits();
    const std::string escaped = urlEscape(address, false);
    std::string host, path;
    splitAddress(escaped, host, path);
    // The redacted form is the only one shown in messages.
    const std::string shown = redactAddresses(escaped);

    DownloadFile file;
    if (!file.open(target)) {
        m_ui.message("Can't write into the folder of\r" + target + "\r" + file.error());
        return Outcome::FileError;
    }
    Attempt a;
    a.url = (tls ? "https://" : "http://") + host + path;
    a.tls = tls;
    a.noRedirect = noRedirect;
    a.cookies = allowCookies;
    a.accept = accept;
    a.agent = agent;
    a.stallSeconds = tls ? limits.fetchStallSecondsTls : limits.fetchStallSecondsPlain;
    a.timeLimitSeconds = limits.timeLimitSeconds;
    a.minBytesPerSecond = limits.minBytesPerSecond;
    a.file = &file;
    a.maxBytes = m_limits.maxBytes;
    a.log = m_log && m_log->enabled() ? m_log : nullptr;
    if (a.log) a.log->write("* ", "GET " + redactAddresses(a.url));
    const bool done = run(a);

    if (a.cancelled) return Outcome::Cancelled;
    if (a.tooLarge || a.result == CURLE_FILESIZE_EXCEEDED) {
        // Integer division: with maxBytes 52428800 the message says "larger than 50 MB".
        m_ui.message("The download was stopped: it is larger than " +
                     std::to_string(m_limits.maxBytes / (1024 * 1024)) + " MB.\r\r" +
                     "In wwwLoad by URL = " + shown +
                     (m_limits.tooLargeHint.empty() ? "" : "\r\r" + m_limits.tooLargeHint));
        return Outcome::TooLarge;
    }
    if (a.fileError) {
        m_ui.message("Can't write the file\r" + target + "\r" + file.error());
        return Outcome::FileError;
    }
    if (!done) {
        m_ui.message(a.statusLine + "\r" + "Exception CONNECT => Exception curl error " +
                     std::to_string(static_cast<int>(a.result)) + ". Error is: \"" +
                     redactAddresses(a.errorText[0] ? std::string(a.errorText)
                                                    : curl_easy_strerror(a.result)) +
                     "\"." + "\r\r" + "In wwwLoad by URL = " + shown);
        return a.result == CURLE_OPERATION_TIMEDOUT ? Outcome::TimedOut : Outcome::Failed;
    }
    if (a.status < 200 || a.status >= 300) {
        // A TLS attempt gets no message here, because with TLS first the caller asks about a plain
        // retry instead.
        if (!tls)
            m_ui.message("The source failed\r\rResponse = " + std::to_string(a.status) + "\r" +
                         utf8ToCp1252(a.errorBody));
        return Outcome::HttpStatus;
    }
    if (a.bytes == 0) {
        // The old file, if any, stays: an empty answer is no new version of it.
        m_ui.message("No content received, file deleted");
        return Outcome::Empty;
    }
    if (!commitFile(file, target, replaceAllowed)) return Outcome::FileError;
    // Keeps only the part after the last '@', so any user info is not kept in m_lastHost.
    const size_t at = host.rfind('@');
    m_lastHost = at == std::string::npos ? host : host.substr(at + 1);
    return Outcome::Ok;
}

// TlsOnly makes one TLS attempt. tlsFirst makes a TLS attempt and, after certain failures and with
// the user's consent, a plain one. Otherwise a single plain attempt is made.
bool HttpFetcher::fi_wwwLoad(const std::string& address, const std::string& target, FetchMode mode,
                             bool noRedirect, bool allowCookies, const std::string& accept,
                             const std::string& agent, bool replaceAllowed) {
    m_ui.setBusy(true);
    Outcome outcome = Outcome::Failed;
    if (mode == FetchMode::TlsOnly) {
        outcome = fetchOnce(address, target, true, noRedirect, allowCookies, accept, agent,
                            replaceAllowed);
    } else if (m_options.tlsFirst) {
        outcome = fetchOnce(address, target, true, noRedirect, allowCookies, accept, agent,
                            replaceAllowed);
        // Only a refused connection or an error answer may be worth a plain try; a cancel,
        // a local file problem or an oversized body would not change.
        const bool retry = outcome == Outcome::Failed || outcome == Outcome::TimedOut ||
                           outcome == Outcome::HttpStatus;
        if (retry) {
            Answer answer =
                m_ui.ask("Secure connection failed for = \r" + redactAddresses(address) + "\r\r" +
                             "Continue with non-TLS connection?",
                         "No TLS", Buttons::YesNo, Answer::Yes);
            if (answer == Answer::Yes)
                outcome = fetchOnce(address, target, false, noRedirect, allowCookies, accept, agent,
                                    replaceAllowed);
        }
    } else {
        outcome = fetchOnce(address, target, false, noRedirect, allowCookies, accept, agent,
                            replaceAllowed);
    }
    // Cleared so that a failed fetch does not leave an earlier host in place.
    if (outcome != Outcome::Ok) m_lastHost.clear();
    m_ui.setBusy(false);
    return outcome == Outcome::Ok;
}

// Returns the server's file time when it is above zero, or 0 for a 2xx answer without one. A
// connected server that then timed out gives kProbeTimedOut; cancels and other failures give
// kProbeFailed, and only the other failures show a message. The probe uses only the time limit
// from the settings, together with its own stall time.
std::int64_t HttpFetcher::fi_wwwLoadRSSPre(const std::string& address, const std::string& accept,
                                           bool tls, bool noRedirect, bool allowCookies) {
    const std::string escaped = urlEscape(address, false);
    std::string host, path;
    splitAddress(escaped, host, path);
    Attempt a;
    a.url = (tls ? "https://" : "http://") + host + path;
    a.tls = tls;
    a.head = true;
    a.noRedirect = noRedirect;
    a.cookies = allowCookies;
    a.accept = accept;
    a.agent = kAgentLabelled;
    a.stallSeconds = m_limits.probeStallSeconds;
    a.timeLimitSeconds = currentLimits().timeLimitSeconds;
    a.log = m_log && m_log->enabled() ? m_log : nullptr;
    if (a.log) a.log->write("* ", "HEAD " + redactAddresses(a.url));
    m_ui.setBusy(true);
    const bool done = run(a);
    m_ui.setBusy(false);
    if (a.cancelled) return kProbeFailed;
    // A server that took the connection and then went quiet.
    if (!done && a.result == CURLE_OPERATION_TIMEDOUT && a.connected) return kProbeTimedOut;
    std::string failure, kind;
    if (!done) {
        kind = "curl error " + std::to_string(static_cast<int>(a.result));
        failure = a.errorText[0] ? std::string(a.errorText) : curl_easy_strerror(a.result);
    } else if (a.status < 200 || a.status >= 300) {
        kind = "HTTP " + std::to_string(a.status);
        failure = a.statusLine;
    } else {
        return a.fileTime > 0 ? a.fileTime : 0;
    }
    m_ui.message("Exception " + kind + ". Error is: \"" + redactAddresses(failure) + "\"." +
                 "\r\r" + "In wwwLoadRSSPre by URL = " + redactAddresses(address));
    return kProbeFailed;
}

}  // namespace quib
