// Splitting tree text files into lines, and the first look at a file.
#include "exchange/text_file_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace quib::test {
namespace {

// Reads every line and copies each view into an owned string before the next call to next. It also
// checks that the reader did not end on a read failure.
std::vector<std::string> linesOf(const std::string& path) {
    TextLineReader reader;
    EXPECT_TRUE(reader.open(path));
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.next(line)) lines.emplace_back(line);
    EXPECT_FALSE(reader.failed());
    return lines;
}

TEST(TextLines, cr_lf_lf_and_cr_all_end_a_line_and_empty_lines_are_kept) {
    TempDir dir;
    // One line ends with CR LF, one with LF, one with CR, then an empty line, and the last line
    // has no break at all.
    writeFile(dir.file("t.txt"), "a\r\nb\nc\rd\r\n\r\ne");
    EXPECT_EQ(linesOf(dir.file("t.txt")), (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));
    const TextFileFacts facts = scanTextFile(dir.file("t.txt"));
    EXPECT_TRUE(facts.readable);
    // The reader yields six lines, one of them empty, while the scan reports 5.
    EXPECT_EQ(facts.lines, 5);
    EXPECT_FALSE(facts.binary);
}

TEST(TextLines, a_cr_lf_split_by_the_block_boundary_is_one_line_break) {
    TempDir dir;
    const std::string longLine((1 << 20) - 1, 'x');  // its CR is the block's last byte
    writeFile(dir.file("t.txt"), longLine + "\r\ny\r\r\nz");
    // A line longer than 64 KiB (65536 bytes) comes back cut to that size. Its CR LF still counts
    // as one break, so the next line is "y" and not an empty line.
    EXPECT_EQ(linesOf(dir.file("t.txt")),
              (std::vector<std::string>{longLine.substr(0, 64 * 1024), "y", "", "z"}));
    // The CR CR LF after "y" gives one empty line, as the expected list shows, and the scan counts
    // 3.
    EXPECT_EQ(scanTextFile(dir.file("t.txt")).lines, 3);
}

TEST(TextLines, a_line_of_megabytes_is_cut_while_it_is_read_and_the_next_line_follows) {
    TempDir dir;
    const std::string huge(3 << 20, 'h');
    // Two 3 MiB lines: the first ends with CR LF, and the second ends at end of file without a
    // break. Both are cut while being read.
    writeFile(dir.file("t.txt"), "first\n" + huge + "\r\nlast\n" + huge);
    const std::string cut(64 * 1024, 'h');
    // After a cut line the reader goes on with the next line, so "last" is not lost.
    EXPECT_EQ(linesOf(dir.file("t.txt")), (std::vector<std::string>{"first", cut, "last", cut}));
}

TEST(TextLines, the_first_look_tells_tabbed_first_lines_and_binary_files) {
    TempDir dir;
    // Leading empty lines are skipped. The first non-empty line starts with a tab, while a tab on
    // a later line does not count.
    writeFile(dir.file("tab.txt"), "\n\n\troot\n");
    EXPECT_TRUE(scanTextFile(dir.file("tab.txt")).firstLineTabbed);
    writeFile(dir.file("ok.txt"), "root\n\tchild\n");
    EXPECT_FALSE(scanTextFile(dir.file("ok.txt")).firstLineTabbed);
    // A single NUL byte is enough to mark the file binary.
    writeFile(dir.file("nul.txt"), std::string("ab\0c", 4));
    EXPECT_TRUE(scanTextFile(dir.file("nul.txt")).binary);
    // High bytes, a CR LF and a final 0x1A byte do not make a file binary.
    writeFile(dir.file("accents.txt"), "caf\xE9 \xC5ngstr\xF6m\r\n\x1A");
    EXPECT_FALSE(scanTextFile(dir.file("accents.txt")).binary);
    // A file that does not exist is reported as not readable instead of failing the call.
    EXPECT_FALSE(scanTextFile(dir.file("none.txt")).readable);
}

}  // namespace
}  // namespace quib::test
