#pragma once
// The Internet settings that live only while the program runs (TLS first, the TLS question,
// the traffic log switch), and the fixed header texts of the callers. The stored ones
// (cookies, redirects, user agent label, download folder) are in Settings.
#include <string>

namespace quib {

inline constexpr const char* kTlsQuestion =
    "Using secure InterNet call? (TLS, https)\r\r(You may change the main menu "
    "Settings/InterNet Settings\rto enable/disable TLS and/or this confirmation dialog.\r"
    "Not all Server support TLS and MAY result \"URL not available\")\r";

inline constexpr const char* kAgentLabelled = "Mozilla/3.0 (compatible; quIb quibscope 1.5.3)";
inline constexpr const char* kAgentPlain = "Mozilla/3.0 (compatible; zozi)";

// Accept texts of the callers.
inline constexpr const char* kAcceptPage = "text/html;q=0.9,image/*,*/*;q=0.8";
inline constexpr const char* kAcceptFeed = "application/rss+xml; p=0.5, text/xml";
inline constexpr const char* kAcceptFeedProbe = "application/rss+xml";
inline constexpr const char* kAcceptRawPage = "application/JSON; text/plain";
inline constexpr const char* kAcceptAny = "*/*";

struct InternetOptions {
    bool tlsFirst = true;                    // "TLS (https)"
    std::string tlsQuestion = kTlsQuestion;  // empty while "   Confirmation Dialog" is off
    bool trafficLog = false;                 // "HTTP traffic log"

    bool tlsConfirmation() const { return !tlsQuestion.empty(); }
};

// The user agent of the "Send quIb-label (User Agent)" setting.
inline std::string userAgent(bool label) {
    return label ? kAgentLabelled : kAgentPlain;
}

}  // namespace quib
