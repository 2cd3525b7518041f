#pragma once
// Editing the main tree: creating items, note lines and blank lines, editing an item's text
// in place, moving, cloning and deleting items, and undo and redo through the edit recorder.
// Every structural change goes through four operations that also record: node_register (the
// tree loader), ix_delete (the store), node_move and node_Edited (here). Undo and redo replay
// records through the same four operations with replay flags set, so every rule of editing
// applies to them too.
//
// Each user action and each undo or redo step runs in one store transaction: when a store
// operation fails halfway, the store, the recorder and the tree are as before the step.
// Questions go to the Ui as yes/no (or ok/cancel) decisions; the editor never waits for a
// window. Texts are Windows-1252. Every reference given to the constructor must outlive it.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editing/ed_rec.h"
#include "editing/edit_recorder.h"
#include "editing/edit_state.h"
#include "editing/editing_hooks.h"
#include "platform/ui.h"
#include "store/store_hooks.h"
#include "tree/tree_hooks.h"

namespace quib {

class Clock;
class FileIconIndex;
class LinkHooks;
class NodeRegistry;
class Shell;
class Store;
class Tree;
class TreeLoader;
class TreeNode;
class TxCharList;

// What the in-place editor shows when an edit starts: the edit text and the part of it that
// is selected; `multiItemFont` marks a string that several items share.
struct EditBox {
    std::string text;
    size_t selStart = 0;
    size_t selLength = 0;
    bool multiItemFont = false;
};

enum class EditOutcome { Cancelled, Unchanged, Refused, Committed };

// The commands of the tree's item menu, for their availability.
enum class EditCommand {
    NewItem,
    NewItemInside,
    Edit,
    MoveForward,
    MoveBackward,
    Delete,
    Undo,
    Redo
};

struct EditingParts {
    Store& store;
    Tree& tree;
    TreeLoader& loader;
    NodeRegistry& registry;
    const TxCharList& types;
    Ui& ui;
    Shell& shell;
    Clock& clock;
    FileIconIndex* icons;  // may be null
    LinkHooks& links;      // history and search, for the jump to an origin
};

class ItemEditor {
public:
    // --- construction, commands, recording and lifecycle (item_editor.cpp)
    ItemEditor(const EditingParts& parts, TEditRecorder& recorder, EditingHooks& hooks);
    ItemEditor(const ItemEditor&) = delete;
    ItemEditor& operator=(const ItemEditor&) = delete;
    bool available(EditCommand command) const;
    // Runs a command of the item menu on the selection; a command that is not available
    // gives the warning beep.
    bool run(EditCommand command);
    // Recording, reached through the store's and the loader's hooks.
    void itemCreated(const NewItem& item);
    // A delete took the item: recorded, with the file flags of the delete of `deletedIx` (a
    // replay answers for that one item only).
    void itemDeleted(const DeletedItem& item, int deletedIx, int flags, const std::string& kept);
    int editRecordCount() const { return m_recorder.top(); }
    // The tree was cleared or reloaded: no node held here is valid any more.
    void treeReset();
    // An edit is open or a step runs (autosave must wait).
    bool busy() const { return isEditing() || m_stepDepth > 0; }
    EditState& state() { return m_state; }
    TEditRecorder& recorder() { return m_recorder; }

    // --- creating items, note lines and blank lines (node_new.cpp)
    // A new item before the selected one (or as its first child when `inside`); an empty
    // text makes a blank line. With `startEdit` its edit starts at once (see beginEdit).
    bool node_new(const std::string& text, bool inside, bool startEdit);
    // The type chars of `typeId`, the dotted date stamp and " -", with the edit open: note
    // line (type 5), search item (16), content item (28), content self item (34).
    bool newStampedItem(int typeId, bool inside);
    // A blank line; the selection stays where it was.
    bool newBlankLine(bool inside);
    // A new item showing `text` as child `row` of `parent` (whose children are loaded), inside
    // the running step; `type` is a type id, or typeFromText with the type chars in front of
    // the text. Null outside a step or when the store refused (the step then rolls back).
    TreeNode* newItemAt(TreeNode* parent, int row, const std::string& text, int type);

    // --- the in-place edit: starting and ending it (edit_session.cpp)
    // Starts the edit of `node`: the node shows the edit text. None when the node cannot be
    // edited (a blank line, a money link, a refused money question).
    std::optional<EditBox> beginEdit(TreeNode* node);
    // Ends the running edit with the text the user typed / without a change.
    void endEdit(const std::string& text);
    void cancelEdit();
    bool isEditing() const { return m_edit.node != nullptr; }
    TreeNode* editNode() const { return m_edit.node; }
    const EditBox& editBox() const { return m_edit.box; }

    // --- committing an edit (node_edited.cpp)
    // Commits `text` (the typed edit text) to the node's item. On return `text` holds what
    // the node shows.
    EditOutcome node_Edited(TreeNode* node, std::string& text);

