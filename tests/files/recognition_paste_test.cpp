// Files pasted into the main window's tree become typed, titled items with the file inside.
#include "editing/editing_fixture.h"
#include "editing/paste/paste_types.h"
#include "model/type_ids.h"
#include "recognition_fixtures.h"

namespace quib::test {
namespace {

// Adds nothing to EditingTest; both tests use its open, node, select, core, home, writeFile and
// loadAll as they stand.
class RecognitionPasteTest : public EditingTest {};

TEST_F(RecognitionPasteTest, pasted_files_become_typed_titled_items) {
    open({"Root", "\t. A"});
    writeFile(home.file("song.mp3"),
              id3v2({{"TPE1", "Cream"}, {"TALB", "Gears"}, {"TIT2", "Tales"}}) + mpegFrames(40));
    // The author "Ann Bee" is expected back last name first, as "Bee, Ann", the same turn
    // personName makes.
    writeFile(home.file("plan.pdf"), pdfWithInfo("/Title (Plan) /Author (Ann Bee)"));
    writeFile(home.file("site.url"), "[InternetShortcut]\r\nURL=https://example.org/\r\n");
    // The empty second string leaves no description, so the expected text goes straight from
    // "Tool" to the version.
    writeFile(home.file("tool.exe"), peWithVersion(versionInfo({"Tool", "", "ACME"})));
    select(node("A"));
    ClipboardContent content;
    content.files = {home.file("song.mp3"), home.file("plan.pdf"), home.file("site.url"),
                     home.file("tool.exe")};
    // The paste must report success, or the child checks below would run on an unchanged tree.
    ASSERT_TRUE(core().session().paster().pasteCommand(content, true));

    TreeNode* a = node("A");
    // Each pasted file becomes one child of the selected A, in the order of content.files.
    ASSERT_EQ(a->childCount(), 4);
    const struct {
        int type;
        std::string text;
        std::string file;
    } expected[] = {
        {txNoteMusikMedium,
         "Cream - .???? - Gears:    -xx-  Tales  - (0:01) - mur.nil - // mp3:128", "song.mp3"},
        {txContend, "Plan   /// Bee, Ann", "plan.pdf"},
        {txInternet, "example.org/", "site.url"},
        {txProgLokal, "Tool - vers.: 1.2.3.4   /// ACME", "tool.exe"},
    };
    for (int n = 0; n < 4; ++n) {
        TreeNode* item = a->child(n);
        // Loads the item in full before its children are counted and read.
        loadAll(item);
        EXPECT_EQ(item->type(), expected[n].type) << n;
        // Files carry their date in front; web addresses do not.
        const std::string& text = item->text();
        // Only the end of the text is compared, so the date in front of file items is left
        // unchecked.
        EXPECT_EQ(text.substr(text.size() - expected[n].text.size()), expected[n].text) << n;
        ASSERT_GE(item->childCount(), 1) << n;
        // The file itself sits in the first child, a txFile item whose text is the full path of
        // the pasted file.
        EXPECT_EQ(item->child(0)->type(), txFile);
        EXPECT_EQ(item->child(0)->text(), home.file(expected[n].file));
    }
    // The web item is the one case with nothing in front, so its whole text must match.
    EXPECT_EQ(a->child(2)->text(), "example.org/");
}

// Dropping onto a node from outside gives the same typed items as pasting, with the target given
// directly instead of by selection.
TEST_F(RecognitionPasteTest, dropped_files_become_typed_titled_items) {
    open({"Root", "\t. A"});
    // Mono, 8000 samples of 16 bits each second make 16000 bytes a second, so 16000 bytes give the
    // "(0:01)" looked for below.
    writeFile(home.file("beep.wav"), waveFile(1, 8000, 16, 16000));
    writeFile(home.file("report.itf.txt"), "line\n");
    ClipboardContent content;
    content.files = {home.file("beep.wav"), home.file("report.itf.txt")};
    ASSERT_TRUE(core().session().dropFromOutside(content, node("A"), true));
    TreeNode* a = node("A");
    ASSERT_EQ(a->childCount(), 2);
    EXPECT_EQ(a->child(0)->type(), txMusicRed);
    // Searched for in the middle, since the date in front and the size after it are not fixed.
    EXPECT_NE(a->child(0)->text().find(" - beep (wav) - (0:01) - (Mo / 8000 / 16 - "),
              std::string::npos);
    EXPECT_EQ(a->child(1)->type(), txQuibGreen);
    // The double extension ".itf.txt" makes a txQuibGreen item with a "quibTreeFile:" title, not a
    // plain text item.
    const std::string title = "quibTreeFile:  -  report (itf.txt)";
    EXPECT_EQ(a->child(1)->text().substr(a->child(1)->text().size() - title.size()), title);
}

}  // namespace
}  // namespace quib::test
