/*
 * Drives HttpFetcher against the shared local HTTP and HTTPS test server. fi_wwwLoad streams a
 * body into a target file, and fi_wwwLoadRSSPre reads only the header for its Last-Modified time.
 * FetchTest wires a TestUi and InternetOptions into the fetcher, trusts the server's own CA file
 * and turns TLS-first off, so each test changes only the options, limits, hooks or settings it is
 * about. Messages and questions are recorded by the TestUi, and most tests also check that a
 * failure leaves no target and no stray file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "net/http/http_fetcher.h"
#include "net/http/traffic_log.h"
#include "net_http/local_http_server.h"
#include "settings/settings.h"
#include "support/case_names.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"

namespace quib {
namespace {

using test::LocalHttpServer;

const std::string kPage =
    "<html><head><title>Local test page for quIb</title></head>"
    "<body><p>Hello from the test server.</p></body></html>\n";

class FetchTest : public testing::Test {
protected:
    void SetUp() override {
        // The server is shared by all tests, so a failed start stops every test here with this
        // hint.
        ASSERT_TRUE(server().ok()) << "python3 and openssl are needed for the network tests";
        // Plain http addresses are fetched directly; the TLS tests turn this back on.
        options.tlsFirst = false;
        FetchLimits limits;
        // The server's certificate is signed by its own CA. Without this file TLS verification
        // fails, as an_unknown_certificate_is_refused shows.
        limits.caFile = server().caFile();
        fetcher.setLimits(limits);
    }
    static LocalHttpServer& server() { return LocalHttpServer::shared(); }

    bool fetch(const std::string& address, FetchMode mode = FetchMode::PlainAfterTls,
               bool noRedirect = false, bool cookies = false) {
        // The helper always asks for text/html with the plain agent text; tests that check these
        // values call fi_wwwLoad directly.
        return fetcher.fi_wwwLoad(address, target, mode, noRedirect, cookies, "text/html",
                                  kAgentPlain);
    }
    // What the folder holds besides the target: nothing may be left over.
    int strayFiles() const {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().filename() != "page.htm") ++n;
        return n;
    }

    // Members are built in declaration order. dir comes before target, and ui and options before
    // fetcher, because target and fetcher read them while being built.
    test::TempDir dir;
    std::string target = dir.file("page.htm");
    test::TestUi ui;
    InternetOptions options;
    HttpFetcher fetcher{ui, options};
};

struct PlainCase {
    std::string path;
    bool noRedirect;
    bool ok;
    std::string body;     // the file's content on success
    std::string message;  // the start of the one message shown, empty for none
};

class PlainFetch : public FetchTest, public testing::WithParamInterface<PlainCase> {};

TEST_P(PlainFetch, streams_the_body_into_the_file_or_says_why_not) {
    const PlainCase& c = GetParam();
    // A failed fetch must leave no target at all, and a successful one exactly the body.
    EXPECT_EQ(fetch(server().address(c.path), FetchMode::PlainAfterTls, c.noRedirect), c.ok);
    EXPECT_EQ(std::filesystem::exists(target), c.ok);
    if (c.ok) {
        EXPECT_EQ(test::readFile(target), c.body);
    }
    if (c.message.empty()) {
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front();
    } else {
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].substr(0, c.message.size()), c.message) << ui.messages()[0];
    }
    EXPECT_EQ(strayFiles(), 0);
    // lastHost is filled only by a fetch that succeeded.
    EXPECT_EQ(fetcher.lastHost().empty(), !c.ok);
}

// Compressed bodies unpack to the same page, and three redirects are followed. An empty body, an
// error status, a refused redirect, a redirect loop and a redirect to another scheme each fail
// with one message that starts as shown.
INSTANTIATE_TEST_SUITE_P(
    Server, PlainFetch,
    testing::Values(
        PlainCase{"/page.html", false, true, kPage, ""}, PlainCase{"/gzip", false, true, kPage, ""},
        PlainCase{"/deflate", false, true, kPage, ""},
        PlainCase{"/redirect/3", false, true, kPage, ""},
        PlainCase{"/empty", false, false, "", "No content received, file deleted"},
        PlainCase{"/status/404", false, false, "",
                  "The source failed\r\rResponse = 404\rError page 404 of the test server\n"},
        PlainCase{"/redirect/1", true, false, "", "The source failed\r\rResponse = 302\rmoved"},
        PlainCase{"/loop", false, false, "",
                  "HTTP/1.0 302 Found\rException CONNECT => Exception curl error 47. "},
        PlainCase{"/to-scheme?to=ftp://127.0.0.1/x", false, false, "",
                  "HTTP/1.0 302 Found\rException CONNECT => Exception curl error 1. "}),
    test::nameBy(&PlainCase::path));

TEST_F(FetchTest, an_address_without_a_slash_fetches_the_root) {
    // An empty path gives the host and port alone, which fetches the root.
    EXPECT_TRUE(fetch(server().address("")));
    EXPECT_EQ(test::readFile(target), kPage);
}

TEST_F(FetchTest, a_failed_fetch_keeps_the_old_file) {
    // One failure of each kind: an error status, an empty body and a redirect loop.
    for (const char* path : {"/status/500", "/empty", "/loop"}) {
        test::writeFile(target, "old content");
        EXPECT_FALSE(fetch(server().address(path))) << path;
        EXPECT_EQ(test::readFile(target), "old content") << path;
    }
    EXPECT_EQ(strayFiles(), 0);
}

TEST_F(FetchTest, a_refused_connection_names_the_address_without_its_password) {
    // Port 1 on the local host refuses the connection. The credentials part is shown as '***' in
    // the message.
    EXPECT_FALSE(fetch("user:pa55@127.0.0.1:1/x"));
    ASSERT_EQ(ui.messages().size(), 1u);
    const std::string text = ui.messages()[0];
    EXPECT_NE(text.find("Exception CONNECT => Exception curl error 7. "), std::string::npos);
    EXPECT_NE(text.find("\r\rIn wwwLoad by URL = ***@127.0.0.1:1/x"), std::string::npos);
    EXPECT_EQ(text.find("pa55"), std::string::npos);
}

TEST_F(FetchTest, the_agent_and_accept_texts_are_sent_as_given) {
    // The headers page answers with the received agent and accept headers as its body.
    EXPECT_TRUE(fetcher.fi_wwwLoad(server().address("/headers"), target, FetchMode::PlainAfterTls,
                                   false, false, kAcceptPage, kAgentLabelled));
    EXPECT_EQ(test::readFile(target),
              std::string("agent: ") + kAgentLabelled + "\naccept: " + kAcceptPage + "\n");
}

TEST_F(FetchTest, cookies_live_through_the_redirects_of_one_request_when_allowed) {
    // The cookie set by the first response is sent on the redirect that response starts, and the
    // server echoes it back.
    EXPECT_TRUE(fetch(server().address("/setcookie"), FetchMode::PlainAfterTls, false, true));
    EXPECT_EQ(test::readFile(target), "cookie: session=s3cr3t\n");
    // Each fetch makes a new file: a taken name would need a question.
    std::filesystem::remove(target);
    EXPECT_TRUE(fetch(server().address("/setcookie"), FetchMode::PlainAfterTls, false, false));
    EXPECT_EQ(test::readFile(target), "cookie: (no cookie)\n");
    // Nothing is kept between requests.
    std::filesystem::remove(target);
    EXPECT_TRUE(fetch(server().address("/showcookie"), FetchMode::PlainAfterTls, false, true));
    EXPECT_EQ(test::readFile(target), "cookie: (no cookie)\n");
}

TEST_F(FetchTest, a_body_that_unpacks_beyond_the_cap_is_stopped) {
    FetchLimits limits = fetcher.limits();
    // The cap is 1 MB, and the body unpacks to 3,000,000 bytes. The cap is hit while unpacking,
    // and the partial file is removed.
    limits.maxBytes = 1024 * 1024;
    fetcher.setLimits(limits);
    EXPECT_FALSE(fetch(server().address("/bomb?size=3000000")));
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"The download was stopped: it is larger than 1 MB.\r\r"
                                       "In wwwLoad by URL = " +
                                       server().address("/bomb?size=3000000")});
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(strayFiles(), 0);
}

TEST_F(FetchTest, a_server_that_stops_sending_times_out) {
    FetchLimits limits = fetcher.limits();
    // One second without data ends a plain fetch.
    limits.fetchStallSecondsPlain = 1;
    fetcher.setLimits(limits);
    EXPECT_FALSE(fetch(server().address("/stall")));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].find("Exception curl error 28. "), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(FetchTest, the_window_paints_until_a_cancel_ends_the_transfer_quietly) {
    int checks = 0;
    // The first hook is polled during the transfer and asks to cancel from its eleventh call on.
    // Window events are processed meanwhile, and a cancel shows no message.
    fetcher.setHooks(FetchHooks{[&checks] { return ++checks > 10; }, nullptr});
    EXPECT_FALSE(fetch(server().address("/stall")));
    EXPECT_GT(ui.processEventsCalls(), 0);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(strayFiles(), 0);
}

TEST_F(FetchTest, a_server_that_trickles_is_stopped_at_the_time_limit_of_the_settings) {
    Settings settings;
    // A two-second limit from the settings. The server sends too slowly to reach the minimum rate
    // named in the message.
    settings.fetchTimeLimit = 2;
    fetcher.useSettings(&settings);
    EXPECT_FALSE(fetch(server().address("/trickle?seconds=40")));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].find("Exception curl error 28. Error is: \"Stopped after 2 seconds: "
                                    "less than 10240 bytes a second were coming\""),
              std::string::npos)
        << ui.messages()[0];
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(strayFiles(), 0);
    // A header that trickles in is no different.
    EXPECT_EQ(fetcher.fi_wwwLoadRSSPre(server().address("/trickle?seconds=40"), "*/*", false, false,
                                       false),
              kProbeTimedOut);
}

