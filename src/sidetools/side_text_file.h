#pragma once
// The side tools: windows beside the main window that work on files or on the open store
// without being part of the tree. This header: the file behind the side text editor. It reads
// and writes text files the way the text panel does (UTF-8 stays UTF-8, anything else is
// Windows-1252, the line end is kept), refuses files the text panel would refuse as too large,
// and writes through a temporary file and a rename.
#include <string>

#include "files/text_file.h"
#include "util/file_writer.h"

namespace quib {

class Ui;

class SideTextFile {
public:
    // `ui` must outlive the object.
    explicit SideTextFile(Ui& ui);
    SideTextFile(const SideTextFile&) = delete;
    SideTextFile& operator=(const SideTextFile&) = delete;

    // Reads `path` (Windows-1252). False, with the message, when it is too large or cannot be
    // read; the file held before stays.
    bool open(const std::string& path);
    // A new, nameless text.
    void clear();

    // The text as read, UTF-8 with "\n" line ends.
    const std::string& text() const { return m_loaded.utf8; }
    // Where the text belongs; empty for a new text.
    const std::string& path() const { return m_path; }

    // Writes `utf8` to path(). False, with the message, when it failed (the file is then as
    // it was) or when the text has no name yet.
    bool save(const std::string& utf8);
    // Writes `utf8` to `path`, which then becomes the text's name. An existing file is
    // replaced only with Replace::Yes, given after the user was asked; with Replace::No a
    // file standing at the name is left alone (a message says so).
    bool saveAs(const std::string& path, const std::string& utf8, FileWriter::Replace replace);

    static std::string tooLargeText(const std::string& path) {
        return "File size too large for the text editor (64 kB at most):\r" + path;
    }

private:
    bool write(const std::string& path, const std::string& utf8, FileWriter::Replace replace);

    Ui& m_ui;
    std::string m_path;
    LoadedText m_loaded;
};

}  // namespace quib
