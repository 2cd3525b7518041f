// Playlists built from an item's children into the download folder, and the check for
// missing files before a playlist plays.
#include <filesystem>

#include "model/type_ids.h"
#include "music/music_fixture.h"

namespace quib::test {
namespace {

// Fixture whose download folder is a fresh temporary directory, so every file a test finds there
// was written by the code under test.
class PlaylistTest : public MusicTest {
protected:
    void SetUp() override {
        MusicTest::SetUp();
        // m3u_build writes playlists into settings.down, so pointing it at the temporary folder
        // keeps them out of any real folder and lets playlists() see them.
        settings.down = downloads.path();
    }
    // Returns bare file names in directory order, which is unspecified; the tests only compare
    // lists holding a single name.
    std::vector<std::string> playlists() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(downloads.path()))
            names.push_back(entry.path().filename().string());
        return names;
    }
    TempDir downloads;
};

TEST_F(PlaylistTest, three_music_children_with_one_missing_save_three_lines_and_report_one) {
    writeMp3(mp3("a.mp3"), 1, {});
    writeMp3(mp3("b.mp3"), 1, {});
    // Under the selected item are three music items: one over an existing file, one over a missing
    // file, and one whose note comes before its file. The last plain child is not music and is
    // left out, so the playlist gets three lines.
    openMusic({"Root", "\t. Mix 2024", "\t\t_#one", "\t\t\t# " + mp3("a.mp3"), "\t\t_#two",
               "\t\t\t# " + mp3("gone.mp3"), "\t\t_#three", "\t\t\t. a note",
               "\t\t\t# " + mp3("b.mp3"), "\t\t. not music"});
    // The clock becomes the name's time part: 26_1213_2005_09 is the two-digit year, month and
    // day, hour and minute, then seconds.
    clock().set({2026, 12, 13, 20, 5, 9});
    select(node("Mix 2024"));
    ui.answerNext(Answer::Ok);
    EXPECT_TRUE(music().m3u_build());
    EXPECT_EQ(ui.questions(), std::vector<std::string>{"Create new M3U-file and tree-item?"});
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"3 items playlist saved",
                                        "1 file(s) not available, list copied to clipboard"}));
    // Only the missing path lands on the clipboard, ended by CRLF. The playlist itself keeps all
    // three paths, each ended by a plain newline.
    EXPECT_EQ(clipboard.text(), mp3("gone.mp3") + "\r\n");
    const std::string name = "play__Mix 2024  - 26_1213_2005_09.m3u";
    EXPECT_EQ(playlists(), std::vector<std::string>{name});
    EXPECT_EQ(readFile(downloads.file(name)),
              mp3("a.mp3") + "\n" + mp3("gone.mp3") + "\n" + mp3("b.mp3") + "\n");
    // The new playlist's item is the first child, holding the file.
    TreeNode* first = node("Mix 2024")->child(0);
    // The file child is checked only after loadAll has read the new item's children.
    loadAll(first);
    ASSERT_GT(first->childCount(), 0);
    EXPECT_EQ(first->type(), txContendInlay);
    EXPECT_EQ(first->child(0)->text(), downloads.file(name));
}

TEST_F(PlaylistTest, long_item_texts_are_cut_around_two_tildes) {
    writeMp3(mp3("a.mp3"), 1, {});
    // The 91-character text is cut to its first 50 and last 29 characters around '~~'. The middle
    // eleven, including the dot, are dropped, so the cut part is 81 characters.
    const std::string text = std::string(60, 'a') + "." + std::string(30, 'z');
    openMusic({"Root", "\t. " + text, "\t\t# " + mp3("a.mp3")});
    clock().set({2026, 1, 2, 3, 4, 5});
    select(node(text));
    ui.answerNext(Answer::Ok);
    EXPECT_TRUE(music().m3u_build());
    EXPECT_EQ(playlists(),
              std::vector<std::string>{"play__" + std::string(50, 'a') + "~~" +
                                       std::string(29, 'z') + "  - 26_0102_0304_05.m3u"});
}

