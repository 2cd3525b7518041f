// Tag sync on real MP3 files: the item text is written into the version 2 tag after the
// dialog, and nothing changes a file when a text does not parse, the user cancels or the
// write fails.
#include <sys/resource.h>
#include <taglib/commentsframe.h>

#include <csignal>

#include "model/type_ids.h"
#include "music/music_fixture.h"

namespace quib::test {
namespace {

// Item text in the form the parser reads: artist, '.' and year, album closed by the label ':
// -', track between dashes, title, duration, then trailing parts. kTagged holds the same values,
// so a file tagged with it is in step.
const std::string kSong =
    "Beatles - .1969 - Abbey Road:    -03-  Something  - (0:10) - mur.nil "
    "- // mp3:128";
const Mp3Fields kTagged{"Beatles", "Abbey Road", "Something", 1969, 3};

class TagSyncTest : public MusicTest {
protected:
    // One music item with `text` over the file `name`.
    void openSong(const std::string& text, const std::string& name = "song.mp3") {
        // The music item has the file as its only child; sync() looks the item up by its text.
        openMusic({"Root", "\t_#" + text, "\t\t# " + mp3(name)});
    }
    // In these tests the result is 0 when nothing is written, 1 for a saved tag, and -1 for an
    // error or a cancelled dialog.
    int sync(bool single = true) {
        return music().mp3_tagSync(node(songText), single, deleteFrames);
    }
    // Must equal the text passed to openSong, since sync() finds the item by it.
    std::string songText = kSong;
    // Preset of the delete-frames box passed to mp3_tagSync; the dialog records it in
    // dialogs.presets.
    bool deleteFrames = false;
};

TEST_F(TagSyncTest, an_item_in_step_changes_nothing_and_names_the_file_ok) {
    // The file name already follows the default format, so neither the tags nor the name differ
    // and no dialog opens.
    writeMp3(mp3("Beatles -1969- Abbey Road -3- Something.mp3"), 10, kTagged);
    openSong(kSong, "Beatles -1969- Abbey Road -3- Something.mp3");
    const std::string before = readFile(mp3("Beatles -1969- Abbey Road -3- Something.mp3"));
    EXPECT_EQ(sync(), 0);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Same file TAGs.\rFileName OK."});
    EXPECT_EQ(readFile(mp3("Beatles -1969- Abbey Road -3- Something.mp3")), before);
    EXPECT_TRUE(dialogs.views.empty());
}

TEST_F(TagSyncTest, saved_differences_reach_the_tag_and_the_file_name_question_follows) {
    // Title and year differ from the item. BothTags writes both tag versions, so the save has to
    // update both.
    writeMp3(mp3("song.mp3"), 10, {"Beatles", "Abbey Road", "Somethin", 1970, 3}, BothTags);
    openSong(kSong);
    // The first choice accepts the dialog and the second leaves the delete box unticked; Ok then
    // answers the file-name question.
    dialogs.choices.push_back({true, false});
    ui.answerNext(Answer::Ok);
    EXPECT_EQ(sync(), 1);
    ASSERT_EQ(dialogs.views.size(), 1u);
    EXPECT_EQ(dialogs.views[0].tag.title, "Somethin");
    EXPECT_EQ(dialogs.views[0].wanted.title, "Something");
    EXPECT_EQ(dialogs.views[0].fileName, "song.mp3");
    // Both tag versions now hold the item's fields, while length and bit rate, read from the
    // audio, are unchanged.
    const Mp3Tags tags = tagsOf(mp3("song.mp3"));
    const TagFields wanted{"Beatles", "1969", "Abbey Road", "3", "Something"};
    EXPECT_EQ(tags.v2, wanted);
    EXPECT_EQ(tags.v1, wanted);
    EXPECT_EQ(tags.seconds, 10);
    EXPECT_EQ(tags.kbits, 128);
    // The changed tags are not announced twice: the question has no "Same file TAGs." then.
    ASSERT_EQ(ui.questions().size(), 1u);
    EXPECT_EQ(ui.questions()[0].rfind("Different fileName!\r\rCopy new fileName to clipboard?", 0),
              0u);
    // The new name is the default format filled from the item's artist, year, album, track and
    // title, without an extension.
    EXPECT_EQ(clipboard.text(), "Beatles -1969- Abbey Road -3- Something");
    EXPECT_EQ(session().tree().selected()->text(), mp3("song.mp3"));
}

TEST_F(TagSyncTest, the_file_name_format_file_is_made_with_its_lines_and_its_first_line_used) {
    writeMp3(mp3("song.mp3"), 10, kTagged);
    openSong(kSong);
    // Asking for the format creates the file in the data folder with the default first line
    // followed by explanatory lines.
    EXPECT_EQ(music().fileNameFormat(), "<artist> -<year>- <album> -<track>- <title>");
    EXPECT_EQ(readFile(data.file("mp3_filename_format.txt")),
              "<artist> -<year>- <album> -<track>- <title>\n\n\n"
              "only the first line of this file will be processed\n\n"
              "labels indicated by \"<\" and \">\" will be replaced with the current values\n\n"
              "this file will generated new if not exists\n");
    // Only the first line counts. The changed format makes the name differ even though the tags
    // are equal.
    writeFile(data.file("mp3_filename_format.txt"), "<track>. <title>\r\nignored\r\n");
    // Cancel refuses the clipboard copy; the tags were already equal, so the result stays 0.
    ui.answerNext(Answer::Cancel);
    EXPECT_EQ(sync(), 0);
    ASSERT_EQ(ui.questions().size(), 1u);
    EXPECT_EQ(ui.questions()[0].rfind("Same file TAGs.\r\rDifferent fileName!", 0), 0u);
    EXPECT_NE(ui.questions()[0].find("PATH:  " + data.path() + "/ )"), std::string::npos);
    EXPECT_EQ(clipboard.text(), "");
}

struct YearCase {
    // Year stored in the file before the sync; 0 writes no year.
    unsigned int tagYear;
    int result;
};

class UnknownYear : public TagSyncTest, public testing::WithParamInterface<YearCase> {};

TEST_P(UnknownYear, clears_the_year_tag_only_when_it_had_one) {
    writeMp3(mp3("song.mp3"), 10, {"Beatles", "Abbey Road", "Something", GetParam().tagYear, 3});
    songText = "Beatles - .???? - Abbey Road:    -03-  Something  - (0:10) - mur.nil - // mp3:128";
    openSong(songText);
    // Only a file that had a year differs from the item, so only then does the dialog open and
    // need a choice. The other case returns 0 without a dialog.
    if (GetParam().result == 1) dialogs.choices.push_back({true, false});
    EXPECT_EQ(sync(false), GetParam().result);
    EXPECT_EQ(tagsOf(mp3("song.mp3")).v2.year, "");
}

INSTANTIATE_TEST_SUITE_P(TagSync, UnknownYear, testing::Values(YearCase{1969, 1}, YearCase{0, 0}));

TEST_F(TagSyncTest, an_untagged_file_is_tagged_unknown_even_when_the_dialog_is_cancelled) {
    // NoTags writes audio without any tag.
    writeMp3(mp3("song.mp3"), 10, {}, NoTags);
    openSong(kSong);
    // The cancelled dialog gives -1. The 'unknown' tag written before the dialog stays in the
    // file, and the dialog already showed it.
    dialogs.choices.push_back({false, false});
    EXPECT_EQ(sync(), -1);
    const Mp3Tags tags = tagsOf(mp3("song.mp3"));
    EXPECT_TRUE(tags.hasV2);
    EXPECT_EQ(tags.v2.artist, "unknown");
    ASSERT_EQ(dialogs.views.size(), 1u);
    EXPECT_EQ(dialogs.views[0].tag.artist, "unknown");
}

TEST_F(TagSyncTest, a_version_1_tag_gives_the_new_version_2_tag_its_fields) {
    // Only a version 1 tag is present. The version 2 tag built from it equals the item, so no
    // dialog opens and only the file-name question remains, cancelled here.
    writeMp3(mp3("song.mp3"), 10, kTagged, V1);
    openSong(kSong);
    ui.answerNext(Answer::Cancel);
    EXPECT_EQ(sync(), 0);
    EXPECT_EQ(tagsOf(mp3("song.mp3")).v2,
              (TagFields{"Beatles", "1969", "Abbey Road", "3", "Something"}));
}

TEST_F(TagSyncTest, a_text_that_lost_its_album_end_reports_it_and_leaves_the_file) {
    writeMp3(mp3("song.mp3"), 10, {"Other", "Other", "Other", 2000, 1});
    // Three spaces come before '-03-' instead of four, so the album end label ':    -' is absent
    // and parsing stops before the file is touched.
    songText = "Beatles - .1969 - Abbey Road:   -03-  Something  - (0:10) - mur.nil - // mp3:128";
    openSong(songText);
    const std::string before = readFile(mp3("song.mp3"));
    EXPECT_EQ(sync(), -1);
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"Album end label not found: ':    -'\r\rin: " + songText});
    EXPECT_EQ(readFile(mp3("song.mp3")), before);
}

