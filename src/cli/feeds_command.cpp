// quib-cli feeds STORE IX [--yes]: updates the feed channel or group IX of a store without a
// window, as Ctrl+Enter on it does in quib. Its questions are answered Yes with --yes (the
// connection question "Update abbrechen?" always No, so the other channels go on), else No;
// each is printed on standard error.
#include <cstdio>
#include <cstdlib>

#include "cli/cli_ui.h"
#include "cli/commands.h"
#include "cli/user_settings.h"
#include "feeds/feed_channels.h"
#include "files/recognition/file_recognition.h"
#include "net/http/download_names.h"
#include "net/http/http_fetcher.h"
#include "net/xml/xml_object.h"
#include "platform/xdg_folders.h"
#include "session/headless_session.h"
#include "settings/ini_file.h"
#include "settings/settings.h"
#include "util/cp1252.h"
#include "util/date_stamp.h"
#include "util/file_helpers.h"

namespace quib::cli {

namespace {

class FeedsUi : public CliUi {
public:
    explicit FeedsUi(bool yes) : m_yes(yes) {}
    Answer ask(const std::string& text, const std::string& caption, Buttons buttons,
               Answer defaultAnswer) override {
        const bool go = m_yes && text != "Update abbrechen?";
        const Answer answer = buttons == Buttons::OkCancel ? (go ? Answer::Ok : Answer::Cancel)
                                                           : (go ? Answer::Yes : Answer::No);
        printMessage(caption + ": " + text + " -> " + (go ? "yes" : "no"));
        HeadlessUi::answerNext(answer);
        return HeadlessUi::ask(text, caption, buttons, defaultAnswer);
    }

private:
    bool m_yes;
};

// What a feed update reaches of a main window: the session of the store, the fetcher and the
// feed parser's documents.
struct FeedWindow {
    FeedWindow(Ui& ui, Settings& settings)
        : session(ui, settings), fetcher(ui, options), xml(ui), summaryXml(quiet) {
        session.clock.set(localNow());
        options.tlsQuestion.clear();
        FileRecognition& recognition = session->recognition();
        recognition.options().encyclopediaDomain = kEncyclopediaDomain;
        recognition.options().feedTitle = [this](const std::string& path) {
            return channels ? channels->fileSummary(summaryXml, path)
                            : feedFileSummary(summaryXml, path);
        };
    }
    HeadlessSession session;
    InternetOptions options;
    HttpFetcher fetcher;
    TxmlObjectMaster xml;
    QuietUi quiet;
    TxmlObjectMaster summaryXml;
    FeedChannels* channels = nullptr;  // the run's, while it lasts
};

}  // namespace

int runFeeds(const std::vector<std::string>& args) {
    std::vector<std::string> plain;
    bool yes = false;
    for (const std::string& arg : args) {
        if (arg == "--yes")
            yes = true;
        else
            plain.push_back(arg);
    }
    char* end = nullptr;
    const long ix = plain.size() == 2 ? std::strtol(plain[1].c_str(), &end, 10) : 0;
    if (plain.size() != 2 || *end || ix <= 0 || ix > 0x7fffffff) {
        std::fprintf(stderr, "usage: quib-cli feeds STORE IX [--yes]\n");
        return 1;
    }
    const std::string path = fromOsPath(plain[0]);
    if (!fileExists(path)) {
        std::fprintf(stderr, "quib-cli: no such store file: %s\n", plain[0].c_str());
        return 1;
    }
    FeedsUi ui(yes);
    Settings settings = userSettings();
    FeedWindow window(ui, settings);
    StoreSession& session = *window.session;
    // Opening holds the store: one held by a running quib is refused with a message.
    if (!session.store().DB_open(path)) return 1;
    session.loader().loadRoot();
    if (!session.loader().ix_show(static_cast<int>(ix))) {
        session.store().DB_close();
        return 1;
    }
    FeedChannels channels(FeedParts{session.tree(),
                                    session.loader(),
                                    session.paster(),
                                    session.editor(),
                                    session.types(),
                                    ui,
                                    window.fetcher,
                                    settings,
                                    window.xml,
                                    session.recognition(),
                                    [&window] { return window.session.clock.now(); },
                                    {},
                                    {}});
    window.channels = &channels;
    TreeNode* item = session.tree().selected();
    int code = 0;
    if (FeedChannels::actionFor(item) != FeedChannels::Action::Update) {
        printMessage("item " + std::to_string(ix) + " is no feed channel");
        code = 1;
    } else {
        FeedRunReport report;
        channels.updateChannels(item, &report);
        bool tried = false;
        for (const FeedRunReport::Channel& channel : report.channels) {
            std::string line = channel.name + "\t";
            // Entries that did not reach the store are no new entries.
            if (channel.newEntries > 0 && report.notSaved)
                line += "failed: " + std::to_string(channel.newEntries) + " new entries not saved";
            else if (channel.newEntries > 0)
                line += std::to_string(channel.newEntries) + " new entries";
            else
                line += channel.outcome.empty() ? "not updated" : channel.outcome;
            std::printf("%s\n", cp1252ToUtf8(line).c_str());
            tried = tried || (channel.outcome != "no update" && !channel.outcome.empty());
        }
        if (report.checkFailed || report.notSaved || (tried && report.fetched == 0)) code = 1;
    }
    window.channels = nullptr;
    session.store().DB_close();
    return code;
}

}  // namespace quib::cli
