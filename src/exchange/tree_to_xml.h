#pragma once
// A sub-tree whose top item starts with "<?xml" holds an XML document, one line per item (a
// feed, a sitemap). Copying it as XML lists it untyped and without markup, puts the lines of
// the files its file items name in their place, and finishes the document (xml_finisher.h).
#include <optional>
#include <string>
#include <vector>

namespace quib {

class TreeLoader;
class TreeNode;
class TxCharList;
class Ui;

// The node's text starts with "<?xml".
bool isXmlTop(const TreeNode* node);

// Replaces the line of each file item (its path alone, after any indentation) by the lines of
// the file, in the order of `paths`. A missing file gives "File not found: " + path, a path
// whose line is missing "ERROR xlm: item miss: " + path, or "ERROR xlm: item miss (2): " +
// path when it stands only inside a longer line; the message is returned, `lines` is then
// partly replaced. Files are read as Windows-1252 (UTF-8 files are converted).
std::optional<std::string> replaceFileLines(std::vector<std::string>& lines,
                                            const std::vector<std::string>& paths);

// The XML document of the sub-tree of `node`, UTF-8 encoded, lines joined by CR LF; none after
// the failure's message and "tree2xml FAIL".
std::optional<std::string> treeToXml(TreeLoader& loader, TreeNode* node, const TxCharList& types,
                                     Ui& ui);

}  // namespace quib
