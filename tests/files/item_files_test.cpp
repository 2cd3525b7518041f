// Covers, portraits and first file children found through the tree.
#include "files/recognition/item_files.h"

#include "editing/editing_fixture.h"
#include "model/type_ids.h"
#include "model/type_table.h"

namespace quib::test {
namespace {

class ItemFilesTest : public EditingTest {
protected:
    std::string chars(int type) { return types.tx_tx2TxChars(type, false, false); }
    const TxCharList types;
    static std::string indent(int depth) { return std::string(static_cast<size_t>(depth), '\t'); }
    std::string fileFirst(const std::string& text) {
        return the_fileFirstText(node(text), store(), core().session().loader());
    }
    std::string cover(const std::string& text) {
        return the_musicCover(node(text), store(), core().session().loader());
    }
    std::string portrait(const std::string& text) {
        return the_peopleIMG(node(text), store(), core().session().loader());
    }
};

TEST_F(ItemFilesTest, covers_portraits_and_first_files) {
    open({"Root", indent(1) + chars(txMusicBlue) + "Album", "\t\t",
          "\t\t" + chars(txGrafic) + "cover", "\t\t\t" + chars(txFile) + "/m/cover.jpg",
          "\t\t" + chars(txNoteMusikMedium) + "Song", "\t\t\t" + chars(txFile) + "/m/song.mp3",
          "\t\t\t" + chars(txNoteMusikMedium) + "Part",
          indent(1) + chars(txMusicBlue) + "Bare album", "\t\t. note",
          "\t\t" + chars(txGrafic) + "late picture", "\t\t\t" + chars(txFile) + "/m/late.jpg",
          indent(1) + chars(txAuthor) + "Ada Lovelace  1815", "\t\t" + chars(txGrafic) + "portrait",
          "\t\t\t" + chars(txFile) + "/p/ada.png",
          "\t\t" + chars(txUnknownZitatKontakt) + "Ada  letters",
          "\t\t" + chars(txUnknownZitatKontakt) + "Babbage  letters", "\t. plain"});
    EXPECT_EQ(fileFirst("Song"), "/m/song.mp3");
    EXPECT_EQ(fileFirst("plain"), "");
    EXPECT_EQ(cover("Album"), "/m/cover.jpg");
    EXPECT_EQ(cover("Song"), "/m/cover.jpg");
    EXPECT_EQ(cover("Part"), "/m/cover.jpg");  // a title inside a title
    // The scan stops at the first child that is neither a blank line nor a picture.
    EXPECT_EQ(cover("Bare album"), "");
    EXPECT_EQ(cover("plain"), "");
    EXPECT_EQ(portrait("Ada Lovelace  1815"), "/p/ada.png");
    // A part of a person whose name starts the person's text shares the portrait.
    EXPECT_EQ(portrait("Ada  letters"), "/p/ada.png");
    EXPECT_EQ(portrait("Babbage  letters"), "");
}

}  // namespace
}  // namespace quib::test
