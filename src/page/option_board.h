#pragma once
// What the options board shows besides the check boxes: its tabs, the description lines of
// every option, the notes of the options that depend on others, the status line, and which
// options file belongs to the selection. Texts are Windows-1252; no Qt here, so the board's
// window stays a thin view over these.
#include <string>
#include <vector>

#include "page/t2h_options.h"

namespace quib {

class TreeLoader;
class TreeNode;

struct OptionTab {
    const char* caption;
    int first;  // option numbers, inclusive
    int last;
    bool view;  // the layout picker can be opened from this tab
};
inline constexpr int kOptionTabCount = 6;
const OptionTab& optionTab(int index);

// Two lines per option and two for the spare flag: line 2n - 2 describes option n on,
// line 2n - 1 off.
inline constexpr int kOptionDescriptionLines = 2 * kT2hFlagCount;
inline constexpr const char* kOptionDescriptionFile = "/page/t2h_option_infos.txt";
// The description lines from the installed data folder. Missing lines are empty; false when
// the file could not be read.
bool loadOptionDescriptions(const std::string& programData, std::vector<std::string>& lines);

// The note shown under option n, or empty.
std::string optionNote(int n);

// "Status [code]  =  Flat  +  Icons  +  DotLines  +  file = name".
std::string boardStatusLine(const t2hOptions& options, const std::string& fileName);

// The options file of the board for `selected`: its own path when its text contains
// ".i2h.txt", else its first child's when that does (the children are loaded first).
// Empty when there is none.
std::string boardOptionsFile(TreeLoader& loader, TreeNode* selected);

}  // namespace quib