TEST_F(PlaylistTest, an_existing_playlist_is_reused_with_its_old_lines_first) {
    writeMp3(mp3("a.mp3"), 1, {});
    // An existing playlist that already holds a header line and one path.
    writeFile(downloads.file("old.m3u"), "#EXTM3U\n/old/one.mp3\n");
    // The ';_' child is a txContendInlay playlist item whose file child points at old.m3u;
    // m3u_build finds it among the selected item's children.
    openMusic({"Root", "\t. Mix", "\t\t;_playList:  -  old (m3u)",
               "\t\t\t# " + downloads.file("old.m3u"), "\t\t# " + mp3("a.mp3")});
    ASSERT_EQ(node("playList:  -  old (m3u)")->type(), txContendInlay);
    select(node("Mix"));
    // Yes reuses the found file. No to the overwrite question appends, so the old lines stay ahead
    // of the new path and no second file is made.
    ui.answerNext(Answer::Yes);
    ui.answerNext(Answer::No);
    EXPECT_TRUE(music().m3u_build());
    EXPECT_EQ(ui.questions(),
              (std::vector<std::string>{"Existing M3U-file found in list:\r\r" +
                                            downloads.file("old.m3u") + "\r\rRe-use file?",
                                        "Overwrite (delete, substitute) old list content?"}));
    EXPECT_EQ(readFile(downloads.file("old.m3u")), "#EXTM3U\n/old/one.mp3\n" + mp3("a.mp3") + "\n");
    EXPECT_EQ(playlists(), std::vector<std::string>{"old.m3u"});
}

TEST_F(PlaylistTest, refusals_say_why) {
    openMusic({"Root", "\t. Empty", "\t\t. note"});
    select(node("Empty"));
    EXPECT_FALSE(music().m3u_build());
    // The same empty item is still selected, yet the second message is about the folder, so the
    // download directory is checked before the children.
    settings.down = downloads.file("nowhere");
    EXPECT_FALSE(music().m3u_build());
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{
                                 "No media-items or media-files found in item-childs",
                                 "Download Directory not found:\r" + downloads.file("nowhere") +
                                     "\r\rredefine in main menu 'settings'"}));
    EXPECT_TRUE(playlists().empty());
}

struct CheckCase {
    std::string lines;  // "A" an existing file, "M" a missing one
    Answer answer;
    // Expected return of m3u_checkMissing; true lets the playlist go on.
    bool goesOn;
    // Whether the missing-file question is expected; an answer is queued only then.
    bool asked;
};

class MissingCheck : public PlaylistTest, public testing::WithParamInterface<CheckCase> {};

TEST_P(MissingCheck, asks_only_for_missing_files_and_copies_them_on_yes) {
    writeMp3(mp3("a.mp3"), 1, {});
    // A header and a blank line come first. The question counts only path lines, so 'AMA' gives
    // 'missed 1 of 3'.
    std::string content = "#EXTM3U\n\n";
    for (char c : GetParam().lines) content += (c == 'A' ? mp3("a.mp3") : mp3("gone.mp3")) + "\r\n";
    writeFile(downloads.file("list.m3u"), content);
    openMusic({"Root"});
    if (GetParam().asked) ui.answerNext(GetParam().answer);
    EXPECT_EQ(music().m3u_checkMissing(downloads.file("list.m3u")), GetParam().goesOn);
    if (GetParam().asked)
        EXPECT_EQ(ui.questions(),
                  std::vector<std::string>{"M3U file missed 1 of " +
                                           std::to_string(GetParam().lines.size()) +
                                           " files\r\rcancel and copy list to clipboard?"});
    // Only a Yes to the question copies the missing path. No goes on and leaves the clipboard
    // empty.
    EXPECT_EQ(clipboard.text(),
              GetParam().answer == Answer::Yes && GetParam().asked ? mp3("gone.mp3") + "\r\n" : "");
}

// With all files present no question is asked and the list goes on. With one missing, Yes cancels
// and No goes on.
INSTANTIATE_TEST_SUITE_P(Playlists, MissingCheck,
                         testing::Values(CheckCase{"AA", Answer::Yes, true, false},
                                         CheckCase{"AMA", Answer::Yes, false, true},
                                         CheckCase{"AM", Answer::No, true, true}));

}  // namespace
}  // namespace quib::test
