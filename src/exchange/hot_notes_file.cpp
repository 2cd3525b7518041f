/*
 * Writes and reads the hotNotes companion file, whose path treetext::hotNotesPathFor derives from
 * the text file's path.
 */
#include "exchange/hot_notes_file.h"

#include <cstdio>
#include <memory>

#include "exchange/tree_text_format.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"

namespace quib {

bool writeHotNotesFile(const std::string& textPath, const std::string& text) {
    // An empty text writes nothing, so a companion file already there is left as it was.
    if (text.empty()) return true;
    return writeFileAtomically(treetext::hotNotesPathFor(textPath), text);
}

std::optional<std::string> readHotNotesFile(const std::string& textPath, Ui& ui) {
    const std::string path = treetext::hotNotesPathFor(textPath);
    if (!fileExists(path)) return std::nullopt;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(toOsPath(path).c_str(), "rb"),
                                                         &std::fclose);
    // A file that exists but cannot be opened is reported like a missing one.
    if (!file) return std::nullopt;
    // One byte more than may stay tells whether the file is too long, without reading a
    // huge file whole.
    std::string text(kHotNotesMaxLength + 1, '\0');
    // The size becomes the bytes actually read, at most kHotNotesMaxLength + 1.
    text.resize(std::fread(text.data(), 1, text.size(), file.get()));
    if (text.size() > kHotNotesMaxLength) {
        ui.beep();
        ui.message("Irregular size > 30 kByte in:\r\r" + path + "Cut text to 30 kByte");
        text.resize(kHotNotesMaxLength);
    }
    return text;
}

}  // namespace quib
