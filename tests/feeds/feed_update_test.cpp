// Updating channels against the local server: questions, downloads, pastes and undo.
#include <algorithm>

#include "feed_fixture.h"
#include "util/file_helpers.h"

namespace quib::test {

namespace {

// Three items, newest first, dated 11, 10 and 9 December. Only the newest has an author, which the
// first test expects to see in the form "Lee, Ann".
const std::vector<FeedItem> kThree = {
    {"Third news", "Fri, 11 Dec 2026 10:00:00 GMT", "http://example.org/3", "Ann Lee"},
    {"Second news", "Thu, 10 Dec 2026 10:00:00 GMT", "http://example.org/2", ""},
    {"First news", "Wed, 09 Dec 2026 10:00:00 GMT", "http://example.org/1", ""},
};

// Each test serves its feed files through serve(), opens a tree whose channel points at the served
// address, and then runs feeds().update() on that channel.
class FeedUpdateTest : public FeedTest {
protected:
    // A channel under the root whose address serves `name`.
    void openChannel(const std::string& address) {
        // The channel's own text carries the address after "   // ", and its first child is the
        // web item with the scheme. The checks test at the end shows that update() requires both.
        open({". root", "\t#> Test channel   // " + address, "\t\t#http://" + address});
        // This puts the window clock at the real local time, the same time that serve() shifts the
        // file times against, so a negative `age` gives a served file older than the clock.
        clockAtNow();
    }
    // In the group tests this is the group item, not a single channel.
    TreeNode* channel() { return root()->child(0); }
    // One update of the channel answering every question with Yes.
    bool updateYes(int questions) {
        // The answers are queued before update() runs, one per question the run is expected to
        // ask. The tests then check ui.questions() for the exact count.
        for (int i = 0; i < questions; ++i) ui.answerNext(Answer::Yes);
        // The selection is set first because update() can move it. The checks test compares the
        // selection afterwards.
        select(channel());
        return feeds().update(channel());
    }
    // This loads the children before counting them. Only direct children of type 155 or 156 count,
    // so the file line and the blanks of a download are left out.
    int entriesUnder(TreeNode* download) {
        loadAll(download);
        int n = 0;
        for (int i = 0; i < download->childCount(); ++i)
            n += download->child(i)->type() == 156 || download->child(i)->type() == 155;
        return n;
    }
};

TEST_F(FeedUpdateTest, first_update_files_every_entry_under_a_new_download_with_a_summary) {
    // The file's time is one hour before now. Because nothing is downloaded yet, the channel is
    // fetched.
    const std::string address = serve("news.xml", rss("News", kThree), -3600);
    openChannel(address);
    // Two questions are asked: one for this single channel, and then the confirmation listing the
    // channels to update.
    ASSERT_TRUE(updateYes(2));
    const std::vector<std::string> asked = ui.questions();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], "Update this channel ?\r\rTest channel");
    // 19 is the length of "Update 1 channels?" (18 characters) plus the "\r".
    EXPECT_EQ(asked[1].substr(0, 19), "Update 1 channels?\r");
    EXPECT_NE(asked[1].find(" - Test channel\r"), std::string::npos);

    // summary, the download (file, blank, entries, blank), the address
    ASSERT_EQ(channel()->childCount(), 3);
    TreeNode* summary = channel()->child(0);
    TreeNode* download = channel()->child(1);
    EXPECT_EQ(summary->type(), 12);
    EXPECT_NE(summary->text().find("  -  NEW RSS updates"), std::string::npos);
    loadAll(summary);
    ASSERT_EQ(summary->childCount(), 1);
    EXPECT_TRUE(summary->child(0)->isLink());
    // The summary's only child is a link whose text equals the download's text.
    EXPECT_EQ(summary->child(0)->text(), download->text());
    EXPECT_EQ(download->type(), 154);
    EXPECT_NE(download->text().find("[3 item pub at "), std::string::npos) << download->text();
    EXPECT_EQ(entriesUnder(download), 3);
    // The first child of the download is the saved feed file. Its text is a path that must exist
    // on disk.
    EXPECT_EQ(download->child(0)->type(), 83);
    EXPECT_TRUE(fileExists(download->child(0)->text()));
    // Index 2 skips the file line and the blank, so this is the first entry: "Third news", the
    // newest.
    const std::string third = download->child(2)->text();
    // The author "Ann Lee" appears as "Lee, Ann", and the link is shown as its host without the
    // scheme.
    EXPECT_NE(third.find("Third news   /// Lee, Ann   // example.org/"), std::string::npos)
        << third;
    loadAll(download->child(2));
    EXPECT_EQ(download->child(2)->child(0)->type(), 85);
    EXPECT_EQ(download->child(2)->child(0)->text(), "example.org/3");
    // The address item is now third, behind the summary and the download.
    EXPECT_EQ(channel()->child(2)->type(), 85);
}