struct RaceCase {
    Answer answer;
    bool ok;
    std::string message;  // the message after the question, empty for none
};

class FileAppearsMeanwhile : public FetchTest, public testing::WithParamInterface<RaceCase> {};

TEST_P(FileAppearsMeanwhile, is_replaced_only_after_yes) {
    const std::string made = "made while the download ran\n";
    ui.answerNext(GetParam().answer);
    // The race endpoint writes the target itself while the body is still arriving, so the fetcher
    // finds the name taken at the end and must ask.
    EXPECT_EQ(fetch(server().address("/race?size=100000&path=" + target)), GetParam().ok);
    EXPECT_EQ(ui.questions(), std::vector<std::string>{"The file\r" + target +
                                                       "\rappeared while the download ran.\r\r"
                                                       "Replace it with the download?"});
    if (GetParam().ok) {
        // Yes replaces the file with the full 100000-byte download.
        EXPECT_EQ(std::filesystem::file_size(target), 100000u);
        EXPECT_TRUE(ui.messages().empty());
    } else {
        // No keeps the file written meanwhile and says so.
        EXPECT_EQ(test::readFile(target), made);
        EXPECT_EQ(ui.messages(),
                  std::vector<std::string>{GetParam().message + target +
                                           "\ralready exists and was left as it is."});
    }
    EXPECT_EQ(strayFiles(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FileAppearsMeanwhile,
    testing::Values(RaceCase{Answer::Yes, true, ""},
                    RaceCase{Answer::No, false, "The download was not saved: the file\r"}),
    test::nameBy([](const RaceCase& c) { return c.answer == Answer::Yes ? "yes" : "no"; }));

// TLS

TEST_F(FetchTest, tls_first_fetches_over_https_without_a_question) {
    options.tlsFirst = true;
    EXPECT_TRUE(fetch(server().tlsAddress("/page.html")));
    EXPECT_EQ(test::readFile(target), kPage);
    EXPECT_TRUE(ui.messages().empty());
}

struct NoTlsCase {
    Answer answer;
    bool ok;
};

class NoTlsQuestion : public FetchTest, public testing::WithParamInterface<NoTlsCase> {};

TEST_P(NoTlsQuestion, a_server_without_tls_is_used_plainly_only_after_yes) {
    // A plain-only server with TLS first: the handshake fails, its error is shown, and only then
    // is the plain fallback asked.
    options.tlsFirst = true;
    ui.answerNext(GetParam().answer);
    const std::string address = server().address("/page.html");
    EXPECT_EQ(fetch(address), GetParam().ok);
    ASSERT_EQ(ui.questions().size(), 1u);
    EXPECT_EQ(ui.questions()[0], "Secure connection failed for = \r" + address + "\r\r" +
                                     "Continue with non-TLS connection?");
    // events()[0] is the handshake message; the question comes next with the caption 'No TLS'.
    EXPECT_EQ(ui.events()[1].caption, "No TLS");
    // The refused handshake was shown before the question.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].find("Exception CONNECT => Exception curl error 35. "),
              std::string::npos);
    EXPECT_EQ(std::filesystem::exists(target), GetParam().ok);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, NoTlsQuestion,
    testing::Values(NoTlsCase{Answer::Yes, true}, NoTlsCase{Answer::No, false}),
    test::nameBy([](const NoTlsCase& c) { return c.answer == Answer::Yes ? "yes" : "no"; }));

TEST_F(FetchTest, tls_only_never_falls_back_to_plain_http) {
    options.tlsFirst = true;
    // TlsOnly gives up without asking, even though plain http would work.
    EXPECT_FALSE(fetch(server().address("/page.html"), FetchMode::TlsOnly));
    EXPECT_TRUE(ui.questions().empty());
}

TEST_F(FetchTest, an_unknown_certificate_is_refused) {
    // Default limits name no CA file, so verification uses the system store, which does not know
    // the test CA.
    fetcher.setLimits(FetchLimits{});  // the system's CAs do not know the test server
    EXPECT_FALSE(fetch(server().tlsAddress("/page.html"), FetchMode::TlsOnly));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].find("Exception curl error 60. "), std::string::npos);
}

