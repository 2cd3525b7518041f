// quib-cli tagsync and playlist on a store built from tree text over MP3 files the test
// writes: the differences listed and written, exit codes, and the playlist file.
#include <filesystem>

#include "exchange/txt2db.h"
#include "files/music/mp3_tags.h"
#include "model/type_table.h"
#include "music/mp3_maker.h"
#include "store/store.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"

namespace quib::test {
namespace {

class MusicCli : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(cliPath())) << "build quib-cli first: " << cliPath();
        writeMp3(dir.file("a.mp3"), 1, {"Beatles", "Abbey Road", "Something", 1969, 3});
        writeMp3(dir.file("b.mp3"), 1, {"Beatles", "Abbey Road", "Old", 1969, 4});
        writeFile(dir.file("music.txt"),
                  "Root\n"
                  "\t. list\n"  // 2
                  "\t\t_#Beatles - .1969 - Abbey Road:    -03-  Something  - (0:01)\n"
                  "\t\t\t# " +
                      dir.file("a.mp3") +
                      "\n"
                      "\t\t_#Beatles - .1969 - Abbey Road:    -04-  New\xE9  - (0:01)\n"  // 5
                      "\t\t\t# " +
                      dir.file("b.mp3") +
                      "\n"
                      "\t\t_#Beatles - .1969 - Abbey Road:    -05-  Gone  - (0:01)\n"
                      "\t\t\t# " +
                      dir.file("gone.mp3") +
                      "\n"
                      "\t\t. note\n");
        TestUi ui;
        TxCharList types;
        Store store(ui);
        // The store file is built from the tree text and closed before any CLI run uses it.
        ASSERT_TRUE(txt2db(store, types, ui, dir.file("music.txt"), path).complete);
        store.DB_close();
    }
    // Reads back the ID3v2 title of a written file.
    std::string title(const std::string& file) {
        Mp3Tags tags;
        std::string error;
        EXPECT_TRUE(mp3_readTags(dir.file(file), tags, error)) << error;
        return tags.v2.title;
    }

    TempDir dir;
    std::string path = dir.file("music.quib");
};

TEST_F(MusicCli, tagsync_lists_differences_and_writes_them_on_request) {
    CliRun run = runCli("tagsync '" + path + "' 5");
    // Exit 2 means differences were found and not written. Each line holds file, field, tag value
    // and item value, separated by tabs, with the é printed as UTF-8.
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_EQ(run.out, dir.file("b.mp3") + "\ttitle\tOld\tNew\xC3\xA9\n");
    EXPECT_EQ(title("b.mp3"), "Old");
    run = runCli("tagsync '" + path + "' 5 --write");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // After --write the tag holds the item's title, so a third run finds nothing and exits 0.
    EXPECT_EQ(title("b.mp3"), "New\xE9");
    EXPECT_EQ(runCli("tagsync '" + path + "' 5").exitCode, 0);
}

TEST_F(MusicCli, tagsync_over_children_fails_for_a_missing_file) {
    // Over item 2's children: a.mp3 matches and b.mp3 is listed. gone.mp3 is missing, which turns
    // the exit code to 1. note has no file and adds nothing.
    const CliRun run = runCli("tagsync '" + path + "' 2");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, dir.file("b.mp3") + "\ttitle\tOld\tNew\xC3\xA9\n");
    EXPECT_EQ(run.err, "quib-cli: file not found:\n" + dir.file("gone.mp3") + "\n");
}

TEST_F(MusicCli, playlist_writes_the_children_and_names_missing_files) {
    const CliRun run = runCli("playlist '" + path + "' 2 '" + dir.file("out.m3u") + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Every file path is written one per line, the missing one too.
    EXPECT_EQ(readFile(dir.file("out.m3u")),
              dir.file("a.mp3") + "\n" + dir.file("b.mp3") + "\n" + dir.file("gone.mp3") + "\n");
    EXPECT_NE(run.err.find(dir.file("gone.mp3")), std::string::npos);
    // Item 9 is the note, which has no children: exit 1 and no playlist file.
    EXPECT_EQ(runCli("playlist '" + path + "' 9 '" + dir.file("x.m3u") + "'").exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.m3u")));
}

}  // namespace
}  // namespace quib::test
