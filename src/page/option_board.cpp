/*
 * Supplies what the options board shows besides check boxes: a fixed tab table, description lines
 * read from the data folder, fixed notes for dependent options, a status line built from the three
 * layout options, and the options-file path for the selected tree node. No state is kept between
 * calls.
 */
#include "page/option_board.h"

#include "html/text_lines.h"
#include "tree/tree_loader.h"
#include "tree/tree_node.h"
#include "util/file_helpers.h"

namespace quib {

namespace {

// Each tab covers an inclusive range of option numbers. The last tab spans 1 to 46, while page Fab
// holds only 47.
constexpr OptionTab kTabs[kOptionTabCount] = {
    {"  &Production  ", 1, 7, true},     {"  &Layout  ", 8, 17, true},
    {"  &Integration  ", 18, 37, false}, {"  &Macros  ", 38, 46, false},
    {"  page&Fab  ", 47, 47, false},     {"  &All Options  ", 1, 46, true},
};

}  // namespace

const OptionTab& optionTab(int index) {
    // An out-of-range index falls back to the first tab instead of reading past the table.
    return kTabs[index < 0 || index >= kOptionTabCount ? 0 : index];
}

bool loadOptionDescriptions(const std::string& programData, std::vector<std::string>& lines) {
    // Sized before any read, so even on failure the caller gets the full count of empty lines.
    // Surplus file lines are dropped, and missing ones stay empty.
    lines.assign(kOptionDescriptionLines, std::string());
    const std::string path = programData + kOptionDescriptionFile;
    std::string text;
    const int64_t size = fileSizeOf(path);
    // An empty data folder, a missing file (negative size) or one above kMaxWholeTextFile is
    // refused before reading.
    if (programData.empty() || size < 0 || size > kMaxWholeTextFile || !readWholeFile(path, text))
        return false;
    std::vector<std::string> read = splitLines(text).lines;
    for (size_t i = 0; i < read.size() && i < lines.size(); ++i) lines[i] = std::move(read[i]);
    return true;
}

std::string optionNote(int n) {
    switch (n) {
        case kOptComplete:
            return "If you want to use individual HTML-settings at the header-space, or insert "
                   "the production into other pages, you can create and change alternate only "
                   "the core-space. The core-space starts by the lable <!-- CORE --> and ending "
                   "with <!-- /CORE -->. The core-space must exist inside the HTML-body.";
        case kOptAsFile:
            return "In dependence by option \"Complete\" it will be changed the whole content, "
                   "or only the core-space of the file. For other uses you may copy the "
                   "production to the clipboard.";
        case kOptSetRobots:
            return "Only valid in tandem with option \"Complete\"";
        case kOptIndex:
        case kOptFollow:
            return "Only valid in tandem with option \"Robots Meta\"";
        default:
            return {};
    }
}

std::string boardStatusLine(const t2hOptions& options, const std::string& fileName) {
    return "Status [" + std::to_string(options.layoutCode()) +
           "]  =  " + (options.on(kOptFlat) ? "Flat" : "Nodes") +
           (options.on(kOptIcons) ? "  +  Icons" : "  +  NO Icons") +
           (options.on(kOptDotLines) ? "  +  DotLines" : "  +  NO DotLines") +
           "  +  file = " + (fileName.empty() ? "no file found" : fileName);
}

std::string boardOptionsFile(TreeLoader& loader, TreeNode* selected) {
    // A null node, or one whose data is zero or less, yields no options file.
    if (!selected || selected->data() <= 0) return {};
    if (selected->text().find(kOptionsFileMark) != std::string::npos) return selected->text();
    // A node with a child holder has its children loaded first, so firstChild gives a real item.
    if (selected->hasChildHolder()) loader.node_loadChildren(selected);
    TreeNode* first = selected->firstChild();
    if (first && first->data() > 0 && first->text().find(kOptionsFileMark) != std::string::npos)
        return first->text();
    return {};
}

}  // namespace quib
