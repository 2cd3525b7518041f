#pragma once
// Item tree texts may carry whole text files: a file item line whose path starts with
// "x:\itfhtmltxt\" is followed by the file's lines and then by the same line again. Before
// such a text is read, each complete block is written to the download directory (below
// "quib-html-txt") and leaves the text; its file item then names the written file.
#include <string>
#include <vector>

namespace quib {

class Ui;

inline constexpr const char* kEmbeddedPathStart = "x:\\itfhtmltxt\\";

struct EmbeddedTexts {
    std::vector<std::string> lines;  // the text without the blocks that were written
    int written = 0;                 // files written
    // Blocks whose closing line is missing: their lines stay in the text as items.
    int unclosed = 0;
};

// `downloadDir` is the settings' download directory; when it does not exist the text stays as
// it is. A block whose path would leave "quib-html-txt" (empty parts, "." or "..", a folder
// that is a symbolic link) or whose file cannot be written stays in the text too, after the
// message "cant create file path = " + folder. An existing file is never replaced: the block
// is written as "name (2).ext" (or the next free number) unless the file already holds it.
EmbeddedTexts extractEmbeddedTexts(const std::vector<std::string>& lines,
                                   const std::string& downloadDir, Ui& ui);

}  // namespace quib
