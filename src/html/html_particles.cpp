/*
 * Expands an outline's lines by embedding HTML text files. Each line that, after leading and
 * trailing blanks are trimmed, starts with kFileTypeChars and names a ".html.txt" file is replaced
 * by a marker line, the file's lines and the same marker again. Lines that do not match pass
 * through as they are, and a missing or unreadable file leaves its line unchanged and adds a
 * message to the result.
 */
#include <string>
#include <vector>

#include "html/text_conversions.h"
#include "html/text_lines.h"
#include "util/file_helpers.h"
#include "util/text_checks.h"

namespace quib {

namespace {

bool isBlankChar(char c) {
    return c == ' ' || c == '\t';
}

std::string trimmedBlanks(const std::string& text) {
    size_t first = 0;
    while (first < text.size() && isBlankChar(text[first])) ++first;
    size_t last = text.size();
    while (last > first && isBlankChar(text[last - 1])) --last;
    return text.substr(first, last - first);
}

// "x:\itfhtmltxt\" + the name of the file's folder (or "noPath") + "\" + the file name.
std::string markerPath(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) return "x:\\itfhtmltxt\\noPath\\" + path;
    std::string folder = path.substr(0, slash);
    size_t folderStart = folder.find_last_of("/\\");
    folderStart = folderStart == std::string::npos ? 0 : folderStart + 1;
    // For "docs/web/page.html.txt" the folder is "web", giving "x:\itfhtmltxt\web\page.html.txt".
    return "x:\\itfhtmltxt\\" + folder.substr(folderStart) + "\\" + path.substr(slash + 1);
}

}  // namespace

ParticleResult embedHtmlParticles(const std::vector<std::string>& lines) {
    const std::string typeChars = kFileTypeChars;
    ParticleResult result;
    for (const std::string& line : lines) {
        std::string text = trimmedBlanks(line);
        if (text.compare(0, typeChars.size(), typeChars) != 0 ||
            lowerAscii(line).find(".html.txt") == std::string::npos) {
            result.lines.push_back(line);
            continue;
        }
        std::string path = trimmedBlanks(text.substr(typeChars.size()));
        std::string content;
        if (!fileExists(path) || !readWholeFile(path, content)) {
            result.messages.push_back("File not found: \r" + path);
            result.lines.push_back(line);
            continue;
        }
        // The marker keeps the line's leading blanks, since the trimmed text is found where they
        // end.
        std::string marker = line.substr(0, line.find(text)) + typeChars + markerPath(path);
        result.lines.push_back(marker);
        // An empty file yields the two markers with nothing between them.
        if (!content.empty()) {
            for (std::string& fileLine : splitLines(content).lines)
                result.lines.push_back(std::move(fileLine));
        }
        result.lines.push_back(marker);
    }
    return result;
}

}  // namespace quib
