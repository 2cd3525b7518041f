#pragma once
// "Copy Item-&Tree": a sub-tree of the main tree as tree text for the clipboard, one line per
// item, one tab per level below the copied item. Children that are not loaded yet are loaded
// on the way. A sub-tree whose top item starts with "<?xml" may be copied as an XML document
// instead (tree_to_xml.h).
#include <string>
#include <vector>

namespace quib {

class Clipboard;
class TreeLoader;
class TreeNode;
class TxCharList;
class Ui;

// The copy flags of the menus.
struct TreeCopyFlags {
    bool typed = true;        // off: "   unT&yped copyFlag (incl. DnD)"
    bool hideFiles = false;   // "   hideFiles copyFlag": file items and their sub-trees stay out
    bool cleanMarks = false;  // "   clean ixTM copyFlag (incl. DnD)"
};

// The text of one item's line, without the indentation: " |> " back to a tab, the markup
// removed with `cleanMarks` (not from file and internet items), internet items as
// "http://" + text; typed: mailto items "#mailto:" + text, others their type chars (with the
// link mark for a link or a pending clone) + text; untyped: mailto items "mailto:" + text,
// others the text alone. `type` is the unsigned id.
std::string treeCopyLineText(int type, bool linkMark, const std::string& text, bool typed,
                             bool cleanMarks, const TxCharList& types);

// The lines of the sub-tree of `node` (the node itself first, without indentation), depth
// first. `loader` must be the one that loaded `node`.
std::vector<std::string> copyItemTree(TreeLoader& loader, TreeNode* node, const TxCharList& types,
                                      bool typed, bool hideFiles, bool cleanMarks);

// The lines as one clipboard text, joined by the platform's line end (LF on Linux): what the
// editors and terminals it is pasted into expect.
std::string treeCopyText(const std::vector<std::string>& lines);

// Status panel 3 after a copy of `lines` lines.
std::string treeCopyStatus(int lines);

struct TreeCopyResult {
    bool copied = false;  // the clipboard holds the copy; the caller plays sound kind 4
    std::string status;   // for status panel 3; empty when nothing was copied
};

// The command on `node`: an item without children gives the warning beep and
// "no tree ( no childs in item )"; an "<?xml" item asks "Convert to XML?" first (OK: the XML
// document, Cancel: the text); the result goes to the clipboard.
TreeCopyResult copyTreeToClipboard(TreeLoader& loader, TreeNode* node, const TxCharList& types,
                                   Ui& ui, Clipboard& clipboard, const TreeCopyFlags& flags);

}  // namespace quib
