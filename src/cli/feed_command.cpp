// quib-cli feed FILE [--listing]: the items of a feed file as the channel update reads them,
// or the parser's listing of any XML file.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/cli_ui.h"
#include "cli/commands.h"
#include "net/xml/xml_object.h"
#include "net/xml/xml_parse.h"
#include "util/cp1252.h"

namespace quib::cli {

namespace {

constexpr int kFieldsPerItem = 6;

// One field, one line: a field's own line breaks (and tabs) become blanks.
std::string oneLine(const std::string& text, bool keepTabs) {
    std::string line = cp1252ToUtf8(text);
    for (char& c : line)
        if (c == '\r' || c == '\n' || (c == '\t' && !keepTabs)) c = ' ';
    return line;
}

int printListing(CliUi& ui, const std::string& path, const std::string& shownPath) {
    std::vector<std::string> listing;
    const int count = xmlParse(ui, path, &listing, nullptr);
    if (count < 0) {
        std::fprintf(stderr, "quib-cli: no such file: %s\n", shownPath.c_str());
        return 1;
    }
    for (const std::string& line : listing) std::printf("%s\n", oneLine(line, true).c_str());
    return count > 0 ? 0 : 1;
}

}  // namespace

int runFeed(const std::vector<std::string>& args) {
    bool listing = false;
    std::vector<std::string> files;
    for (const std::string& arg : args) {
        if (arg == "--listing") {
            listing = true;
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 1) {
        std::fprintf(stderr, "usage: quib-cli feed FILE.xml [--listing]\n");
        return 1;
    }
    const std::string path = fromOsPath(files[0]);
    CliUi ui;
    if (listing) return printListing(ui, path, files[0]);

    TxmlObjectMaster master(ui);
    const int count = xmlParse(ui, path, nullptr, &master);
    if (count < 0) {
        std::fprintf(stderr, "quib-cli: no such file: %s\n", files[0].c_str());
        return 1;
    }
    if (count == 0) {
        // Not every refusal comes with a message of the parser's own.
        if (ui.messages().empty())
            std::fprintf(stderr, "quib-cli: not a feed: %s\n", files[0].c_str());
        return 1;
    }
    std::vector<std::string> lines;
    master.itemList(lines);
    for (size_t item = 0; item + kFieldsPerItem <= lines.size(); item += kFieldsPerItem) {
        std::string row;
        for (size_t field = 0; field < kFieldsPerItem; ++field) {
            if (field) row += '\t';
            row += oneLine(lines[item + field], false);
        }
        std::printf("%s\n", row.c_str());
    }
    // The process ends with the command: freeing the tree and the lines of a large feed element
    // by element would take longer than the operating system takes to drop them all at once.
    int code = lines.empty() ? 1 : 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "quib-cli: the items could not be written to standard output\n");
        code = 1;
    }
    std::_Exit(code);
}

}  // namespace quib::cli