    // --- moving (node_move.cpp)
    // Moves the item with its sub-tree directly before `target`, or to its first child.
    bool node_move(TreeNode* node, TreeNode* target, bool inside);
    // One visible row up / down (a refused move beeps).
    bool moveForward();
    bool moveBackward();
    // Move mode (Ctrl held in the tree): the commands move a marker; releasing Ctrl moves the
    // item before the marked row.
    void moveMarkerStep(bool backward);
    bool moveModeActive() const { return m_moveMarker != nullptr; }
    TreeNode* moveMarker() const { return m_moveMarker; }
    bool finishMoveMode();
    void cancelMoveMode() { m_moveMarker = nullptr; }

    // --- deleting (node_delete.cpp)
    // The delete command with its questions.
    bool node_delete(TreeNode* node);
    // Deletes the item `ix` with its sub-tree, without a question, inside the running step and
    // recorded with it (a report entry whose partner the step deleted). False outside a step
    // or when the store refused (the step then rolls back).
    bool deleteWithinStep(int ix);

    // --- undo and redo (undo_redo.cpp)
    void undo();
    void redo();
    void ex_unDoReDo(const EdRecPtr& rec);

private:
    friend class EditStep;
    struct EditPlan;
    struct Session {
        TreeNode* node = nullptr;
        EditBox box;
        std::string fileParentText;  // parent text of a file item that is the first child
        std::string oldFileText;
    };

    // item_editor.cpp
    TreeNode* loadedNode(int ix);
    std::string typedText(const TreeNode* node) const;
    std::string typedText(int signedTx, const std::string& stored) const;
    void showRow(TreeNode* node, int signedTx, const std::string& stored);
    void showStored(TreeNode* node);
    void removeNode(TreeNode* node);
    // The new item `ix` stands in the child list of `px` (registering reports no failed write).
    bool isListedUnder(int px, int ix);
    void sound(Sound kind);
    bool replaying() const { return m_recorder.replay() != Replay::None; }
    // A store operation failed: the running step must roll back. Always false.
    bool failStep() {
        m_stepFailed = true;
        return false;
    }
    bool isRoot(const TreeNode* node) const;
    bool isReportEntry(const TreeNode* node) const;
    bool jumpToOrigin(TreeNode* node);
    TreeNode* pendingClone() { return m_hooks.pendingClone(); }
    void finishPendingClone() { m_hooks.finishPendingClone(); }
    // edit_session.cpp
    EditBox editBoxFor(TreeNode* node, const std::string& editText, bool shared) const;
    bool moneyEditAllowed(TreeNode* node);
    void pastEdit(EditOutcome outcome);
    void pastEditChanged(TreeNode* node, const Session& session);
    void pastEditUnchanged(TreeNode* node, EditOutcome outcome);
    void updateFileParent(TreeNode* node, const Session& session);
    // Commits a typed text to a node that is not being edited, as if its edit had started.
    EditOutcome commitText(TreeNode* node, const std::string& typed);
    // node_edited.cpp
    EditOutcome refuse(EditPlan& plan, bool beep);
    bool linkRefusals(EditPlan& plan);
    bool textRefusals(EditPlan& plan);
    // edit_rules.cpp
    bool uniqueTypeRefusal(EditPlan& plan);
    bool moneyRefusal(EditPlan& plan);
    bool decideStrings(EditPlan& plan);
    bool decideRename(EditPlan& plan);
    void turnIntoLink(TreeNode* node);
    // edit_commit.cpp
    bool commitSingle(EditPlan& plan);
    bool commitLot(EditPlan& plan);
    void recordChange(EditPlan& plan);
    bool writeRow(EditPlan& plan);
    bool renameFile(EditPlan& plan);
    void dropUnusedString(int sx);
    // node_move.cpp
    TreeNode* rowAbove(TreeNode* node) const;
    TreeNode* rowBelow(TreeNode* node) const;
    bool moveItem(TreeNode* node, TreeNode* target, bool inside);
    // undo_redo.cpp
    void replayMove(const EdRecPtr& rec);
    void replayChange(const EdRecPtr& rec);
    bool replayFileMove(const TEdRec& rec, TreeNode* node);
    // undo_groups.cpp
    void replayNewGroup(const EdRecPtr& rec);
    void replayDelGroup(const EdRecPtr& rec);
    // `show`: the item is selected first (a member of a large group is not, one by one).
    bool deleteRecorded(const TEdRec& rec, bool show);
    // `show`: the new node is selected (the members of a group are not, one by one).
    TreeNode* recreateRecorded(const TEdRec& rec, bool show);
    EdRecPtr groupMember(const EdRecPtr& first, int i);

    Store& m_store;
    Tree& m_tree;
    TreeLoader& m_loader;
    NodeRegistry& m_registry;
    const TxCharList& m_types;
    Ui& m_ui;
    Shell& m_shell;
    Clock& m_clock;
    FileIconIndex* m_icons;
    LinkHooks& m_links;
    TEditRecorder& m_recorder;
    EditingHooks& m_hooks;

    EditState m_state;
    Session m_edit;
    TreeNode* m_moveMarker = nullptr;
    int m_stepDepth = 0;
    bool m_stepFailed = false;
    bool m_lastEditOnlyLinked = false;
    // Files renamed by the running step (from, to): renamed back when the step rolls back.
    std::vector<std::pair<std::string, std::string>> m_stepRenames;
};

}  // namespace quib
