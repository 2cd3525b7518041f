#pragma once
// What a file becomes when it is dropped, pasted or downloaded into the tree: a proposed type
// and describing text, decided by the file's extension and read from its content.
#include <functional>
#include <string>

#include "editing/paste/file_recognizer.h"

namespace quib {

class Ui;

struct RecognitionOptions {
    bool colourSample = false;  // "Paste as File" is inserting a colour sample picture
    bool pasteMark = false;     // a pasted picture is being filed: " ixPaste - " in its size
    std::string downloadHost;   // host of the page download that has just been made
    std::string encyclopediaDomain = "wikipedia.org";
    // The title of a feed file, or empty; none set: ".xml" files keep the default text.
    std::function<std::string(const std::string& path)> feedTitle;
};

struct RecognizedFile {
    int type = 28;
    std::string text;
    bool infoAdded = false;  // file information was read and put into the text
    // Of the last music file: the artist tree's group and index texts.
    std::string musicGroup;
    std::string artistIndex;
};

// `path` is Windows-1252; an anchor after its extension is ignored. A missing file gets the
// table's type and the default text. `ui` (may be null) hears of pictures that are not what
// their extension says.
RecognizedFile file2itemText(const std::string& path, const RecognitionOptions& options, Ui* ui);

// The recognizer the paste and the page download use.
class FileRecognition : public FileRecognizer {
public:
    explicit FileRecognition(Ui* ui) : m_ui(ui) {}
    FileGuess file2itemText(const std::string& path, bool colourSample) override;

    RecognitionOptions& options() { return m_options; }
    // The download that has just fetched a page; cleared after the next recognition.
    void setDownloadHost(const std::string& host) { m_options.downloadHost = host; }
    const std::string& lastMusicGroup() const { return m_lastGroup; }
    const std::string& lastArtistIndex() const { return m_lastIndex; }
    // The file the last music texts were read from.
    const std::string& lastMusicPath() const { return m_lastMusicPath; }

private:
    Ui* m_ui;
    RecognitionOptions m_options;
    std::string m_lastGroup;
    std::string m_lastIndex;
    std::string m_lastMusicPath;
};

}  // namespace quib
