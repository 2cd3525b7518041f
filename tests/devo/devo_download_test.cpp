/*
 * Drives the whole devo analysis against a shared local HTTPS server that serves the
 * encyclopedia's raw article text. SetUp points the fetcher at the server's CA file, sets the
 * download folder to a temp folder and makes the wiki domain "localhost" plus the server's port.
 * It then writes the fixture articles into the server's files folder as "<article>.wiki". Each
 * test answers the intro question through TestUi first, then calls m05_devo with an item and
 * checks the clipboard, the messages and the files left in the download folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "devo/wiki_page_analysis.h"
#include "devo_test_support.h"
#include "model/type_ids.h"
#include "net/http/http_fetcher.h"
#include "net_http/local_http_server.h"
#include "platform/headless_platform.h"
#include "settings/settings.h"
#include "support/test_ui.h"

namespace quib {
namespace {

using test::LocalHttpServer;

// The local server stands in for the encyclopedia: the English edition is en.localhost.
class DevoDownload : public testing::Test {
protected:
    void SetUp() override {
        // Every test needs the server, so a failed start stops the test before any request is
        // made.
        ASSERT_TRUE(server().ok());
        FetchLimits limits;
        // Without the server's CA file the TLS handshake with the local server would not be
        // accepted by the fetcher.
        limits.caFile = server().caFile();
        fetcher.setLimits(limits);
        settings.down = folder.path();
        const std::string address = server().tlsAddress("");
        // Keeps the address from its first colon (the port) and puts "localhost" before it, so
        // item() builds "en.localhost:<port>/wiki/<article>".
        settings.wpDomain = "localhost" + address.substr(address.find(':'));
        test::writeFile(server().filesFolder() + "/Harbour_Town.wiki",
                        test::devoFixture("harbour_town.wiki"));
        // An article name with '&' and '#' checks that the fetcher asks for the whole name rather
        // than a name cut at either sign.
        test::writeFile(server().filesFolder() + "/A&B_#1.wiki", "[[Ampersand]]");
    }
    static LocalHttpServer& server() { return LocalHttpServer::shared(); }
    std::string item(const std::string& article) {
        return "en." + settings.wpDomain + "/wiki/" + article;
    }
    // Lists the file names now in the download folder, used to check what a run left behind.
    std::vector<std::string> downloaded() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    test::TempDir folder;
    test::TestUi ui;
    Settings settings;
    InternetOptions options;
    HttpFetcher fetcher{ui, options};
    // The analysis shares ui, settings and fetcher with the fixture, so changing settings.down in
    // a test changes where it saves.
    WikiPageAnalysis analysis{ui, settings, fetcher};
    MemoryClipboard clipboard;
};

TEST_F(DevoDownload, a_web_item_downloads_the_raw_text_over_tls_and_copies_the_analysis) {
    // Answers the intro question that m05_devo asks before it starts.
    ui.answerNext(Answer::Ok);
    ASSERT_TRUE(analysis.m05_devo(txInternet, item("Harbour_Town"), clipboard, test::kDevoNow));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"30 lines copied to clipboard"});
    const std::string text = clipboard.text();
    // A downloaded item is marked "(API)" and its root address uses the configured domain, here
    // the local server.
    EXPECT_NE(text.find(" (API) n= 30\r\n\t#http://" + item("Harbour_Town") + "\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\t,.wp.en_lem::  -  Port Lumen\r\n"), std::string::npos);
    // The raw text is kept in the download folder as wikitext.
    ASSERT_EQ(downloaded().size(), 1u);
    EXPECT_TRUE(downloaded()[0].ends_with(".txt"));
    EXPECT_EQ(test::readFile(folder.file(downloaded()[0])), test::devoFixture("harbour_town.wiki"));
}

TEST_F(DevoDownload, the_article_name_reaches_the_wiki_whole_and_encoded) {
    ui.answerNext(Answer::Ok);
    // The item holds the name percent-encoded; the call must still reach "A&B_#1.wiki" on the
    // server and find its one link.
    ASSERT_TRUE(analysis.m05_devo(txInternet, item("A%26B_%231"), clipboard, test::kDevoNow));
    EXPECT_NE(clipboard.text().find("\t,.wp.en_lem::  -  Ampersand\r\n"), std::string::npos);
}

TEST_F(DevoDownload, a_redirect_is_not_followed_and_nothing_is_copied) {
    clipboard.setText("before");
    ui.answerNext(Answer::Ok);
    // Download failure returns false and leaves both the clipboard text and the download folder as
    // they were.
    EXPECT_FALSE(analysis.m05_devo(txInternet, item("Moved"), clipboard, test::kDevoNow));
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back(), kDevoDownloadFailed);
    EXPECT_EQ(clipboard.text(), "before");
    EXPECT_TRUE(downloaded().empty());
}

TEST_F(DevoDownload, refusals_and_a_missing_download_folder_change_nothing) {
    settings.down = folder.file("missing");
    // Each case pairs an item type and text with the last message expected; the folder check's
    // message embeds the missing path between carriage returns.
    const std::vector<std::pair<std::pair<int, std::string>, std::string>> cases = {
        {{txInternet, item("Harbour_Town")},
         "Download Directory not found:\r" + settings.down +
             "\r\rredefine in main menu 'settings'"},
        {{txInternet, "en.wikiquote.org/wiki/Harbour_Town"}, kDevoWrongItem},
        {{txFile, folder.file("notes.txt")}, kDevoIllegalType},
    };
    for (const auto& [itemCase, message] : cases) {
        SCOPED_TRACE(itemCase.second);
        ui.answerNext(Answer::Ok);
        EXPECT_FALSE(analysis.m05_devo(itemCase.first, itemCase.second, clipboard, test::kDevoNow));
        EXPECT_EQ(ui.messages().back(), message);
    }
    // No failing case ever touches the clipboard.
    EXPECT_EQ(clipboard.text(), "");
    ui.answerNext(Answer::Cancel);
    // Cancelling the intro question also returns false, even with a valid item and before any
    // download.
    EXPECT_FALSE(analysis.m05_devo(txInternet, item("Harbour_Town"), clipboard, test::kDevoNow));
    EXPECT_EQ(ui.questions().back(), kDevoIntro);
}

TEST_F(DevoDownload, a_saved_wikitext_file_item_is_analysed_as_a_file) {
    const std::string path = folder.file("wp_w__Harbour_Town__26_1211__(en).txt");
    test::writeFile(path, test::devoFixture("harbour_town.wiki"));
    ui.answerNext(Answer::Ok);
    ASSERT_TRUE(analysis.m05_devo(txFile, path, clipboard, test::kDevoNow));
    // A file item gets the "(API-file)" mark, the address rebuilt from its name, and a "# <path>"
    // line naming the file.
    EXPECT_NE(clipboard.text().find(" (API-file) n= 30\r\n\t#http://" + item("Harbour_Town") +
                                    "\r\n\t# " + path + "\r\n"),
              std::string::npos)
        << clipboard.text();
}

}  // namespace
}  // namespace quib
