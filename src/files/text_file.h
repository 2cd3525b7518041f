#pragma once
// A text file as the text panel holds it: its bytes decoded to UTF-8 with line breaks as
// "\n", and what is needed to write it back the same way: its encoding, its line end, and
// its size and time at loading, so that a change made by another program is noticed.
#include <cstdint>
#include <string>

namespace quib {

// Text files from this size on are too large for the program's own text windows (the text
// panel and the side editor); they go to the desktop's editor instead.
inline constexpr int64_t kTextPanelLimit = 65535;

enum class TextEncoding { Utf8, Utf8Bom, Windows1252 };

struct LoadedText {
    std::string utf8;  // the content, line ends as "\n"
    TextEncoding encoding = TextEncoding::Utf8;
    std::string lineEnd = "\r\n";  // the first line end of the file ("\r\n", "\n" or "\r")
    int64_t size = -1;             // the file's size and modification time at loading
    int64_t modifiedNs = 0;
};

// Reads the file (Windows-1252 path). Valid UTF-8 stays UTF-8, anything else is read as
// Windows-1252. False when it cannot be read.
bool loadTextFile(const std::string& path, LoadedText& out);
// The text in the file's encoding and line end. A Windows-1252 file whose text gained a
// character that code page lacks is written as UTF-8, so that nothing typed is lost;
// `encoding` tells what was used.
std::string encodeText(const std::string& utf8, const std::string& lineEnd, TextEncoding& encoding);
// Writes the text atomically (temporary file, then rename), keeping the file's permission
// bits and following a link to the file it names. False when it failed; the old file is then
// as it was. On success `text` gets the new size and time.
bool saveTextFile(const std::string& path, const std::string& utf8, LoadedText& text);
// True when the file's size or modification time differs from that at loading; false when
// the file is gone.
bool changedOnDisk(const std::string& path, const LoadedText& text);

}  // namespace quib
