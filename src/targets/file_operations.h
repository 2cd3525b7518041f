#pragma once
// The file operations on file items: move, copy or link an item's file into the selected
// target folder (or to a path the user chose), re-point an item whose file was already moved
// by hand, and create a new text file for an item that is not a file item. A move changes the
// item's text through the editor with the file-operation flag, so undo moves the file back.
//
// Nothing is replaced without a question, and a run that repeats without questions skips a
// taken name and reports it at the end. Paths and texts are Windows-1252. Every reference
// given to the constructor must outlive the object.
#include <string>
#include <vector>

#include "platform/ui.h"

namespace quib {

class DeletedFiles;
class ItemEditor;
class NodeRegistry;
class Paster;
class Shell;
class Store;
class Tree;
class TreeLoader;
class TreeNode;
class TxCharList;

enum class FileMode { Move = 0, Copy = 8, Link = 12 };

// What the operations ask of the user beyond plain questions, and of the window.
class FileOpsHost {
public:
    virtual ~FileOpsHost() = default;
    // The folder selected in the target box; empty for none.
    virtual std::string targetFolder() = 0;
    // The copy question with its check box "&Flag: AddNewCopyItem" (preset from, and
    // written back to, `addCopyItem`). Yes or No.
    virtual Answer askCopy(const std::string& text, bool& addCopyItem) = 0;
    // A save dialog titled `title` starting at `startPath`; `textFile` sets the plain-text
    // filter. The chosen path, empty when cancelled.
    virtual std::string chooseSavePath(const std::string& title, const std::string& startPath,
                                       bool textFile) = 0;
    virtual void raiseWindow() {}
    // The file is about to move: a picture panel showing it (without a text) closes.
    virtual void fileLeaving(const std::string& /*path*/) {}
    // The item's text changed: the content list (of its parent after a drag from the list)
    // and the history follow.
    virtual void itemChanged(TreeNode* /*node*/, bool /*fromListDrag*/) {}
    // New items were inserted.
    virtual void itemsInserted() {}
    // The new text file of the item `ix` is shown in the text panel.
    virtual void showNewTextFile(const std::string& /*path*/, int /*ix*/) {}
};

struct FileOpParts {
    Ui& ui;
    Shell& shell;
    Store& store;
    Tree& tree;
    NodeRegistry& registry;
    TreeLoader& loader;
    const TxCharList& types;
    ItemEditor& editor;
    Paster& paster;
    DeletedFiles& deleted;
    FileOpsHost& host;
};

class FileOperations {
public:
    explicit FileOperations(const FileOpParts& parts);
    FileOperations(const FileOperations&) = delete;
    FileOperations& operator=(const FileOperations&) = delete;

    // The menu options, saved with the settings.
    bool repeatOption = false;    // "Repeat Copy and Move automaticly   (not by DnD)"
    bool samePathOption = false;  // "Ask gen/use same source file path at target drive"
    bool addCopyItem = false;     // the copy dialog's check box, remembered between copies

    // The mount points that give paths their drive; the system's by default.
    void setMountPoints(std::vector<std::string> mounts) { m_mounts = std::move(mounts); }

    // Moves, copies or links the file of `node` to `target` (empty: the target folder and the
    // file's own name). For an item that is not a file item a new text file is made instead.
    // True when a file was moved or copied or the item's path changed.
    bool test8doFileMove(TreeNode* node, FileMode mode, const std::string& target,
                         bool fromListDrag = false);
    // "NEW   &Text File": a text file named after the item, in the target folder, filed into
    // the item. `dragged`: the item was dropped on the box.
    bool newTextFile(TreeNode* node, bool dragged);
    // The menu's MOVE and COPY on the selection, repeated over the following file items when
    // the repeat option is on.
    bool menuOperation(FileMode mode);
    // "Dialog   MO&VE File ..." / "Dialog   COP&Y File ...": the path comes from a save dialog.
    bool dialogOperation(FileMode mode);
    // An item dropped on the target box: no keys or Shift move, Ctrl copies, Ctrl+Shift links;
    // an item that is not a file item gets a new text file.
    bool dropOnBox(TreeNode* node, bool ctrl, bool shift, bool fromList);

    // Menu enabling: MOVE needs the file, or the file already in the target folder.
    bool moveAvailable(const TreeNode* node);
    bool copyAvailable(const TreeNode* node) const;

    // The file of a file item without its anchor.
    static std::string itemPath(const TreeNode* node);

private:
    enum class Outcome { Done, Failed, Cancelled, Skipped };
    Outcome fileMove(TreeNode* node, FileMode mode, const std::string& explicitTarget,
                     bool fromListDrag);
    Outcome existingFile(TreeNode* node, FileMode mode, const std::string& explicitTarget,
                         bool fromListDrag);
    Outcome missingFile(TreeNode* node, FileMode mode, bool fromListDrag);
    Outcome moveTo(TreeNode* node, const std::string& p, const std::string& t, bool fromListDrag);
    Outcome copyTo(TreeNode* node, const std::string& p, const std::string& t);
    Outcome linkTo(const std::string& p, const std::string& t, const std::string& folder);
    // Asks before a file at `t` is replaced; a run without questions skips it instead.
    Outcome replaceCheck(const std::string& t);
    // `kept`: where the file the move replaced was put away, recorded with the step.
    bool commitPath(TreeNode* node, const std::string& path, bool fileMoved,
                    const std::string& kept = {});
    bool insertCopyItem(TreeNode* before, const std::string& path);
    TreeNode* nextFileItem(TreeNode* node);
    std::string targetWithDelimiter();
    void fail(const std::string& message);

    FileOpParts m_parts;
    Ui& m_ui;
    Shell& m_shell;
    std::vector<std::string> m_mounts;
    bool m_repeatWithoutAsking = false;
    std::vector<std::string> m_skipped;
};

}  // namespace quib
