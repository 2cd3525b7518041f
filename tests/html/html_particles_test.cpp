/*
 * Tests embedHtmlParticles. It replaces a file-item line naming a .html.txt file (in any letter
 * case) with that file's lines between two identical marker lines. The marker keeps the line's
 * indent and names the file under a fixed x: path built from the folder's last name. A missing
 * file is reported and its line kept, and any other line passes unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/text_conversions.h"
#include "support/temp_dir.h"

namespace quib {
namespace {

// Last component of a slash-separated path, used to build the expected marker.
std::string folderName(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

TEST(HtmlParticles, a_particle_file_is_embedded_between_marker_lines) {
    test::TempDir dir;
    std::string path = dir.file("part.HTML.txt");
    // CRLF line ends are split away, and the blanks after the path in the item line are ignored.
    test::writeFile(path, "<b>x</b>\r\nline2\r\n");
    ParticleResult result = embedHtmlParticles({"top", "\t# " + path + "  ", "plain"});
    std::string marker = "\t# x:\\itfhtmltxt\\" + folderName(dir.path()) + "\\part.HTML.txt";
    EXPECT_EQ(result.lines,
              (std::vector<std::string>{"top", marker, "<b>x</b>", "line2", marker, "plain"}));
    EXPECT_TRUE(result.messages.empty());
}

TEST(HtmlParticles, an_empty_particle_file_gives_only_the_markers) {
    test::TempDir dir;
    std::string path = dir.file("e.html.txt");
    test::writeFile(path, "");
    // An empty file yields no content lines, only the two equal markers.
    ParticleResult result = embedHtmlParticles({"# " + path});
    ASSERT_EQ(result.lines.size(), 2u);
    EXPECT_EQ(result.lines[0], result.lines[1]);
}

TEST(HtmlParticles, a_missing_file_is_reported_and_its_line_stays) {
    test::TempDir dir;
    std::string path = dir.file("gone.html.txt");
    ParticleResult result = embedHtmlParticles({"\t\t# " + path});
    EXPECT_EQ(result.lines, std::vector<std::string>{"\t\t# " + path});
    EXPECT_EQ(result.messages, std::vector<std::string>{"File not found: \r" + path});
}

TEST(HtmlParticles, other_lines_are_left_alone) {
    test::TempDir dir;
    std::string path = dir.file("p.html.txt");
    test::writeFile(path, "x");
    // A note line containing the path, a web item and a file without the .txt suffix are all left
    // as they are.
    std::vector<std::string> lines = {". note " + path, "#http://a.org/p.html.txt",
                                      "# " + dir.file("p.html")};
    ParticleResult result = embedHtmlParticles(lines);
    EXPECT_EQ(result.lines, lines);
    EXPECT_TRUE(result.messages.empty());
}

}  // namespace
}  // namespace quib
