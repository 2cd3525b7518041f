// The extension table: which kind of item a file proposes and which reader describes it.
#include "files/recognition/file_recognition.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "files/file_paths.h"
#include "files/recognition/file_readers.h"
#include "files/recognition/read_head.h"
#include "files/size_text.h"
#include "model/type_ids.h"
#include "platform/ui.h"
#include "util/file_helpers.h"
#include "util/text_checks.h"
#include "util/url_codec.h"

namespace quib {

namespace {

// Links to links are followed this deep; a loop ends here and keeps the defaults.
constexpr int kMaxLinkDepth = 8;

// True when ext equals one of the listed items exactly; every caller passes the lowercased
// extension with its dot, so ".JPG" must already be ".jpg".
bool isOneOf(const std::string& ext, std::initializer_list<const char*> list) {
    for (const char* item : list)
        if (ext == item) return true;
    return false;
}

// Drops the leading dot and upper-cases ASCII letters for the bracketed kind label, so ".dll"
// gives "DLL" and ".ocx" gives "OCX"; it is only called with a non-empty extension from the table.
std::string upperKind(const std::string& ext) {
    std::string kind = ext.substr(1);
    for (char& c : kind)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return kind;
}

// A name with no dot, or whose only dot is its first character, comes back whole; "lib.core.dll"
// gives "lib.core".
std::string withoutLastExtension(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// A picture that "Paste as File" saved for a colour sample: "cl-" + name + sum + "_" + hue
// + "--" + red, green and blue.
bool isColourSampleName(const std::string& lowerName) {
    const size_t p = lowerName.find("cl-");
    if (p == std::string::npos) return false;
    const size_t q = lowerName.find("--", p);
    if (q == std::string::npos) return false;
    // With "cl-" at p, a "--" exactly twelve characters later is accepted outright; at thirteen,
    // the first "_" after the prefix must stand four characters before it (p = 0, "_" at 9, "--"
    // at 13); any other distance rejects.
    if (q == p + 12) return true;
    if (q != p + 13) return false;
    const size_t underscore = lowerName.find('_', p);
    return underscore != std::string::npos && underscore + 4 == q;
}

// ".txt" files with an inner extension name the kind of text they hold.
void textFile(const std::string& name, RecognizedFile& out) {
    const std::string lower = lowerAscii(name);
    // The final ".txt" keeps the case it was written in; lower serves only the marker searches
    // below.
    const std::string last = name.substr(name.rfind('.'));  // ".txt" as written
    std::string stem = name.substr(0, name.size() - last.size());
    std::string inner;
    const size_t dot = stem.rfind('.');
    // An inner extension is split off only when its dot is not the first character and is not
    // followed by a blank, so "Notes. draft.txt" keeps the stem "Notes. draft" with no inner part.
    if (dot != std::string::npos && dot > 0 && stem.compare(dot, 2, ". ") != 0) {
        inner = stem.substr(dot + 1);
        stem.resize(dot);
    }
    // The markers are searched in the whole lowered name, in this order, so "a.imw.html.txt"
    // counts as an image window file; "x.imw.txt" has stem "x" and gives "imageWinFile:  -  x
    // (imw.txt)".
    if (lower.find(".imw") != std::string::npos) {
        out.type = txContendInlay;
        out.text = "imageWinFile:  -  " + stem + " (imw" + last + ")";
    } else if (lower.find(".itf") != std::string::npos) {
        out.type = txQuibGreen;
        out.text = "quibTreeFile:  -  " + stem + " (itf" + last + ")";
    } else if (lower.find(".html") != std::string::npos) {
        out.type = txContendInlay;
        out.text = "htmlParticle:  -  " + stem + " (html" + last + ")";
    } else {
        out.type = txContend;
        // "notes.txt" gives "notes (txt)"; "main.cpp.txt" gives "main (cpp.txt)".
        out.text = stem + " (" + (inner.empty() ? "" : inner + ".") + last.substr(1) + ")";
    }
}

// The value of the URL key in the [InternetShortcut] section, wherever the section and the
// key stand among others; blanks around names, values and "=" do not count. False without one.
bool shortcutAddress(const std::string& content, std::string& address) {
    bool inSection = false;
    // A leading three-byte marker, when present, is skipped so the first line still compares as a
    // section header.
    size_t start = content.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (start < content.size()) {
        const size_t end = std::min(content.find('\n', start), content.size());
        const std::string line = trimmed(content.substr(start, end - start));
        // Moving past the newline puts start beyond the last line, which ends the loop.
        start = end + 1;
        // Any bracketed line opens a new section, and only the shortcut section (case ignored)
        // lets keys count, so a URL key under another section is passed over.
        if (!line.empty() && line[0] == '[') {
            inSection = lowerAscii(line) == "[internetshortcut]";
            continue;
        }
        const size_t equals = line.find('=');
        if (!inSection || equals == std::string::npos) continue;
        // The first URL key in the section wins; later ones are never read.
        if (lowerAscii(trimmed(line.substr(0, equals))) != "url") continue;
        address = trimmed(line.substr(equals + 1));
        return true;
    }
    return false;
}

// An Internet shortcut: "[InternetShortcut]" with "URL=" + the address.
void internetShortcut(const std::string& path, const std::string& defaults, RecognizedFile& out) {
    std::string head;
    // Only the first 4096 bytes are searched for the address.
    readHead(path, 4096, head);
    std::string address;
    if (!shortcutAddress(head, address)) {
        // Without an address the type set by recognize stays and infoAdded stays false.
        out.text = "[InternetShortcut] - ";
        return;
    }
    const std::string lower = lowerAscii(address);
    // Decodes the address from its n-th character, so the shown text drops the scheme.
    auto after = [&](size_t n) { return urlDecode(address.substr(n), false, false); };
    if (lower.compare(0, 7, "http://") == 0) {
        out.type = txInternet;
        out.text = after(7);
    } else if (lower.compare(0, 8, "https://") == 0) {
        out.type = txInternet;
        out.text = after(8);
    } else if (lower.compare(0, 7, "mailto:") == 0) {
        out.type = txMailto;
        out.text = after(7);
    } else if (lower.compare(0, 8, "file:///") == 0) {
        // A file address keeps the type recognize set and shows the whole address, decoded with
        // different flags.
        out.text = "[InternetShortcut] - " + urlDecode(address, true, false) + "  -  " + defaults;
    } else {
        // Any other scheme shows the lowered address; infoAdded is still set below.
        out.text = lower + "?? unknow url file contend ??  -  " + defaults;
    }
    out.infoAdded = true;
}

void notPicture(Ui* ui, const std::string& message) {
    // Without a ui the wrong picture goes unreported; with one it beeps, then shows the message.
    if (!ui) return;
    ui->beep();
    ui->message(message);
}

void picture(const std::string& path, const std::string& ext, const RecognitionOptions& options,
             Ui* ui, RecognizedFile& out) {
    std::string head;
    PictureSize size;
    std::string info;
    // Only these four formats are measured; ".gif", ".tif" and ".tga" get just the file size.
    if (ext == ".bmp" || ext == ".png" || ext == ".jpg" || ext == ".jpeg") {
        readHead(path, kPictureHeadBytes, head);
        bool found = false;
        if (ext == ".bmp") {
            // A BMP that does not parse is not reported, unlike PNG and JPEG.
            found = bmpHeader(head, size);
        } else if (ext == ".png") {
            found = pngHeader(head, size);
            if (!found) notPicture(ui, "No PNG File\r\r" + path);
        } else {
            // JPEG is measured from the file at path, not from the head read above.
            found = jpegFileSize(path, size);
            if (!found) notPicture(ui, "No JPG File\r\r" + path);
        }
        if (found) {
            // A 640x480 picture of 8 bits filed with pasteMark gives " -  ixPaste - 640x480 -
            // 8bit"; a size without bits shows "24bit".
            info = std::string(" - ") + (options.pasteMark ? " ixPaste - " : "") +
                   std::to_string(size.width) + "x" + std::to_string(size.height) + " - " +
                   (size.bits > 0 ? std::to_string(size.bits) : "24") + "bit";
        }
    }
    // The file size is appended whether or not the picture was measured.
    out.text += info + " - " + sizeText(fileSizeOf(path), true, false);
    out.infoAdded = true;
}

// Declared ahead so symbolicLink can run a link's target through the same table one level deeper.
RecognizedFile recognize(const std::string& rawPath, const RecognitionOptions& options, Ui* ui,
                         int depth);

// A symbolic link stands where a shortcut would: its target is recognised in its place.
bool symbolicLink(const std::string& path, const RecognitionOptions& options, Ui* ui, int depth,
                  RecognizedFile& out) {
    struct stat st {};
    const std::string os = toOsPath(path);
    // lstat looks at the link itself; when it fails or the path is no link, false lets recognize
    // go on with the extension table.
    if (::lstat(os.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
    if (depth >= kMaxLinkDepth) return true;  // a loop or a long chain: the defaults stay
    char buffer[4096];
    // One byte is held back; readlink adds no terminator, so the returned length n delimits the
    // target.
    const ssize_t n = ::readlink(os.c_str(), buffer, sizeof buffer - 1);
    if (n <= 0) return true;
    std::string target = fromOsPath(std::string(buffer, static_cast<size_t>(n)));
    // A relative target lies beside the link (a bare link name: in the current folder).
    const std::string folder = folderPart(path);
    // A link "/m/song" pointing to "b.mp3" is resolved as "/m/b.mp3".
    if (target[0] != '/' && !folder.empty()) target = folder + "/" + target;
    // Folders and targets without an extension are not recognised further: they become a plain
    // file item showing the target path, and a dangling one keeps the defaults.
    if (folderExists(target) || lowerExtension(target).empty()) {
        if (!folderExists(target) && !fileExists(target)) return true;
        out.type = txFile;
        out.text = target;
        return true;
    }
    if (!fileExists(target)) return true;
    // The target's type and music texts replace the link's own, and the text becomes "[LINK: " +
    // the link's defaults + "] - " + the target's text, or the target path when that is empty.
    const RecognizedFile inner = recognize(target, options, ui, depth + 1);
    out.type = inner.type;
    out.text = "[LINK: " + out.text + "] - " + (inner.text.empty() ? target : inner.text);
    out.infoAdded = true;
    out.musicGroup = inner.musicGroup;
    out.artistIndex = inner.artistIndex;
    return true;
}

RecognizedFile recognize(const std::string& rawPath, const RecognitionOptions& options, Ui* ui,
                         int depth) {
    const std::string path = withoutAnchor(rawPath);
    const std::string name = fileNamePart(path);
    const std::string lowerName = lowerAscii(name);
    const std::string ext = lowerExtension(path);
    const std::string defaults = defaultItemText(path);
    RecognizedFile out;
    out.type = txContend;
    out.text = defaults;
    // Links are handled before the existence test and the extension table; every branch below
    // starts from txContend and the defaults.
    if (symbolicLink(path, options, ui, depth, out)) return out;
    const bool exists = fileExists(path);

    if (ext == ".mp3") {
        out.type = txNoteMusikMedium;
        // A missing file still gets the table's type with the default text.
        if (!exists) return out;
        const Mp3Text music = mp3_itemText(path);
        if (!music.text.empty()) {
            out.text = music.text;
            out.infoAdded = true;
            // Only MP3 files fill the music texts, which FileRecognition keeps for its callers.
            out.musicGroup = music.groupText;
            out.artistIndex = music.artistIndex;
        }
    } else if (ext == ".msg" || ext == ".eml") {
        out.type = txEMailIn;
        if (!exists) return out;
        const std::string text = mail_itemText(path);
        if (!text.empty()) out.text = text, out.infoAdded = true;
    } else if (ext == ".pdf") {
        if (!exists) return out;
        const std::string text = pdf_itemText(path);
        // A PDF text equal to the defaults does not count as added information.
        if (!text.empty() && text != defaults) out.text = text, out.infoAdded = true;
    } else if (ext == ".htm" || ext == ".html") {
        if (!exists) return out;
        const HtmlText page = html_itemText(path, options.downloadHost, options.encyclopediaDomain);
        if (!page.text.empty()) {
            out.text = page.text;
            out.type = page.type;
            // infoAdded follows the title alone: a page that yields only a date and the default
            // name still changes text and type.
            out.infoAdded = page.hasTitle;
        }
    } else if (ext == ".exe") {
        out.type = txProgLokal;
        if (!exists) return out;
        const std::string text = exe_versionText(path, defaults);
        // A result equal to the defaults counts as no version found.
        if (text != defaults) out.text = text, out.infoAdded = true;
    } else if (isOneOf(ext, {".dll", ".cpl", ".sys", ".ocx", ".vxd"})) {
        out.type = txProgLokal;
        if (!exists) return out;
        const std::string version = exe_versionText(path, "");
        // Without a version a library stays txProgLokal with the defaults; "lib.core.dll" with
        // version "1.2" becomes "[DLL: lib.core] - 1.2".
        if (version.empty()) return out;
        const std::string kind = ext == ".vxd" ? "VXD-Driver" : upperKind(ext);
        out.type = txProgUnitLokal;
        out.text = "[" + kind + ": " + withoutLastExtension(name) + "] - " + version;
        out.infoAdded = true;
    } else if (ext == ".wav") {
        out.type = txMusicRed;
        if (!exists) return out;
        std::string head;
        // A head that cannot be read appends a not-found note and leaves infoAdded false.
        if (!readHead(path, 65536, head)) {
            out.text += " - File not found => " + path;
        } else {
            out.text += waveInfo(head, fileSizeOf(path));
            out.infoAdded = true;
        }
    } else if (ext == ".quib") {
        out.type = txQuibIcon;
        if (!exists) return out;
        out.text = "quibDB:: - " + defaults + " - " + sizeText(fileSizeOf(path), true, true);
        out.infoAdded = true;
    } else if (isOneOf(ext, {".bmp", ".png", ".jpg", ".jpeg", ".gif", ".tif", ".tga"})) {
        out.type = txGrafic;
        const bool sampleFile = ext != ".gif" && ext != ".tif" && ext != ".tga";
        // The colour sample test comes before the existence test and returns before any size is
        // read.
        if (sampleFile && (options.colourSample || isColourSampleName(lowerName))) {
            out.type = txSetting;
            out.text = "colorSamp: - " + defaults;
            return out;
        }
        if (!exists) return out;
        picture(path, ext, options, ui, out);
    } else if (isOneOf(ext, {".zip", ".msi", ".lzh", ".rar"})) {
        // Archives get a type only; their content is not read.
        out.type = txProgUnitLokal;
    } else if (ext == ".ico") {
        out.type = txProgPartLokal;
        if (!exists) return out;
        std::string head;
        readHead(path, 65536, head);
        const std::string info = iconInfo(head);
        // With no icon information the defaults stay and infoAdded stays false.
        if (!info.empty()) {
            out.text += info + "  -  " + sizeText(fileSizeOf(path), false, false);
            out.infoAdded = true;
        }
    } else if (isOneOf(ext, {".avi", ".mp4", ".m4v", ".mp4v", ".flv", ".swf", ".wmv", ".mpg",
                             ".mpeg", ".ts", ".webm"})) {
        out.type = txFilmGreen;
    } else if (isOneOf(ext, {".log", ".ini", ".js"})) {
        out.type = txProgPartLokal;
    } else if (ext == ".url") {
        if (!exists) return out;
        internetShortcut(path, defaults, out);
    } else if (ext == ".xml" || ext == ".rdf") {
        out.type = txContendInlay;
        // Without a feedTitle function the XML file keeps txContendInlay and the defaults.
        if (!exists || !options.feedTitle) return out;
        const std::string title = options.feedTitle(path);
        if (!title.empty()) {
            out.type = txFeedGreen;
            out.text = title + " - " + defaults;
            out.infoAdded = true;
        }
    } else if (ext == ".css") {
        out.type = txContendInlay;
    } else if (ext == ".m3u") {
        out.type = txContendInlay;
        // The playlist label is set without checking that the file exists.
        out.text = "playList:  -  " + defaults;
    } else if (ext == ".txt") {
        // Text files are typed from their name alone, present or not.
        textFile(name, out);
    } else if (isOneOf(ext, {".wma", ".ogg", ".ra", ".flac", ".fla", ".mid", ".aac", ".ac3"})) {
        out.type = txNoteMusikMedium;
    }
    // An extension outside the table keeps txContend and the defaults.
    return out;
}

}  // namespace

RecognizedFile file2itemText(const std::string& path, const RecognitionOptions& options, Ui* ui) {
    // Recognition starts at link depth 0.
    return recognize(path, options, ui, 0);
}

FileGuess FileRecognition::file2itemText(const std::string& path, bool colourSample) {
    // A copy of the stored options carries colourSample, so the flag holds for this call only.
    RecognitionOptions options = m_options;
    options.colourSample = colourSample;
    const RecognizedFile found = quib::file2itemText(path, options, m_ui);
    // The host set by setDownloadHost labels only this one recognition.
    m_options.downloadHost.clear();
    // The last music texts survive calls that find none and are replaced only by the next file
    // that yields a group.
    if (!found.musicGroup.empty()) {
        m_lastGroup = found.musicGroup;
        m_lastIndex = found.artistIndex;
        m_lastMusicPath = path;
    }
    FileGuess guess;
    // Only type and text reach the guess; infoAdded and the music texts stay here.
    guess.type = found.type;
    guess.text = found.text;
    return guess;
}

}  // namespace quib
