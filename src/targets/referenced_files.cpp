/*
 * Builds clipboard lists of files by their use in the store. plainFilesOf reads a folder's plain
 * files, and unreferencedFiles keeps those whose path the store does not hold, written as a flat
 * list or as dated tree text. referencedInFolder collects store paths for referencedFilesReport,
 * while missingAtDrive checks its own paths. Paths and titles go through oneLine before they
 * become lines, and joined puts the lines together with CR LF. When no list comes out, the
 * result's message alone explains why.
 */
#include "targets/referenced_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "editing/paste/file_recognizer.h"
#include "files/file_paths.h"
#include "model/type_ids.h"
#include "model/type_table.h"
#include "platform/posix_files.h"
#include "store/store.h"
#include "util/cp1252.h"
#include "util/date_stamp.h"
#include "util/text_checks.h"

namespace quib {

namespace {

// A folder ending in '/' or '\' is kept as it is, so "/data/" and "/data" give the same prefix.
std::string withDelimiter(const std::string& folder) {
    if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) return folder;
    return folder + pathDelimiter(folder);
}

// A name as one line of the list: a line break or tab in a file name would split it into lines
// of its own (read back as items, a web item among them), so controls are written as escapes,
// and the backslash too, so that an escape in a name is told apart from an escaped control.
std::string oneLine(const std::string& text) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<std::string> oneLineEach(const std::vector<std::string>& texts) {
    std::vector<std::string> out;
    out.reserve(texts.size());
    for (const std::string& text : texts) out.push_back(oneLine(text));
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += "\r\n";
        text += line;
    }
    return text;
}

// At least one character stays: "/" stays "/", while "C:\" becomes "C:".
std::string withoutDelimiter(std::string folder) {
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder;
}

// The word as a LIKE pattern part: the store's escape character is '!'.
std::string likeEscaped(const std::string& word) {
    std::string out;
    for (char c : word) {
        if (c == '!' || c == '%' || c == '_') out += '!';
        out += c;
    }
    return out;
}

// A path with an anchor counts as found when its file exists; the path as written is checked
// first.
bool foundOnDisk(const std::string& path) {
    return pathKind(path) != PathKind::Missing ||
           pathKind(withoutAnchor(path)) != PathKind::Missing;
}

// The default title of a file: its name without the extension, and the extension in brackets.
std::string defaultTitle(const std::string& path) {
    const std::string name = fileNamePart(path);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return name;
    return name.substr(0, dot) + " (" + name.substr(dot + 1) + ")";
}

