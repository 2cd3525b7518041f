// quib-cli fetch ADDRESS [--dir DIR] [--head] [--plain]: a page saved as the window's page
// download saves it, or the Last-Modified time of an address, with the user's settings.
#include <cstdio>
#include <ctime>

#include "cli/cli_ui.h"
#include "cli/commands.h"
#include "cli/user_settings.h"
#include "net/http/http.h"
#include "platform/xdg_folders.h"
#include "settings/ini_file.h"
#include "settings/settings.h"
#include "util/cp1252.h"
#include "util/date_stamp.h"
#include "util/file_helpers.h"

namespace quib::cli {

namespace {

// Parsed fetch command line. valid is cleared by an unknown option, a second address or an address
// that is empty once its scheme is removed.
struct FetchArgs {
    std::string address;       // without scheme
    bool plainScheme = false;  // written with "http://"
    // Empty when --dir was not given; runFetch then takes settings.down.
    std::string dir;
    bool head = false;
    bool plain = false;
    bool valid = true;
};

// Makes one pass over the arguments. The first argument that is not an option becomes the address,
// and errors only clear valid, so the loop still reads everything that follows.
FetchArgs parseArgs(const std::vector<std::string>& args) {
    FetchArgs parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--head") {
            parsed.head = true;
        } else if (arg == "--plain") {
            parsed.plain = true;
        } else if (arg == "--dir" && i + 1 < args.size()) {
            parsed.dir = fromOsPath(args[++i]);
        } else if (arg.rfind("--", 0) == 0 || !parsed.address.empty()) {
            parsed.valid = false;
        } else {
            parsed.address = fromOsPath(arg);
        }
    }
    if (parsed.address.rfind("http://", 0) == 0) {
        parsed.plainScheme = true;
        parsed.address.erase(0, 7);
    } else if (parsed.address.rfind("https://", 0) == 0) {
        parsed.address.erase(0, 8);
    }
    parsed.valid = parsed.valid && !parsed.address.empty();
    return parsed;
}

// Nobody is there to answer: the plain try after a failed TLS one was asked for with --plain;
// anything else (a file that took the target's name meanwhile) is refused.
class FetchUi : public CliUi {
public:
    explicit FetchUi(bool plain) : m_plain(plain) {}
    Answer ask(const std::string& text, const std::string& caption, Buttons buttons,
               Answer defaultAnswer) override {
        // The answer is queued through answerNext before the inherited ask runs. It is Yes only
        // for the "No TLS" caption when --plain was given; every other question gets No.
        HeadlessUi::answerNext(m_plain && caption == "No TLS" ? Answer::Yes : Answer::No);
        return HeadlessUi::ask(text, caption, buttons, defaultAnswer);
    }

private:
    bool m_plain;
};

// Prints the time from fi_wwwLoadRSSPre and returns the exit code. A negative time is a failure
// (exit 1), 0 means no Last-Modified header, and anything else is read as Unix seconds in UTC.
int printLastModified(const FetchArgs& a, const Settings& settings, HttpFetcher& fetcher) {
    const bool tls = !a.plainScheme;
    std::int64_t time =
        fetcher.fi_wwwLoadRSSPre(a.address, kAcceptAny, tls, !settings.redir, settings.cookies);
    if (time < 0 && tls && a.plain)
        time = fetcher.fi_wwwLoadRSSPre(a.address, kAcceptAny, false, !settings.redir,
                                        settings.cookies);
    if (time < 0) {
        // Only a timeout prints a reason; other failures exit 1 without one.
        if (time == kProbeTimedOut) std::fprintf(stderr, "quib-cli: the server did not answer\n");
        return 1;
    }
    if (time == 0) {
        std::printf("no Last-Modified\n");
        return 0;
    }
    // Zero was handled above. For example, 86400 prints "1970-01-02T00:00:00Z", which is 20
    // characters and fits in text[32].
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::printf("%s\n", text);
    return 0;
}

}  // namespace

int runFetch(const std::vector<std::string>& args) {
    const FetchArgs a = parseArgs(args);
    if (!a.valid) {
        std::fprintf(stderr, "usage: quib-cli fetch ADDRESS [--dir DIR] [--head] [--plain]\n");
        return 1;
    }
    if (a.plainScheme && !a.plain) {
        std::fprintf(stderr,
                     "quib-cli: an http:// address is fetched without TLS only with "
                     "--plain\n");
        return 1;
    }
    Settings settings = userSettings();
    FetchUi ui(a.plain);
    ui.onMessage = printMessage;
    InternetOptions options;
    options.tlsFirst = !a.plainScheme;
    HttpFetcher fetcher(ui, options);
    fetcher.useSettings(&settings);
    // --head returns before the download folder is checked, so a missing folder does not stop it.
    if (a.head) return printLastModified(a, settings, fetcher);

    // --dir, when given, replaces the settings' download folder.
    const std::string folder = a.dir.empty() ? settings.down : a.dir;
    if (folder.empty() || !folderExists(folder)) {
        std::fprintf(stderr, "quib-cli: no such download folder: %s\n",
                     cp1252ToUtf8(folder).c_str());
        return 1;
    }
    // Everything from the first '#' is cut off, so "a.org/p#s" is named and fetched as "a.org/p".
    const std::string page = a.address.substr(0, a.address.find('#'));
    const std::string name = downloadFileName(
        page, DownloadNameRules{settings.wpPraefix, kEncyclopediaDomain, localNow()});
    // A '/' is added only when the folder does not already end with one. folder cannot be empty
    // here because that case returned above.
    const std::string path = folder + (folder.back() == '/' ? "" : "/") + name;
    if (fileExists(path) || folderExists(path)) {
        // A file nobody named here is not replaced without a question, and there is no one
        // to ask.
        std::fprintf(stderr, "quib-cli: file already exists: %s\n", cp1252ToUtf8(path).c_str());
        return 1;
    }
    // The plain try after a failed TLS try is allowed only with --plain.
    const FetchMode mode = a.plain ? FetchMode::PlainAfterTls : FetchMode::TlsOnly;
    if (!fetcher.fi_wwwLoad(page, path, mode, !settings.redir, settings.cookies, kAcceptPage,
                            userAgent(settings.agent)))
        return 1;
    // The path is printed only after fi_wwwLoad reported success.
    std::printf("%s\n", cp1252ToUtf8(path).c_str());
    return 0;
}

}  // namespace quib::cli
