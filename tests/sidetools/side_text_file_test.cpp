// The side editor's file: byte-exact round trips in each encoding and line end, the size
// limit, and saving under a new name without replacing what was not asked for.
#include "sidetools/side_text_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"
#include "support/test_ui.h"
#include "util/file_helpers.h"
#include "util/file_writer.h"

namespace quib {
namespace {

// Reports a read failure together with the path, but the test goes on and compares against the
// empty result.
std::string fileBytes(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(readWholeFile(path, bytes)) << path;
    return bytes;
}

class SideTextFileTest : public testing::Test {
protected:
    test::TempDir dir;
    test::TestUi ui;
    // The file reports its errors through ui, so the tests can check the messages.
    SideTextFile file{ui};
};

TEST_F(SideTextFileTest, an_unchanged_text_is_saved_byte_for_byte) {
    const struct {
        const char* name;
        std::string bytes;
        const char* text;  // as the editor shows it (UTF-8)
    } cases[] = {
        {"cp1252 with CR LF",
         "Gr\xFC\xDF"
         "e \x80"
         "5\r\nzwei\r\n",
         "Grüße €5\nzwei\n"},
        {"UTF-8 with LF",
         "Gr\xC3\xBC\xC3\x9F"
         "e\nzwei",
         "Grüße\nzwei"},
        {"UTF-8 with BOM",
         "\xEF\xBB\xBF"
         "a\r\nb\r\n",
         "a\nb\n"},
        {"lone CR", "a\rb\r", "a\nb\n"},
        {"empty", "", ""},
    };
    // Each case writes its bytes, opens them, and saves the shown text unchanged; identical bytes
    // afterwards show that the encoding, any BOM and the line-end style were kept from the open.
    for (const auto& c : cases) {
        const std::string path = dir.file("round.txt");
        ASSERT_TRUE(writeFileAtomically(path, c.bytes));
        ASSERT_TRUE(file.open(path)) << c.name;
        // Every line end, including a lone CR, reaches the editor as "\n" and is written back in
        // the file's own style.
        EXPECT_EQ(file.text(), c.text) << c.name;
        ASSERT_TRUE(file.save(file.text())) << c.name;
        EXPECT_EQ(fileBytes(path), c.bytes) << c.name;
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SideTextFileTest, typed_text_keeps_the_files_encoding_and_line_end) {
    const struct {
        std::string before;
        const char* typed;
        std::string after;
    } cases[] = {
        {"\xE4\r\n", "ä\n€\n", "\xE4\r\n\x80\r\n"},
        {"a\r\n", "a\nä", "a\r\n\xC3\xA4"},  // plain ASCII reads as UTF-8, as in the panel
        {"\xE4\n", "ä\nД\n", "\xC3\xA4\n\xD0\x94\n"},  // Д has no Windows-1252 byte: UTF-8
        {"x\n", "x\ny\n", "x\ny\n"},
    };
    // Newly typed text is written in the file's encoding with its line end: an ASCII file counts
    // as UTF-8, and a character with no Windows-1252 byte turns the whole text into UTF-8, earlier
    // letters included.
    for (const auto& c : cases) {
        const std::string path = dir.file("typed.txt");
        ASSERT_TRUE(writeFileAtomically(path, c.before));
        ASSERT_TRUE(file.open(path));
        ASSERT_TRUE(file.save(c.typed));
        EXPECT_EQ(fileBytes(path), c.after) << c.typed;
    }
}

TEST_F(SideTextFileTest, files_the_text_panel_refuses_are_refused) {
    const std::string small = dir.file("small.txt"), large = dir.file("large.txt");
    ASSERT_TRUE(writeFileAtomically(small, "first"));
    ASSERT_TRUE(file.open(small));
    // A file of exactly kTextPanelLimit bytes is refused, while one byte less is accepted below.
    ASSERT_TRUE(writeFileAtomically(large, std::string(kTextPanelLimit, 'x')));
    EXPECT_FALSE(file.open(large));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{SideTextFile::tooLargeText(large)});
    // The text held before stays.
    EXPECT_EQ(file.path(), small);
    EXPECT_EQ(file.text(), "first");
    ASSERT_TRUE(writeFileAtomically(large, std::string(kTextPanelLimit - 1, 'x')));
    EXPECT_TRUE(file.open(large));
    // A missing file fails with a read message naming the path.
    EXPECT_FALSE(file.open(dir.file("missing.txt")));
    EXPECT_EQ(ui.messages().back(), "Cannot read the file:\r" + dir.file("missing.txt"));
}

TEST_F(SideTextFileTest, save_as_replaces_a_file_only_when_asked_to) {
    const std::string other = dir.file("other.txt");
    ASSERT_TRUE(writeFileAtomically(other, "keep me"));
    // save without a path fails and adds no message; the only message comes from the saveAs below.
    EXPECT_FALSE(file.save("no name yet"));
    // Replace::No does not overwrite an existing file, and the path stays empty.
    EXPECT_FALSE(file.saveAs(other, "new", FileWriter::Replace::No));
    EXPECT_EQ(fileBytes(other), "keep me");
    ASSERT_EQ(ui.messages().size(), 1u);
    // rfind with position 0 tests only whether the message starts with this text.
    EXPECT_EQ(ui.messages()[0].rfind("The text-file could not be saved:\r" + other, 0), 0u);
    EXPECT_TRUE(file.path().empty());

    EXPECT_TRUE(file.saveAs(other, "new", FileWriter::Replace::Yes));
    EXPECT_EQ(fileBytes(other), "new");
    EXPECT_EQ(file.path(), other);

    const std::string fresh = dir.file("fresh.txt");
    // A new file has no encoding to keep, so it is written in Windows-1252 with CR LF.
    EXPECT_TRUE(file.saveAs(fresh, "ä\nb", FileWriter::Replace::No));
    EXPECT_EQ(fileBytes(fresh), "\xE4\r\nb");  // a new text: Windows-1252, CR LF
}

TEST_F(SideTextFileTest, a_failed_save_leaves_the_old_file) {
    const std::string path = dir.file("gone/inner.txt");
    // The parent folder does not exist, so the write fails, no file is left, and one message is
    // shown.
    EXPECT_FALSE(file.saveAs(path, "text", FileWriter::Replace::Yes));
    EXPECT_FALSE(fileExists(path));
    ASSERT_EQ(ui.messages().size(), 1u);
}

}  // namespace
}  // namespace quib