// Most file systems give the entry's type with its name; a stat per entry would cost a system
// call per file. Only where the type is unknown is it asked for, by lstat, so that a link is
// never followed out of the folder.
bool isPlainFile(const std::string& osFolder, const std::string& name, unsigned char type) {
    if (type != DT_UNKNOWN) return type == DT_REG;
    struct stat st {};
    return ::lstat((osFolder + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

// Names are appended to `out`, and then all of `out` is sorted, including entries already there.
// The folder is read through its toOsPath form, but each returned path is `folder` as given plus
// the name converted by fromOsPath.
bool plainFilesOf(const std::string& folder, std::vector<std::string>& out) {
    const std::string osFolder = toOsPath(folder);
    DIR* dir = ::opendir(osFolder.c_str());
    if (!dir) return false;
    const std::string base = withDelimiter(folder);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.empty() || name[0] == '.') continue;  // hidden, "." and ".."
        if (!isPlainFile(osFolder, name, entry->d_type)) continue;
        out.push_back(base + fromOsPath(name));
    }
    ::closedir(dir);
    std::sort(out.begin(), out.end());
    return true;
}

// The refusals come first, each leaving ok false: a missing or unreadable folder, no plain files,
// or every file referenced.
FileListResult unreferencedFiles(Store& store, const std::string& folder, bool tree,
                                 const DateTime& now, FileRecognizer* recognizer,
                                 const TxCharList* types) {
    FileListResult r;
    const std::string shown = oneLine(withDelimiter(folder));
    std::vector<std::string> files;
    if (pathKind(folder) != PathKind::Folder || !plainFilesOf(folder, files)) {
        r.message = "folder not found => " + shown;
        return r;
    }
    if (files.empty()) {
        r.message = "folder is empty => " + shown;
        return r;
    }
    std::vector<std::string> unreferenced;
    // One read transaction for all lookups, not a shared lock taken and dropped per file.
    store.inOneReadSnapshot([&] {
        // A file is unreferenced when sx_string2sx gives no positive id for its path string.
        for (const std::string& f : files)
            if (store.sx_string2sx(f) <= 0) unreferenced.push_back(f);
    });
    if (unreferenced.empty()) {
        r.message = "All files being referenced";
        return r;
    }
    r.ok = true;
    r.count = static_cast<int>(unreferenced.size());
    std::vector<std::string> lines{"?:" + dateStamp(now, true, true, true) + " - List of  " +
                                   std::to_string(r.count) +
                                   "  non-referenced Files in Directory = " + shown};
    if (!tree) {
        const std::vector<std::string> shownFiles = oneLineEach(unreferenced);
        lines.insert(lines.end(), shownFiles.begin(), shownFiles.end());
        r.text = joined(lines);
        r.message = "List with  " + std::to_string(r.count) +
                    "  not referenced files copied at clipboard (" + std::to_string(lines.size()) +
                    " items)\r\r\rinsert into the tree by " + "Ctrl+P(aste)\r";
        return r;
    }
    struct Titled {
        std::string title, typeChars, path;
    };
    std::vector<Titled> titled;
    for (const std::string& f : unreferenced) {
        // Without a recognizer, every file takes the fallback. A guess of txFile, or one with no
        // text, becomes txContend titled by defaultTitle.
        FileGuess guess = recognizer ? recognizer->file2itemText(f, false) : FileGuess{};
        int type = guess.type;
        std::string text = guess.text;
        if (type == txFile || text.empty()) {
            type = txContend;
            text = defaultTitle(f);
        }
        const std::string chars = types ? types->tx_tx2TxChars(type, false, false) : "";
        // The title starts with the file's stamp, so the sort below orders files by their stamp
        // text first.
        titled.push_back({fileStampOrMissing(f, now) + " - " + oneLine(text), chars, oneLine(f)});
    }
    std::sort(titled.begin(), titled.end(),
              [](const Titled& a, const Titled& b) { return a.title < b.title; });
    // Files of one date form a group between separator lines.
    std::vector<bool> separatorBefore(titled.size(), false);
    bool inGroup = false;
    // Trace: titles A, B1, B2, C, where only B1 and B2 share their first 8 characters. At i=2 a
    // separator is marked before B1; at i=3 the group ends and one is marked before C. The result
    // is A, separator, B1, B2, separator, C. Index 0 is never marked, so the list never opens with
    // a separator.
    for (size_t i = 1; i < titled.size(); ++i) {
        if (titled[i].title.substr(0, 8) == titled[i - 1].title.substr(0, 8)) {
            if (i - 1 > 0) separatorBefore[i - 1] = true;
            inGroup = true;
        } else if (inGroup) {
            separatorBefore[i] = true;
            inGroup = false;
        }
    }
    for (size_t i = 0; i < titled.size(); ++i) {
        // Each file gives a title line at one tab and its path one tab deeper after "# ". A
        // separator line is a tab and a space.
        if (separatorBefore[i]) lines.push_back("\t ");
        lines.push_back("\t" + titled[i].typeChars + titled[i].title);
        lines.push_back("\t\t# " + titled[i].path);
    }
    r.text = joined(lines);
    // The item count is lines.size(), which counts the header, separators and path lines; count
    // covers files only.
    r.message = "TREE-list with  " + std::to_string(r.count) +
                "  not referenced files copied at clipboard (" + std::to_string(lines.size()) +
                " items)\r\r\rUse the list for checking and overview with a text-editor\r\r"
                "Paste into the tree are unrecommended (missing dubletts test).\rFor that case "
                "use the option flatFileList\r";
    return r;
}

// Sorting before the split keeps both sections sorted. The NOT available heading, the blank line
// and the second heading appear only when something is missing; otherwise the text is the found
// paths alone. count covers every path given.
FileListResult referencedFilesReport(std::vector<std::string> paths) {
    FileListResult r;
    std::sort(paths.begin(), paths.end());
    std::vector<std::string> found, missing;
    for (const std::string& p : paths) (foundOnDisk(p) ? found : missing).push_back(oneLine(p));
    std::vector<std::string> lines;
    if (!missing.empty()) {
        lines.push_back("- NOT available referenced file ------------------------");
        lines.insert(lines.end(), missing.begin(), missing.end());
        lines.push_back("");
        lines.push_back("- available referenced file ------------------------");
    }
    lines.insert(lines.end(), found.begin(), found.end());
    r.ok = true;
    r.count = static_cast<int>(paths.size());
    r.text = joined(lines);
    r.message = "List are copied at clipboard\r\r" + std::to_string(missing.size()) +
                "\treferenced files are NOT available\r" + std::to_string(found.size()) +
                "\treferenced files are available\r";
    return r;
}

// Trace for "/home/a/docs": wanted is "/home/a/docs/". Among the hits, "/home/a/docs/x.txt" passes
// as direct, and "/home/a/docs/sub/y.txt" fails because of its later delimiter. "/home/a/docs" and
// "/home/a/docs/" pass as the folder itself. Case is folded only for ASCII and only for the
// comparison; paths are kept as stored.
FileListResult referencedInFolder(Store& store, const std::string& folder) {
    const std::string wanted = lowerAscii(withDelimiter(folder));
    std::vector<StringHit> hits;
    store.sx_DB_findWord(likeEscaped(lowerAscii(withoutDelimiter(folder))), hits, true);
    std::vector<std::string> paths;
    for (const StringHit& hit : hits) {
        const std::string text = lowerAscii(hit.text);
        const std::string inFolder =
            text.size() > wanted.size() ? text.substr(0, wanted.size()) : "";
        const bool direct =
            inFolder == wanted && text.find_first_of("/\\", wanted.size()) == std::string::npos;
        if (direct || text + pathDelimiter(folder) == wanted || text == wanted)
            paths.push_back(hit.text);
    }
    if (paths.empty()) {
        FileListResult r;
        r.message = "no item found for => " + wanted;
        return r;
    }
    return referencedFilesReport(std::move(paths));
}

FileListResult missingAtDrive(Store& store, const std::string& drive) {
    FileListResult r;
    // When tx_tx2ixe gives no positive value for txFile, no row is read.
    if (store.tx_tx2ixe(txFile) <= 0) {
        r.message = "Database contains no file items";
        return r;
    }
    const std::string prefix = withDelimiter(drive);
    std::vector<std::string> onDrive;
    // Each index of ixeList whose row can be read is checked. Example for drive "/mnt/usb":
    // "/mnt/usb/a.txt" and "/mnt/usb" match, but "/mnt/usb2/a.txt" does not.
    for (int ix : store.ixeList().values()) {
        std::optional<ItemRow> row = store.readItemRow(ix);
        if (!row) continue;
        const std::string path = store.sx_sx2string(row->sx);
        if (path.compare(0, prefix.size(), prefix) == 0 || path == drive) onDrive.push_back(path);
    }
    if (onDrive.empty()) {
        r.message = "For drive " + drive + " no file items found";
        return r;
    }
    std::vector<std::string> missing;
    for (const std::string& p : onDrive)
        if (!foundOnDisk(p)) missing.push_back(p);
    if (missing.empty()) {
        // This outcome, like the earlier refusals, leaves ok false, so no list is given.
        r.message = "All  " + std::to_string(onDrive.size()) + "  referenced files at " + drive +
                    " available";
        return r;
    }
    std::sort(missing.begin(), missing.end());
    r.ok = true;
    r.count = static_cast<int>(missing.size());
    std::vector<std::string> lines{"-  " + std::to_string(missing.size()) +
                                       "  NOT available referenced file ------------------------",
                                   ""};
    const std::vector<std::string> shownMissing = oneLineEach(missing);
    lines.insert(lines.end(), shownMissing.begin(), shownMissing.end());
    r.text = joined(lines);
    r.message = std::to_string(missing.size()) + "  referenced files are NOT available at drive " +
                drive + "\r\rList are copied at clipboard";
    return r;
}

}  // namespace quib
