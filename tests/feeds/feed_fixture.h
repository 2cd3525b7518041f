#pragma once
// A window core without a window on a real store, with feed files served by the local test
// server (Last-Modified is the served file's time) and a download folder in a temp folder.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/feed_commands.h"
#include "app/net_commands.h"
#include "app/subsystems.h"
#include "editing/editing_fixture.h"
#include "net_http/local_http_server.h"

namespace quib::test {

struct FeedItem {
    std::string title, date, link, author;
};

// An RSS 2.0 feed; `date` in RFC 822 form, or empty for none.
inline std::string rss(const std::string& title, const std::vector<FeedItem>& items) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rss version=\"2.0\"><channel>"
        "<title>" +
        title +
        "</title><link>http://example.org/</link>"
        "<description>About " +
        title + "</description>\n";
    for (const FeedItem& item : items) {
        text += "<item><title>" + item.title + "</title>";
        if (!item.date.empty()) text += "<pubDate>" + item.date + "</pubDate>";
        text += "<link>" + item.link + "</link>";
        if (!item.author.empty()) text += "<author>" + item.author + "</author>";
        text += "<description>Text of " + item.title + "</description></item>\n";
    }
    return text + "</channel></rss>\n";
}

// An Atom feed without dates.
inline std::string atomUndated(const std::vector<FeedItem>& items) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>Atom site</title>"
        "<link href=\"http://example.org/atom.xml\" rel=\"self\"/>\n";
    for (const FeedItem& item : items)
        text += "<entry><title>" + item.title + "</title><link href=\"" + item.link +
                "\"/><summary>S</summary></entry>\n";
    return text + "</feed>\n";
}

class FeedTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        if (!server().ok()) GTEST_SKIP() << "no local HTTP server (python3 and openssl needed)";
    }
    static LocalHttpServer& server() { return LocalHttpServer::shared(); }

    void open(const std::vector<std::string>& lines) {
        EditingTest::open(lines);
        core().settings().down = down.path();
        core().subsystems().net().options().tlsFirst = false;
    }
    FeedCommands& feeds() { return core().subsystems().feeds(); }

    // The served address (without scheme) of a feed file, written with its time `age` seconds
    // before or after the real now.
    std::string serve(const std::string& name, const std::string& bytes, int age) {
        const std::string path = server().filesFolder() + "/" + name;
        writeFile(path, bytes);
        std::filesystem::last_write_time(
            path, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(age));
        return server().address("/feedfile/" + name);
    }
    // The clock of the window at the real local now, moved by `minutes`.
    void clockAtNow(int minutes = 0) {
        const std::time_t t = std::time(nullptr) + minutes * 60;
        std::tm tm{};
        localtime_r(&t, &tm);
        clock().set(
            {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec});
    }
    std::vector<std::string> feedFiles() const {
        std::vector<std::string> names;
        const std::string folder = down.file("__rss");
        if (!std::filesystem::exists(folder)) return names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir down;
};

}  // namespace quib::test