struct BadFile {
    std::string name;
    std::string bytes;  // none: the file is not there
    std::string message;
};

class BadFiles : public TagSyncTest, public testing::WithParamInterface<BadFile> {};

TEST_P(BadFiles, give_a_message_naming_them_and_change_nothing) {
    // An empty bytes field writes no file, which gives the not-found case.
    if (!GetParam().bytes.empty()) writeFile(mp3(GetParam().name), GetParam().bytes);
    openSong(kSong, GetParam().name);
    EXPECT_EQ(sync(), -1);
    ASSERT_EQ(ui.messages().size(), 1u);
    const std::string path = mp3(GetParam().name);
    // Cases without their own message expect the generic not-MPEG text followed by the path. The
    // others expect the path, a blank line, then the message.
    EXPECT_EQ(ui.messages()[0], GetParam().message.empty()
                                    ? "not an MPEG audio file (or its tags are damaged):\r" + path
                                    : path + "\r\r" + GetParam().message);
    if (!GetParam().bytes.empty()) EXPECT_EQ(readFile(path), GetParam().bytes);
}

// Four refusals: a name without the mp3 extension, a missing file, plain text named .mp3, and a
// short file named tag-only.mp3.
INSTANTIATE_TEST_SUITE_P(
    TagSync, BadFiles,
    testing::Values(BadFile{"notes.txt", "text", "Error - MP3 files only"},
                    BadFile{"gone.mp3", "", "file not found"},
                    BadFile{"text.mp3", std::string(5000, 'x'), ""},
                    BadFile{"tag-only.mp3",
                            std::string("ID3\x04\0\0\0\0\0\x0a", 10) + std::string(10, '\0'), ""}));