TEST_F(FetchTest, tls_mode_follows_no_redirect_to_plain_http) {
    const std::string to = "http://" + server().address("/page.html");
    // A redirect from https to plain http is refused rather than followed.
    EXPECT_FALSE(fetch(server().tlsAddress("/to-scheme?to=" + to), FetchMode::TlsOnly));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].find("Exception curl error 1. "), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(target));
}

// The header probe

struct ProbeCase {
    std::string path;
    std::int64_t result;
    std::string message;
};

class HeaderProbe : public FetchTest, public testing::WithParamInterface<ProbeCase> {};

TEST_P(HeaderProbe, reads_last_modified) {
    FetchLimits limits = fetcher.limits();
    // A one-second stall limit lets the slow header time out quickly.
    limits.probeStallSeconds = 1;
    fetcher.setLimits(limits);
    const std::string address = server().address(GetParam().path);
    // The probe returns the Last-Modified time for /lastmod and 0 for a page without it. A slow
    // header gives kProbeTimedOut with no message, and an error status gives kProbeFailed with a
    // message.
    EXPECT_EQ(fetcher.fi_wwwLoadRSSPre(address, "*/*", false, false, false), GetParam().result);
    if (GetParam().message.empty())
        EXPECT_TRUE(ui.messages().empty());
    else
        EXPECT_EQ(ui.messages(),
                  std::vector<std::string>{GetParam().message +
                                           "\r\rIn wwwLoadRSSPre by URL = " + address});
}