TEST_F(FeedUpdateTest, later_updates_add_only_new_entries_and_keep_every_older_file) {
    std::vector<FeedItem> items = kThree;
    const std::string address = serve("news.xml", rss("News", items), -3600);
    openChannel(address);
    ASSERT_TRUE(updateYes(2));
    ASSERT_EQ(feedFiles().size(), 1u);

    // Unchanged since the download: nothing is fetched.
    serve("news.xml", rss("News", items), -3600);
    ui.clear();
    ASSERT_TRUE(updateYes(1));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"no update required; channel valid"});

    // Newer on the server but the same entries: fetched, found old, removed again.
    serve("news.xml", rss("News", items), 3600);
    ui.clear();
    ASSERT_TRUE(updateYes(2));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"There is nothing to do - no new feed item"});
    EXPECT_EQ(feedFiles().size(), 1u);

    // One new entry in the same minute: a download of its own beside the first one.
    items.insert(items.begin(),
                 {"Fourth news", "Sat, 12 Dec 2026 10:00:00 GMT", "http://example.org/4", ""});
    serve("news.xml", rss("News", items), 3600);
    // The path and bytes of the first download's file are taken before the next update, so the
    // test can show that the update leaves that file untouched.
    const std::string first = channel()->child(1)->child(0)->text();
    const std::string before = readFile(first);
    ui.clear();
    ASSERT_TRUE(updateYes(2));
    const std::vector<std::string> files = feedFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(readFile(first), before);
    // Both names end in the same twelve-digit stamp before ".xml".
    EXPECT_EQ(files[0].substr(files[0].size() - 16), files[1].substr(files[1].size() - 16));
    TreeNode* newest = nullptr;
    // The first type-154 child from the top is taken as the newest download, so the new download
    // must come before the older one.
    for (int i = 0; i < channel()->childCount() && !newest; ++i)
        if (channel()->child(i)->type() == 154) newest = channel()->child(i);
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(entriesUnder(newest), 1);
    EXPECT_NE(newest->child(2)->text().find("Fourth news"), std::string::npos);
}

// The summary and every channel's block are one step: one undo takes all of it back.
TEST_F(FeedUpdateTest, an_update_is_taken_back_by_one_undo) {
    const std::string address = serve("news.xml", rss("News", kThree), -3600);
    openChannel(address);
    const std::string before = dump();
    const StoreImage stored = image();
    ASSERT_TRUE(updateYes(2));
    ASSERT_NE(dump(), before);
    // The answers are queued for the questions that the undo of the update asks.
    ui.answerNext(Answer::Ok);  // "Delete the item:"
    ui.answerNext(Answer::Ok);  // "All sub-items will also be deletet<!>"
    editor().undo();
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(image(), stored);
    // After the undo, no step is left on the recorder.
    EXPECT_EQ(recorder().top(), 0);
}

