#pragma once
// The tree text format: one item per line, depth as leading tabs, type chars (with the link
// mark in front) before the text. Written with CR LF; read with CR LF, LF or CR.
#include <string>
#include <string_view>

namespace quib {

class TxCharList;

namespace treetext {

inline constexpr std::string_view kLineEnd = "\r\n";
// What an inner tab of an item text turns into; item texts hold no tab.
inline constexpr std::string_view kInnerTab = " |> ";
// Deeper items are written with this many tabs.
inline constexpr int kMaxIndent = 101;
// Longer texts are cut on import and counted.
inline constexpr size_t kMaxTextLength = 250;
// A blank line item is written as this.
inline constexpr std::string_view kBlankLineText = " ";

// Appends the line of one item (indentation, link mark, type chars, text, CR LF) to `out`.
// Report types write no type chars: theirs are part of the stored text. Tabs and line breaks
// inside a stored text would break the line structure, so they are written as " |> " and a
// blank.
void appendItemLine(std::string& out, int depth, int tx, std::string_view storedText,
                    const TxCharList& types);

// `text` with every tab turned into " |> ", into `out` (its capacity reused).
void replaceInnerTabs(std::string_view text, std::string& out);

// The path with its extension (the part of the file name from its last dot) replaced by
// `extension`; appended when the name has none.
std::string replaceExtension(const std::string& path, std::string_view extension);

// The companion notes file of a text or store file: dir/name-hotNotes.txt, name being the
// file name without extension.
std::string hotNotesPathFor(const std::string& path);

}  // namespace treetext
}  // namespace quib
