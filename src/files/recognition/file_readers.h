#pragma once
// The readers that look inside a file to describe it: titles of documents and pages, the
// subject of a mail, the tags of music, product and version of a program, the size of a
// picture. Files come from downloads and mail, so every reader reads a bounded head of the
// file, checks each count and offset it meets, and gives an empty result on damage.
// Paths are Windows-1252; texts are Windows-1252.
#include <cstdint>
#include <functional>
#include <string>

namespace quib {

// --- Names ----------------------------------------------------------------------------------

// The file name without its last extension + " (" + the extension + ")"; just the name when
// it has no extension. An anchor after the extension is ignored.
std::string defaultItemText(const std::string& path);
// The file name without an extension of at most four letters (a dot is looked for only among
// the last five characters).
std::string ExtractFileNameNoExt(const std::string& path);
// A person's name as items show it: "First Middle Last" becomes "Last, First Middle" when it
// has a blank, no comma and no at sign; cut to 55 characters + " ..." when longer.
std::string personName(const std::string& name);

// --- Pictures, icons, sound -----------------------------------------------------------------

struct PictureSize {
    int64_t width = 0;
    int64_t height = 0;
    int bits = 0;  // 0: not known (a JPEG)
};
// From the head of a file (the first bytes as read). False when the header is not there.
bool bmpHeader(const std::string& head, PictureSize& size);
bool pngHeader(const std::string& head, PictureSize& size);
// The bytes of a file from `offset` on, at most `count`: fewer at its end, none past it.
using ReadBytes = std::function<std::string(uint64_t offset, size_t count)>;
// A JPEG's frame size, found by walking its segments by their lengths from the start, so the
// size of a thumbnail inside the EXIF data never stands for the picture's.
bool jpegSize(const ReadBytes& read, PictureSize& size);
bool jpegHeader(const std::string& bytes, PictureSize& size);   // over the bytes given
bool jpegFileSize(const std::string& path, PictureSize& size);  // false also when unreadable
inline constexpr size_t kPictureHeadBytes = 4098;

// " - n= " + image count + " = " + "WxH/colours" joined by " + " from an icon file's head;
// empty when it is no icon.
std::string iconInfo(const std::string& head);
// " - (m:ss) - (Mo / 44100 / 16 - size)" from a WAVE file's head; "RIFF not found" when the
// head is no RIFF file. `fileSize` is the size of the whole file.
std::string waveInfo(const std::string& head, int64_t fileSize);

// --- Documents ------------------------------------------------------------------------------

// Title and author from a PDF's document information, else from its XMP metadata. Never
// empty for an existing file: without either, or when the file is damaged past repair, the
// default text; an encrypted file gets the default text marked "[encrypted file:] - ".
std::string pdf_itemText(const std::string& path);
// The same over a whole file held in memory (`path` only names it).
std::string pdfTextFromData(const std::string& data, const std::string& path);

// "eMail: - " + subject + " // " + sender from the first 100 lines of a saved mail.
std::string mail_itemText(const std::string& path);
std::string mailTextFromData(const std::string& data);

struct HtmlText {
    std::string text;  // empty when the page has no head
    int type = 28;     // 107 for encyclopedia pages
    bool hasTitle = false;
};
// Date, title and author of a saved page (its first 40,000 characters). `downloadHost` is the
// host the page was just fetched from, or empty; `encyclopediaDomain` as in "wikipedia.org".
HtmlText html_itemText(const std::string& path, const std::string& downloadHost,
                       const std::string& encyclopediaDomain);
HtmlText htmlTextFromData(const std::string& data, const std::string& path,
                          const std::string& downloadHost, const std::string& encyclopediaDomain);
inline constexpr size_t kHtmlHeadBytes = 40000;

// --- Programs -------------------------------------------------------------------------------

// `text` with the version resource's product name, description, file version and company;
// product or description replace `text`. Unchanged without a version resource.
std::string exe_versionText(const std::string& path, const std::string& text);
std::string versionTextFromData(const std::string& data, const std::string& text);

// --- Music ----------------------------------------------------------------------------------

struct Mp3Text {
    std::string text;         // the music item text; "file not found: " + path when missing
    std::string groupText;    // artist + "   - " + year + " -   " + album
    std::string artistIndex;  // artist + "   -   // musicBox.ix.i" + two letters
};
Mp3Text mp3_itemText(const std::string& path);
// The item text from the fields as read (empty where a tag has none; duration in seconds and
// bit rate in kbit/s, below 0 when unknown).
struct Mp3Fields {
    std::string artist, year, album, track, title;
    int seconds = -1;
    int kbits = -1;
};
Mp3Text mp3TextFromFields(const Mp3Fields& fields, const std::string& path);

}  // namespace quib