// The store refuses a row in the middle of a channel's block (as a full disk does): nothing of
// the update stays, not the summary nor its link to a download item never made, and the run
// says so.
TEST_F(FeedUpdateTest, a_store_write_failing_midway_leaves_the_store_as_before) {
    const std::string address = serve("news.xml", rss("News", kThree), -3600);
    openChannel(address);
    const std::string before = dump();
    const StoreImage stored = image();
    // "counted" adds 1 to added.n after each row inserted into itemsTab, and "refuse" aborts an
    // insert once n is 4. Trace: inserts one to four see n at 0 to 3 and pass, and the fifth sees
    // 4 and is refused.
    execRaw(
        "CREATE TABLE added (n INTEGER); INSERT INTO added VALUES (0);"
        "CREATE TRIGGER counted AFTER INSERT ON itemsTab BEGIN UPDATE added SET n = n + 1; END;"
        "CREATE TRIGGER refuse BEFORE INSERT ON itemsTab WHEN (SELECT n FROM added) >= 4 "
        "BEGIN SELECT RAISE(ABORT, 'full'); END;");
    FeedRunReport report;
    ui.answerNext(Answer::Yes);
    ui.answerNext(Answer::Yes);
    select(channel());
    // update() returns false and sets report.notSaved. The tree, the store image and the recorder
    // must then match their state before the run.
    EXPECT_FALSE(feeds().update(channel(), &report));
    EXPECT_TRUE(report.notSaved);
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(image(), stored);
    EXPECT_EQ(recorder().top(), 0);
    // The feed file already downloaded for the failed run must be gone as well.
    EXPECT_TRUE(feedFiles().empty());
    const std::vector<std::string> messages = ui.messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(),
              "The feed update could not be saved to the store; nothing of it was kept and its "
              "downloads were removed.");
}

TEST_F(FeedUpdateTest, a_newest_download_without_stamp_is_always_offered) {
    // The served file is thirty days old, older than the clock, yet the run still offers the
    // update because the existing download's name has no stamp.
    const std::string address = serve("news.xml", rss("News", kThree), -86400 * 30);
    const std::string old = down.file("plain-name.xml");
    // The old download holds only "First news". The two entries it lacks are the ones expected
    // under the new download.
    writeFile(old, rss("News", {kThree[2]}));
    open({". root", "\t#> Test channel   // " + address, "\t\t#http://" + address,
          "\t\t#<.26.1201 - old download", "\t\t\t# " + old});
    clockAtNow();
    ASSERT_TRUE(updateYes(2));
    EXPECT_EQ(ui.questions().size(), 2u);
    // Only the two entries the old file did not have.
    TreeNode* newest = nullptr;
    for (int i = 0; i < channel()->childCount() && !newest; ++i)
        if (channel()->child(i)->type() == 154) newest = channel()->child(i);
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(entriesUnder(newest), 2);
}

TEST_F(FeedUpdateTest, a_group_of_twelve_lists_ten_names_and_updates_all) {
    std::vector<std::string> lines = {". root", "\t#> My feeds"};
    for (int i = 1; i <= 12; ++i) {
        const std::string name = "feed" + std::to_string(i) + ".xml";
        // Each of the twelve channels serves a single entry, so every one gets a download with
        // exactly one entry.
        const std::string address =
            serve(name, rss("Feed " + std::to_string(i), {kThree[0]}), -3600);
        lines.push_back("\t\t#> Channel " + std::to_string(i) + "   // " + address);
        lines.push_back("\t\t\t#http://" + address);
    }
    open(lines);
    clockAtNow();
    // Only two answers are needed for twelve channels: one for the lookup question and one for the
    // update question, each covering the whole group.
    ui.answerNext(Answer::Yes);
    ui.answerNext(Answer::Yes);
    select(channel());
    ASSERT_TRUE(feeds().update(channel()));
    const std::vector<std::string> asked = ui.questions();
    ASSERT_EQ(asked.size(), 2u);
    // The lookup question names only the first ten channels and counts the other two, here "and 2
    // channel more".
    std::string expected = "Look up 12 channels?\r\r";
    for (int i = 1; i <= 10; ++i) expected += "-  Channel " + std::to_string(i) + "\r";
    expected += "\rand 2 channel more";
    EXPECT_EQ(asked[0], expected);
    EXPECT_EQ(asked[1].substr(0, 20), "Update 12 channels?\r");
    // The update question ends in "..." rather than listing all twelve.
    EXPECT_EQ(asked[1].substr(asked[1].size() - 3), "...");
    // One summary before the first sub-channel, a blank line after it, and one link each.
    TreeNode* group = channel();
    TreeNode* summary = group->child(0);
    EXPECT_EQ(summary->type(), 12);
    EXPECT_EQ(group->child(1)->type(), 7);
    loadAll(summary);
    EXPECT_EQ(summary->childCount(), 12);
    EXPECT_EQ(feedFiles().size(), 12u);
    // Index 2 skips the summary and the blank line after it. Every remaining child is a
    // sub-channel whose first child must be its new download.
    for (int i = 2; i < group->childCount(); ++i) {
        TreeNode* sub = group->child(i);
        loadAll(sub);
        ASSERT_EQ(sub->child(0)->type(), 154) << sub->text();
        EXPECT_EQ(entriesUnder(sub->child(0)), 1);
    }
}

