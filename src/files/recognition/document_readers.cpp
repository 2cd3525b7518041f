// Default names and mail headers.

#include "files/file_paths.h"
#include "files/recognition/file_readers.h"
#include "files/recognition/read_head.h"
#include "html/text_conversions.h"
#include "util/cp1252.h"
#include "util/text_checks.h"

namespace quib {

std::string defaultItemText(const std::string& path) {
    const std::string name = fileNamePart(withoutAnchor(path));
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return name;
    // "report.pdf" gives "report (pdf)"; a dot at the start, as in ".profile", is no extension.
    return name.substr(0, dot) + " (" + name.substr(dot + 1) + ")";
}

std::string ExtractFileNameNoExt(const std::string& path) {
    const std::string name = fileNamePart(path);
    // Only a dot among the last five characters counts: "song.mp3" (8 characters, limit 3, dot at
    // 4) gives "song", while "notes.backup" keeps its name.
    const size_t from = name.size() > 5 ? name.size() - 5 : 0;
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot < from) return name;
    return name.substr(0, dot);
}

std::string personName(const std::string& raw) {
    std::string name = trimmed(std::string(cutBeforeReference(raw, 150)));
    const size_t blank = name.rfind(' ');
    // A name with an at sign or a comma is left as it is; "A B C" becomes "C, A B".
    if (name.find('@') == std::string::npos && name.find(',') == std::string::npos &&
        blank != std::string::npos)
        name = name.substr(blank + 1) + ", " + trimmed(name.substr(0, blank));
    if (name.size() > 55) name = std::string(cutBeforeReference(name, 55)) + " ...";
    return name;
}

// --- Mail -----------------------------------------------------------------------------------

namespace {

constexpr size_t kMailLines = 100;
constexpr size_t kMailBytes = 256 * 1024;

std::string cutHeader(const std::string& text) {
    // Texts over 55 characters are cut to 53 and marked with "...".
    return text.size() > 55 ? std::string(cutBeforeReference(text, 53)) + "..." : text;
}

}  // namespace

std::string mailTextFromData(const std::string& data) {
    std::vector<std::string> lines;
    size_t at = 0;
    // Stops at 100 lines or at the end of the data; a CR before each line feed is dropped.
    while (lines.size() < kMailLines && at < data.size()) {
        size_t end = data.find('\n', at);
        if (end == std::string::npos) end = data.size();
        std::string line = data.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        at = end + 1;
    }
    std::string subject, sender;
    bool haveSubject = false, haveSender = false;
    // A header goes on in every next line that begins with a blank (a folded header).
    auto valueAt = [&](size_t n, size_t from) {
        std::string value = lines[n].size() > from ? lines[n].substr(from) : std::string();
        while (n + 1 < lines.size() && !lines[n + 1].empty() &&
               (lines[n + 1][0] == ' ' || lines[n + 1][0] == '\t'))
            value += lines[++n];
        return value;
    };
    for (size_t n = 0; n < lines.size() && !(haveSubject && haveSender); ++n) {
        // Header names are compared case-blind; the first Subject and the first From win, and the
        // loop ends once both are found.
        const std::string lower = lowerAscii(lines[n].substr(0, 8));
        if (!haveSubject && lower.compare(0, 8, "subject:") == 0) {
            // Index 9 skips "subject:" and the one character after it, usually the blank; 6 does
            // the same for "from:".
            subject = cutHeader(decodeMimeWords(valueAt(n, 9), false));
            haveSubject = true;
        } else if (!haveSender && lower.compare(0, 5, "from:") == 0) {
            sender = cutHeader(decodeMimeWords(valueAt(n, 6), true));
            haveSender = true;
        }
    }
    return "eMail: - " + (subject.empty() ? std::string("no subject") : subject) + " // " +
           (sender.empty() ? std::string("no sender (from)") : sender);
}

std::string mail_itemText(const std::string& path) {
    std::string head;
    // Reads at most 256 KiB; an unreadable file gives an empty text, not the "no subject" one.
    if (!readHead(path, kMailBytes, head)) return {};
    return mailTextFromData(head);
}

}  // namespace quib
