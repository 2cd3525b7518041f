#pragma once
// The rules of the Paste command that need no tree: recognising an item tree file among the
// pasted entries and checking that its lines can be a tree. The command itself is
// Paster::pasteCommand.
#include <string>
#include <vector>

namespace quib {

// An item tree file holds at least this many lines, each empty or at least this long.
inline constexpr size_t kItemTreeMinLines = 3;
inline constexpr size_t kItemTreeMinLength = 3;

// The path of the item tree file ("*.itf.txt", any case) that a single pasted entry names:
// a dropped file as it is, a text line (plain, typed "# " or a "file:///" address) only when
// the file exists. Empty otherwise.
std::string itemTreeFilePath(const std::string& entry, bool droppedFile);

// At least kItemTreeMinLines lines, the first of them empty or long enough.
bool itemTreeLinesUsable(const std::vector<std::string>& lines);

// The message for lines that fail itemTreeLinesUsable.
std::string itemTreeLinesMessage();

}  // namespace quib
