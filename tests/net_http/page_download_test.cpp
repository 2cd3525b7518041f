#include "net/http/page_download.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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

// A save dialog that answers with a path given in advance and notes how it was asked.
class ScriptedDialogs : public DownloadDialogs {
public:
    std::string answer;
    std::vector<std::string> asked;
    std::string saveFileAs(const std::string& caption, const std::string& folder,
                           const std::string& name) override {
        asked.push_back(caption + " | " + folder + " | " + name);
        return answer;
    }
};

class PageDownload : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server().ok());
        options.tlsFirst = false;
        settings.down = dir.file("down");
        std::filesystem::create_directories(settings.down);
        settings.redir = true;
    }
    static LocalHttpServer& server() { return LocalHttpServer::shared(); }
    std::string download(const std::string& path) {
        return downloadPage(server().address(path), settings, fetcher, dialogs, ui,
                            DateTime{2026, 12, 13, 10, 0, 0});
    }
    // The name the rules give the test server's page.
    std::string pageName() const {
        return "127_0_0_1~" + server().address("").substr(10) + "_page.html";
    }

    test::TempDir dir;
    test::TestUi ui;
    InternetOptions options;
    HttpFetcher fetcher{ui, options};
    ScriptedDialogs dialogs;
    Settings settings;
};

TEST_F(PageDownload, saves_the_page_in_the_download_folder_under_its_name) {
    const std::string path = download("/page.html#top");
    EXPECT_EQ(path, settings.down + "/" + pageName());
    EXPECT_NE(test::readFile(path).find("<title>Local test page for quIb</title>"),
              std::string::npos);
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(PageDownload, credentials_in_the_address_reach_neither_the_name_nor_the_log) {
    TrafficLog log(dir.file("traffic.log"));
    log.setEnabled(true);
    fetcher.setTrafficLog(&log);
    const std::string path =
        downloadPage("alice:s3cretpw@" + server().address("/page.html"), settings, fetcher, dialogs,
                     ui, DateTime{2026, 12, 13, 10, 0, 0});
    EXPECT_EQ(path, settings.down + "/" + pageName());
    const std::string text = test::readFile(dir.file("traffic.log"));
    EXPECT_NE(text.find("> Authorization: [removed]"), std::string::npos) << text;
    EXPECT_NE(text.find("GET http://***@127.0.0.1:"), std::string::npos) << text;
    // Neither the password nor the Basic credentials made of it ("alice:s3cretpw").
    EXPECT_EQ(text.find("s3cretpw"), std::string::npos) << text;
    EXPECT_EQ(text.find("YWxpY2U6czNjcmV0cHc"), std::string::npos) << text;
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(PageDownload, a_missing_download_folder_is_named) {
    settings.down = dir.file("nowhere");
    EXPECT_EQ(download("/page.html"), "");
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"Download Directory not found:\r" + settings.down + "\r\r" +
                                       "redefine in main menu 'settings'"});
}

TEST_F(PageDownload, an_existing_file_is_replaced_only_through_the_save_dialog) {
    const std::string taken = settings.down + "/" + pageName();
    test::writeFile(taken, "the user's own file");
    EXPECT_EQ(download("/page.html"), "");
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{"File already exists | " + settings.down +
                                                      " | " + pageName()});
    EXPECT_EQ(test::readFile(taken), "the user's own file");

    dialogs.answer = settings.down + "/other.html";
    EXPECT_EQ(download("/page.html"), dialogs.answer);
    EXPECT_EQ(test::readFile(taken), "the user's own file");
    EXPECT_NE(test::readFile(dialogs.answer).find("Local test page"), std::string::npos);
    // Choosing the taken file in the dialog (which asked before it let it be chosen) is a yes.
    dialogs.answer = taken;
    EXPECT_EQ(download("/page.html"), taken);
    EXPECT_NE(test::readFile(taken).find("Local test page"), std::string::npos);
    EXPECT_TRUE(ui.questions().empty());
}

TEST_F(PageDownload, allow_redirects_off_follows_none) {
    settings.redir = false;
    EXPECT_EQ(download("/redirect/1"), "");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].rfind("The source failed\r\rResponse = 302", 0), 0u);
    settings.redir = true;
    EXPECT_NE(download("/redirect/1"), "");
}

TEST_F(PageDownload, the_user_agent_follows_the_label_setting) {
    for (bool label : {true, false}) {
        settings.agent = label;
        const std::string path = download("/headers");
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(test::readFile(path).rfind(std::string("agent: ") + userAgent(label) + "\n", 0),
                  0u);
        std::filesystem::remove(path);
    }
}

struct FileTextCase {
    std::string path;
    std::string text;
    bool tree;
};

class DownloadedFiles : public testing::TestWithParam<FileTextCase> {};

TEST_P(DownloadedFiles, are_described_by_name_and_tree_files_are_known) {
    EXPECT_EQ(defaultFileText(GetParam().path), GetParam().text);
    EXPECT_EQ(isItemTreeFile(GetParam().path), GetParam().tree);
}

INSTANTIATE_TEST_SUITE_P(Names, DownloadedFiles,
                         testing::Values(FileTextCase{"/d/host_page.htm", "host_page (htm)", false},
                                         FileTextCase{"/d/host_plan.itf.txt", "host_plan.itf (txt)",
                                                      true},
                                         FileTextCase{"/d.itf.txt/readme", "readme", false},
                                         FileTextCase{"/d/.hidden", ".hidden", false}),
                         test::nameBy(&FileTextCase::path));

}  // namespace
}  // namespace quib