TEST_F(FeedUpdateTest, a_channel_that_cannot_be_reached_lets_the_others_go_on) {
    const std::string good = serve("good.xml", rss("Good", kThree), -3600);
    // No file is served under this name, so both the probe and the download of "Gone" fail.
    const std::string gone = server().address("/feedfile/gone.xml");
    open({". root", "\t#> Pair", "\t\t#> Gone   // " + gone, "\t\t\t#http://" + gone,
          "\t\t#> Good   // " + good, "\t\t\t#http://" + good});
    clockAtNow();
    // The probe fails and the download fails: both times the run goes on.
    for (Answer answer : {Answer::Yes, Answer::No, Answer::Yes, Answer::No}) ui.answerNext(answer);
    select(channel());
    ASSERT_TRUE(feeds().update(channel()));
    const std::vector<std::string> asked = ui.questions();
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[1], "Update abbrechen?");
    EXPECT_EQ(asked[2].substr(0, 20), "Update 2 channels?\r\r");
    EXPECT_EQ(asked[3], "Update abbrechen?");
    // Only "Good" leaves a feed file.
    EXPECT_EQ(feedFiles().size(), 1u);
    TreeNode* goodChannel = node("Good   // " + good);
    ASSERT_EQ(goodChannel->child(0)->type(), 154) << dump();
    EXPECT_EQ(entriesUnder(goodChannel->child(0)), 3);
    loadAll(node("Gone   // " + gone));
    // "Gone" keeps only its address item, with no summary or download added.
    EXPECT_EQ(node("Gone   // " + gone)->childCount(), 1);
}

TEST_F(FeedUpdateTest, checks_stop_the_run_before_anything_is_fetched) {
    const std::string good = server().address("/feedfile/x.xml");
    // The root's children are, in order: a channel with no child, a channel whose first child is a
    // bare host with no feed path, and a group whose sub-channel's text lacks the host of its
    // address. The x.xml file is never served, and nothing is fetched.
    open({". root", "\t#> Lone channel", "\t#> Site 127.0.0.1 ", "\t\t#http://127.0.0.1/",
          "\t#> Group", "\t\t#> Other name", "\t\t\t#http://" + good});
    // Each message is at the same index as the root child whose check it expects.
    const std::string messages[] = {
        "Not found: RSS-URL (txInternet) at first position inside this channel\r\rA channel "
        "needs the feed's address as its first child, a web item (#http://...). Or put the bare "
        "feed address under any item and press Ctrl+Enter on that item: it offers a NEW CHANNEL.",
        "This is not a RSS-URL (txInternet) at first position:\r\r127.0.0.1/",
        "Missing '" + feedHost(good) + "' as part of text in this channel node\r\r" +
            "Reference is the URL:\r" + good,
    };
    for (int i = 0; i < 3; ++i) {
        ui.clear();
        TreeNode* item = root()->child(i);
        select(item);
        EXPECT_FALSE(feeds().update(item));
        EXPECT_EQ(ui.messages(), std::vector<std::string>{messages[i]});
        // For the first item the selection stays on the item. For the other two it moves to the
        // item's first child, the one that failed its check.
        EXPECT_EQ(core().session().tree().selected(), i == 2   ? item->child(0)
                                                      : i == 1 ? item->child(0)
                                                               : item);
    }
    EXPECT_TRUE(feedFiles().empty());
}

}  // namespace

}  // namespace quib::test
