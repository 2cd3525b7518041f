#pragma once
// What node_Edited learns and decides about one commit, passed between its steps.
#include <string>

#include "editing/item_editor.h"

namespace quib {

struct ItemEditor::EditPlan {
    TreeNode* node = nullptr;
    int ix = 0;
    int px = 0;
    // The item as it was.
    int oldType = 0;
    bool wasLink = false;
    int oldSx = 0;
    std::string oldText;
    bool hasChildren = false;
    // The text the user typed (trimmed, tabs replaced) and what it stands for.
    std::string typed;
    int newType = 0;
    bool isLink = false;
    std::string newText;
    bool textChanged = false;
    bool typeChanged = false;
    bool linkChanged = false;
    // The string and who else uses it.
    bool shared = false;
    int origins = 0;
    bool hasLinks = false;
    bool askSuppressed = false;
    // Decisions.
    bool pending = false;       // the item is the fresh clone
    bool lot = false;           // all items of the string follow
    bool forcedSingle = false;  // the item leaves the shared string
    bool rename = false;        // its file is renamed
    int newSx = 0;

    int oldSigned() const { return wasLink ? -oldType : oldType; }
    int newSigned() const { return isLink ? -newType : newType; }
};

// Functional types: changing an item away from one of them asks first.
bool isFunctionalType(int id);
// The text typed for a file item with the blanks the edit start put around the name removed.
std::string removeNameBlanks(const std::string& text);
// A file path the file system can take: no * ? < > | " and no ':' after the drive part; a
// path with a drive letter (a store written on Windows) takes no '/' either.
bool filePathAllowed(const std::string& path);
// A money account's key: its trimmed text up to the first "\\" (the first "//" when it
// has no "\\"), trimmed, then "\\".
std::string moneyDirKey(const std::string& text);

// A path split for editing: folder (with its separator), name, extension (with its dot; a
// double extension such as ".tar.gz" counts as one unless its inner part holds ". ").
struct PathParts {
    std::string folder;
    std::string name;
    std::string extension;
};
PathParts splitFilePath(const std::string& path);

}  // namespace quib