TEST_F(TagSyncTest, the_ticked_box_deletes_every_frame_of_the_offered_kinds) {
    writeMp3(mp3("song.mp3"), 10, {"Beatles", "Abbey Road", "Old", 1969, 3});
    {
        // TagLib fills one comments frame through setComment, and addFrame hands over a second,
        // empty one, so the tag holds two COMM frames.
        TagLib::MPEG::File file(mp3("song.mp3").c_str());
        TagLib::ID3v2::Tag* tag = file.ID3v2Tag(true);
        tag->setComment("first comment");
        tag->addFrame(new TagLib::ID3v2::CommentsFrame(TagLib::String::Latin1));
        // Only the version 2 tag is saved, and StripNone removes no other tag.
        file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone);
    }
    openSong(kSong);
    deleteFrames = true;
    // Accept and tick the delete box; Cancel answers the file-name question, so the result 1 comes
    // from the tag save.
    dialogs.choices.push_back({true, true});
    ui.answerNext(Answer::Cancel);
    EXPECT_EQ(sync(), 1);
    EXPECT_EQ(dialogs.presets, std::vector<bool>{true});
    ASSERT_EQ(dialogs.views.size(), 1u);
    // Only comment frames are offered for deletion. The frame list shows every frame sorted by id,
    // with comment contents shortened to '[...]'.
    EXPECT_EQ(dialogs.views[0].droppable, std::vector<std::string>{"COMM"});
    EXPECT_EQ(dialogs.views[0].frames,
              (std::vector<std::string>{"COMM  =  [...]", "COMM  =  [...]", "TALB  =  Abbey Road",
                                        "TDRC  =  1969", "TIT2  =  Old", "TPE1  =  Beatles",
                                        "TRCK  =  3"}));
    std::vector<std::string> ids;
    for (const TagFrame& frame : tagsOf(mp3("song.mp3")).frames) ids.push_back(frame.id);
    // Both comment frames are gone and the five text frames remain in this order.
    EXPECT_EQ(ids, (std::vector<std::string>{"TPE1", "TALB", "TIT2", "TDRC", "TRCK"}));
}

