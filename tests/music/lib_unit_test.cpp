// The library unit and the tag editor on real stores: items made, moved and edited through
// the editor, so undo takes them back.
#include "music/music_fixture.h"
#include "store/unique_text.h"

namespace quib::test {
namespace {

class LibUnitTest : public MusicTest {};

struct UnitCase {
    std::string artist;
    std::string key;      // of the unit
    std::string letters;  // of the artist index
    // (a one-letter artist: the unit key takes the group text's next character)
};

// Runs the LibUnitTest body once for each UnitCase below.
class Keys : public LibUnitTest, public testing::WithParamInterface<UnitCase> {};

// The song item leaves the Music folder and ends up under a new album group item, which sits under
// a new artist index item. The dump shows depth by indent, then each item's type number and text,
// including the empty items made with them.
TEST_P(Keys, make_the_artist_and_unit_items_around_the_music_item) {
    writeMp3(mp3("s.mp3"), 1, {GetParam().artist, "Album", "Song", 1969, 1});
    openMusic({"Root", "\t. Music", "\t\t_#song item", "\t\t\t# " + mp3("s.mp3")});
    select(node("song item"));
    ui.answerNext(Answer::Ok);
    EXPECT_TRUE(music().mp3_libUnit());
    // The group text is artist, year and album from the MP3 tag, each separated by padded dashes.
    const std::string group = GetParam().artist + "   - .1969 -   Album";
    const std::string index = GetParam().artist + "   -   // musicBox.ix.i" + GetParam().letters;
    EXPECT_EQ(dump(),
              "1 Root\n"
              "  5 Music\n"
              "    43 " +
                  index +
                  "\n"
                  "      57 " +
                  group + "   -   // musicBox.ix.s" + GetParam().key +
                  "\n"
                  "        58 song item\n"
                  "          83 " +
                  mp3("s.mp3") +
                  "\n"
                  "        7  \n"
                  "        7  \n"
                  "    7  \n");
}

// From the rows: "The Beatles" gives thebe for both keys, and "A Band" gives ab. The one-letter
// "X" gives x- for the unit and x# for the index.
INSTANTIATE_TEST_SUITE_P(LibUnit, Keys,
                         testing::Values(UnitCase{"The Beatles", "thebe", "thebe"},
                                         UnitCase{"A Band", "ab", "ab"},
                                         UnitCase{"X", "x-", "x#"}));

TEST_F(LibUnitTest, an_artist_named_above_gets_no_second_artist_item_and_cancel_makes_nothing) {
    writeMp3(mp3("s.mp3"), 1, {"Queen", "Album", "Song", 1975, 1});
    // The artist item above already carries the index key iqu, so only the album group is made. It
    // goes inside "albums", and its unit key becomes squ.
    openMusic({"Root", "\t! Queen   -   // musicBox.ix.iqu", "\t\t. albums", "\t\t\t_#song",
               "\t\t\t\t# " + mp3("s.mp3")});
    select(node(mp3("s.mp3")));
    // Cancel returns false; the dump taken after it is the baseline that the Ok run must change.
    ui.answerNext(Answer::Cancel);
    EXPECT_FALSE(music().mp3_libUnit());
    const std::string before = dump();
    ui.answerNext(Answer::Ok);
    EXPECT_TRUE(music().mp3_libUnit());
    EXPECT_NE(dump(), before);
    EXPECT_EQ(node("albums")->child(0)->text(),
              "Queen   - .1975 -   Album   -   // musicBox.ix.squ");
    EXPECT_EQ(node("albums")->child(0)->child(0)->text(), "song");
}

TEST_F(LibUnitTest, unique_texts_count_up_from_two) {
    openMusic({"Root", "\t. taken", "\t. taken - [quIb=2]"});
    // A text not in the store comes back unchanged. A taken text gets " - [quIb=n]", with n
    // counted up from 2 past each suffix already used, here 3.
    EXPECT_EQ(uniqueText(store(), "free"), "free");
    EXPECT_EQ(uniqueText(store(), "taken"), "taken - [quIb=3]");
}

TEST_F(LibUnitTest, the_tag_editor_commits_its_fields_as_an_edit) {
    const std::string text =
        "Beatles - .1969 - Abbey Road:    -03-  Somethin  - (3:03) - mur.nil - // mp3:128";
    openMusic({"Root", "\t_#" + text});
    select(node(text));
    // The scripted editor changes the title and fills the first-name field with "The", which the
    // text shows as "Beatles, The".
    dialogs.editorAnswer = [](EditorFields& fields) {
        fields.value[EditorFields::Title] = "Something";
        fields.value[EditorFields::First] = "The";
    };
    const std::string edited =
        "Beatles, The - .1969 - Abbey Road:    -03-  Something  - (3:03) - mur.nil - // mp3:128";
    ui.answerNext(Answer::Ok);
    EXPECT_TRUE(music().mp3_tagEditor());
    // The Ok answers this one question, which shows the rebuilt text after two CRs.
    EXPECT_EQ(ui.questions(), std::vector<std::string>{"Set new item text? =\r\r" + edited});
    EXPECT_EQ(root()->child(0)->text(), edited);
    EXPECT_EQ(root()->child(0)->type(), 58);
    // The new text went in as one edit, so a single undo brings back the old text.
    editor().undo();
    EXPECT_EQ(root()->child(0)->text(), text);
}

}  // namespace
}  // namespace quib::test