INSTANTIATE_TEST_SUITE_P(
    Server, HeaderProbe,
    testing::Values(ProbeCase{"/lastmod", 784887151, ""}, ProbeCase{"/page.html", 0, ""},
                    ProbeCase{"/slowhead", kProbeTimedOut, ""},
                    ProbeCase{"/status/404", kProbeFailed,
                              "Exception HTTP 404. Error is: \"HTTP/1.0 404 Not Found\"."}),
    test::nameBy(&ProbeCase::path));

TEST_F(FetchTest, the_header_probe_over_tls_reads_last_modified) {
    // The same Last-Modified time comes back over https.
    EXPECT_EQ(fetcher.fi_wwwLoadRSSPre(server().tlsAddress("/lastmod"), "*/*", true, false, false),
              784887151);
}

TEST_F(FetchTest, a_probe_of_a_closed_port_fails_with_a_message) {
    // A closed port makes the probe fail with a message that starts with the curl error.
    EXPECT_EQ(fetcher.fi_wwwLoadRSSPre("127.0.0.1:1/feed", "*/*", false, false, false),
              kProbeFailed);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].rfind("Exception curl error 7. Error is: \"", 0), 0u);
}

// The traffic log

TEST_F(FetchTest, the_traffic_log_is_written_only_when_on_and_holds_no_secret) {
    // The log exists but stays off until setEnabled, so a fetch must not create its file.
    TrafficLog log(dir.file("traffic.log"));
    fetcher.setTrafficLog(&log);
    EXPECT_TRUE(fetch(server().address("/setcookie"), FetchMode::PlainAfterTls, false, true));
    EXPECT_FALSE(std::filesystem::exists(dir.file("traffic.log")));

    log.setEnabled(true);
    std::filesystem::remove(target);
    EXPECT_TRUE(fetch(server().address("/setcookie"), FetchMode::PlainAfterTls, false, true));
    const std::string text = test::readFile(dir.file("traffic.log"));
    // Cookie values are replaced by '[removed]' in both directions, and the redirected request to
    // /showcookie is logged. The cookie's value itself never appears.
    EXPECT_NE(text.find("< Set-Cookie: [removed]"), std::string::npos) << text;
    EXPECT_NE(text.find("> Cookie: [removed]"), std::string::npos) << text;
    EXPECT_NE(text.find("> GET /showcookie HTTP/"), std::string::npos) << text;
    EXPECT_EQ(text.find("s3cr3t"), std::string::npos) << text;
}

}  // namespace
}  // namespace quib
