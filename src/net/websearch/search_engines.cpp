/*
 * Creates, reads and queries the search engine file. writeEngineFileIfMissing writes the default
 * lines when no file exists, and readEngines parses the file through enginesOfText. engineCaption
 * and engineForCaption map between menu captions and engine lines. Both file functions report a
 * failure through warnFileError, which beeps and shows the path.
 */
#include "net/websearch/search_engines.h"

#include "platform/ui.h"
#include "util/file_helpers.h"
#include "util/file_writer.h"

namespace quib {

namespace {

void warnFileError(const std::string& path, Ui& ui) {
    ui.beep();
    ui.message("Error in file: " + path);
}

}  // namespace

std::vector<std::string> defaultEngineFileLines() {
    return {kDefaultEngine,
            "www.ecosia.org/search?q=",
            "#",
            "",
            "You may add more search engines and / or sort it new",
            "",
            "<!> Menu will take MAXIMAL 5 engine items! \"#\"-char line is end-mark",
            "<!> Changes will be updated to the menu by a new quIb start",
            "",
            "this file will generated new isn't it exists"};
}

std::vector<std::string> enginesOfText(const std::string& text) {
    std::vector<std::string> engines;
    size_t at = 0;
    // Counts lines, not engines: with kMaxEngineLines at 5, the text "a\n\nb\nc\nd\ne" gives a, b,
    // c and d, since the empty line uses one of the five.
    for (int line = 0; line < kMaxEngineLines && at < text.size(); ++line) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string engine = text.substr(at, end - at);
        at = end + 1;
        if (!engine.empty() && engine.back() == '\r') engine.pop_back();
        // A "#" line ends the list before the fifth line too; in the default file it stops reading
        // at the third line, so the notes after it never count.
        if (!engine.empty() && engine[0] == '#') break;
        if (!engine.empty()) engines.push_back(engine);
    }
    return engines;
}

bool writeEngineFileIfMissing(const std::string& path, Ui& ui) {
    if (fileExists(path)) return true;
    std::string text;
    for (const std::string& line : defaultEngineFileLines()) text += line + "\n";
    std::string error;
    // Another window may have written it a moment ago: that file is as good as ours.
    if (writeNewFile(path, text, &error) || fileExists(path)) return true;
    warnFileError(path, ui);
    return false;
}

bool readEngines(const std::string& path, std::vector<std::string>& engines, Ui& ui) {
    engines.clear();
    std::string text;
    if (!readWholeFile(path, text)) {
        warnFileError(path, ui);
        return false;
    }
    engines = enginesOfText(text);
    return true;
}

std::string engineCaption(const std::string& engine) {
    return engine.substr(0, engine.find('/'));
}

std::string engineForCaption(const std::vector<std::string>& engines, const std::string& caption) {
    for (const std::string& engine : engines)
        if (engine.compare(0, caption.size(), caption) == 0) return engine;
    return {};
}

}  // namespace quib
