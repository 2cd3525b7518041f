/*
 * Holds the path and the loaded text behind the side text editor. open checks the size before it
 * loads anything. Both save paths go through write, which encodes with the held encoding and line
 * end and updates the held text only after the write succeeded.
 */
#include "sidetools/side_text_file.h"

#include "platform/ui.h"
#include "util/file_helpers.h"

namespace quib {

namespace {

LoadedText newText() {
    LoadedText text;
    // A new text is written as the stored texts are: Windows-1252 while every character fits.
    text.encoding = TextEncoding::Windows1252;
    return text;
}

}  // namespace

SideTextFile::SideTextFile(Ui& ui) : m_ui(ui), m_loaded(newText()) {}

bool SideTextFile::open(const std::string& path) {
    const int64_t size = fileSizeOf(path);
    // A file exactly at the limit is refused as well.
    if (size >= kTextPanelLimit) {
        m_ui.message(tooLargeText(path));
        return false;
    }
    LoadedText loaded;
    // A negative size is reported as unreadable, just like a failed load.
    if (size < 0 || !loadTextFile(path, loaded)) {
        m_ui.message("Cannot read the file:\r" + path);
        return false;
    }
    // Path and text are replaced only after a successful load, so a failed open keeps the text
    // held before.
    m_path = path;
    m_loaded = std::move(loaded);
    return true;
}

void SideTextFile::clear() {
    m_path.clear();
    m_loaded = newText();
}

bool SideTextFile::save(const std::string& utf8) {
    if (m_path.empty()) return false;
    return write(m_path, utf8, FileWriter::Replace::Yes);
}

bool SideTextFile::saveAs(const std::string& path, const std::string& utf8,
                          FileWriter::Replace replace) {
    if (!write(path, utf8, replace)) return false;
    // The new name is taken only after the write succeeded.
    m_path = path;
    return true;
}

bool SideTextFile::write(const std::string& path, const std::string& utf8,
                         FileWriter::Replace replace) {
    // A local copy of the encoding is handed to encodeText and stored back only once the file is
    // written.
    TextEncoding encoding = m_loaded.encoding;
    const std::string bytes = encodeText(utf8, m_loaded.lineEnd, encoding);
    std::string error;
    const bool written = replace == FileWriter::Replace::Yes
                             ? writeFileAtomically(path, bytes, &error)
                             : writeNewFile(path, bytes, &error);
    if (!written) {
        m_ui.message("The text-file could not be saved:\r" + path + "\r\r" + error);
        return false;
    }
    m_loaded.encoding = encoding;
    m_loaded.utf8 = utf8;
    return true;
}

}  // namespace quib