// The write fails as on a full disk: the process may not make files larger than a few bytes.
TEST_F(TagSyncTest, a_failed_write_leaves_the_file_byte_for_byte) {
    writeMp3(mp3("song.mp3"), 10, {"Beatles", "Abbey Road", "Old", 1969, 3});
    openSong(kSong);
    const std::string before = readFile(mp3("song.mp3"));
    dialogs.choices.push_back({true, false});
    // RLIMIT_FSIZE caps file size for the whole process, so the old limit is kept and restored
    // right after the sync.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 4096;
    // Going over the limit raises SIGXFSZ, which ends the process by default; with the signal
    // ignored, the write fails instead and the sync must report it.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const int result = sync();
    // Restored before any assertion, so a failing check cannot leave the cap in place for later
    // tests.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(result, -1);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].rfind("tags not written: ", 0), 0u) << ui.messages()[0];
    EXPECT_EQ(readFile(mp3("song.mp3")), before);
}

TEST_F(TagSyncTest, the_command_over_children_counts_and_reports_wrong_items) {
    writeMp3(mp3("a.mp3"), 10, kTagged);
    writeMp3(mp3("b.mp3"), 10, {"Beatles", "Abbey Road", "Old", 1969, 3});
    writeMp3(mp3("c.mp3"), 10, {"Beatles", "Abbey Road", "Old", 1969, 3});
    // Four music items follow: one in step, one with a new title, one whose child is a note, and
    // one with a newer title. The last plain child is not music.
    openMusic({"Root", "\t. list", "\t\t_#" + kSong, "\t\t\t# " + mp3("a.mp3"),
               "\t\t_#Beatles - .1969 - Abbey Road:    -03-  New  - (0:10)",
               "\t\t\t# " + mp3("b.mp3"), "\t\t_#no file child", "\t\t\t. note",
               "\t\t_#Beatles - .1969 - Abbey Road:    -03-  Newer  - (0:10)",
               "\t\t\t# " + mp3("c.mp3"), "\t\t. not music"});
    select(node("list"));
    // Choices are used in dialog order: the item over b.mp3 is saved, and the dialog for c.mp3 is
    // cancelled.
    dialogs.choices = {{true, false}, {false, false}};
    music().tagSyncCommand();
    // The item without a file child is reported by its text. The summary counts one save out of
    // the two dialogs shown.
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"worng condition in\r\rno file child",
                                                       "1/2 updates saved"}));
    EXPECT_EQ(tagsOf(mp3("b.mp3")).v2.title, "New");
    EXPECT_EQ(tagsOf(mp3("c.mp3")).v2.title, "Old");
}

struct SummaryCase {
    std::vector<std::string> children;
    std::string message;
};

class Summaries : public TagSyncTest, public testing::WithParamInterface<SummaryCase> {};

TEST_P(Summaries, without_saves_say_how_many_were_in_step) {
    writeMp3(mp3("a.mp3"), 10, kTagged);
    std::vector<std::string> lines = {"Root", "\t. list"};
    for (const std::string& child : GetParam().children) lines.push_back("\t\t" + child);
    // Each 'A.MP3' placeholder becomes the file child line, one level below the music item before
    // it.
    for (std::string& line : lines)
        if (line.find("A.MP3") != std::string::npos) line = "\t\t\t# " + mp3("a.mp3");
    openMusic(lines);
    select(node("list"));
    music().tagSyncCommand();
    EXPECT_EQ(ui.messages(), std::vector<std::string>{GetParam().message});
}

// A list without music items, and two in-step items sharing one file, which are both counted as
// OK.
INSTANTIATE_TEST_SUITE_P(TagSync, Summaries,
                         testing::Values(SummaryCase{{". note"}, "there is nothing to do"},
                                         SummaryCase{{"_#" + kSong, "A.MP3", "_#" + kSong, "A.MP3"},
                                                     "2  files OK"}));

}  // namespace
}  // namespace quib::test
