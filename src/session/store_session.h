#pragma once
// One open store and everything that works on it without a window: the type table, the
// store, the tree with its registry, icons and loader, the content list, the search, the
// history and mark, the pending clone, the edit recorder, the editor, the paster, the file
// recognition and the value totals. The window core holds one; quib-cli, the benches, the
// fuzz targets and the tests build one (headless_session.h) to work as the window does.
//
// The session answers the hooks of the parts below it itself; what concerns a window goes
// to its SessionView and its SessionEvents, which do nothing unless set.
#include <cstdint>
#include <optional>
#include <string>

#include "editing/edit_recorder.h"
#include "editing/editing_hooks.h"
#include "editing/item_editor.h"
#include "editing/paste/paste_in_proc.h"
#include "files/recognition/file_recognition.h"
#include "keys/key_manager.h"
#include "textindex/side_index.h"
#include "model/file_icon_index.h"
#include "model/type_table.h"
#include "notes/hot_notes.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "reports/report_filing.h"
#include "search/search.h"
#include "session/session_events.h"
#include "session/session_view.h"
#include "settings/settings.h"
#include "store/store.h"
#include "store/store_hooks.h"
#include "tree/content_list.h"
#include "tree/history.h"
#include "tree/links.h"
#include "tree/node_registry.h"
#include "tree/tree.h"
#include "tree/tree_hooks.h"
#include "tree/tree_loader.h"
#include "values/value_totals.h"

namespace quib {

// The platform services and the settings a session uses; all must outlive it.
struct SessionPlatform {
    Ui& ui;
    Shell& shell;
    Clock& clock;
    Clipboard& clipboard;
    Settings& settings;
    FileIconSource* fileIcons = nullptr;
};

class StoreSession : private StoreHooks,
                     private TreeHooks,
                     private LinkHooks,
                     private ContentListHost,
                     private EditingHooks,
                     private RecorderDisplay,
                     private DeleteObserver {
public:
    explicit StoreSession(SessionPlatform platform);
    ~StoreSession() override;
    StoreSession(const StoreSession&) = delete;
    StoreSession& operator=(const StoreSession&) = delete;

    // Each must outlive the session or be unset; null for none.
    void setView(SessionView* view);
    void setEvents(SessionEvents* events) { m_events = events ? events : &m_noEvents; }
    void setDeletedFileKeeper(DeletedFileKeeper* keeper) {
        m_keeper = keeper ? keeper : &m_noKeeper;
    }

    Store& store() { return m_store; }
    const Store& store() const { return m_store; }
    Tree& tree() { return m_tree; }
    const Tree& tree() const { return m_tree; }
    TreeLoader& loader() { return m_loader; }
    NodeRegistry& registry() { return m_registry; }
    FileIconIndex& icons() { return m_icons; }
    const TxCharList& types() const { return m_types; }
    ContentList& contentList() { return m_list; }
    const ContentList& contentList() const { return m_list; }
    Search& search() { return m_search; }
    const History& history() const { return m_history; }
    const Mark& mark() const { return m_mark; }
    TEditRecorder& recorder() { return m_recorder; }
    ItemEditor& editor() { return m_editor; }
    const ItemEditor& editor() const { return m_editor; }
    Paster& paster() { return m_paster; }
    const Paster& paster() const { return m_paster; }
    FileRecognition& recognition() { return m_recognition; }
    ValueTotals& values() { return m_values; }
    ReportFiling& reports() { return m_reports; }
    KeyManager& keys() { return m_keys; }
    HotNotes& notes() { return m_notes; }
    // Off until the program turns it on: tests and tools open stores without one.
    SideIndex& sideIndex() { return m_sideIndex; }
    // The parts the editing subsystems are built on (the trainer borrows them).
    const EditingParts& editingParts() const { return m_parts; }
    Ui& ui() { return m_platform.ui; }
    Shell& shell() { return m_platform.shell; }
    Clock& clock() { return m_platform.clock; }
    Clipboard& clipboard() { return m_platform.clipboard; }
    Settings& settings() { return m_platform.settings; }
    SessionView& view() { return *m_view; }

    // --- opening and closing (session_open.cpp)
    // After an open: the root, its first level and the saved selection are shown and listed.
    void showFirstLevel();
    // Everything shown of the store goes: tree, registry, icons, history, mark, list, search.
    void reset();
    // A repair or a rolled-back batch changed the store under the tree: shown again from it.
    void reloadTree();

    // --- the tree (session_tree.cpp)
    // The node was expanded by the user: load its children when they are still a holder.
    void nodeExpanding(TreeNode* node);
    void nodeSelected(TreeNode* node);
    // The user works with the tree or the list: autosave waits.
    void userActivity() override;
    // An edit of a tree or list label runs.
    bool isEditing() override { return m_editor.isEditing(); }

    // --- links and drops (session_links.cpp)
    // Clone the selected item before itself or into itself; jump from a link to its origin.
    bool cloneSelected(bool inside);
    bool jumpToOrigin();
    // An item dragged within the tree and dropped before `target` (or into it): moved, or
    // cloned with `clone` (Ctrl held) and whenever a money item lands among a report's entries.
    bool dropTreeNode(TreeNode* dragged, TreeNode* target, bool inside, bool clone);
    // Text or files from another program dropped on `target`: pasted there as the Paste
    // command pastes the clipboard.
    bool dropFromOutside(const ClipboardContent& content, TreeNode* target, bool inside);
    // The drag text of an item: as Copy Item writes it, with the tree's copy flags.
    std::string dragText(const TreeNode* node) const;
    // A fresh clone stays pending (its own overlay) until the user moves on.
    void finishPendingClone() override;
    // `item` placed before `target` (or into it) would land among a report's entries.
    static bool moneyIntoReport(const TreeNode* item, const TreeNode* target, bool inside);

    // --- history and mark (session_history.cpp)
    void historyBack();
    void historyForward();
    void historyGoto(int entry);
    // A visit (an item dragged from the list and dropped, a jump).
    void historyVisit(TreeNode* node) { historyAdd(node); }
    void markSelected();
    // "Mark Item" on a node of the tree, the list or the path bar.
    void markNode(TreeNode* node);
    void gotoMarked();
    bool cloneMarked(bool inside);
    // Move the marked item before the selected one / to its first child.
    bool moveMarked(bool inside);
    // Whether the mark menu's command can run on the selection now.
    enum class MarkCommand { Mark, Goto, Clone, CloneIn, Move, MoveIn };
    bool markCommandAvailable(MarkCommand command) const;
    // The history menu and the mark caption shown again.
    void showHistory();

    // --- the content list and path bar (session_list.cpp)
    // The list row's item selected in the tree / its origin jumped to.
    bool listTreeJump(int row);
    bool listOriginJump(int row);
    // The navigation step from the tree: list the selection (the path bar focused on request).
    void listSelection(bool focusPathBar);
    // The path bar's row 0 goes up, row 1 selects the listed item in the tree.
    void pathBarActivate(int row);
    // The user edited the text of a list row: the item keeps its type. A blank line beeps, a
    // money item is edited at its origin in the tree instead.
    bool listEdited(int row, const std::string& text);
    // "Copy &List": the rows as lines, typed unless the untyped flag, reversed on request.
    std::string copyListText() const;
    // "&Copy Item" / "Copy Item-Text" of the list's selected row (the list's own untyped flag).
    bool copyListItem(bool textOnly);
    bool listUntyped() const { return m_listUntyped; }
    bool listReversed() const { return m_listReversed; }
    void setListUntyped(bool on) { m_listUntyped = on; }
    void setListReversed(bool on) { m_listReversed = on; }

private:
    // StoreHooks, TreeHooks, EditingHooks (session_hooks.cpp)
    void setEdited() override;
    void countsChanged(int items, int strings) override;
    void storeOpened(bool existedBefore, bool reloading) override;
    void collectSettingsRows(StoreSettingsRows& rows) override;
    void settingsRowsWritten() override;
    void storeClosed() override;
    void closedForCopy() override;
    void storeRolledBack() override;
    // DeleteObserver, the session's part of a delete the editor runs
    DeleteObserver* itemDeletes() override { return this; }
    std::optional<TakenNode> takeNode(int ix) override;
    void accountNameDeleted(const std::string& text) override;
    void itemCreated(const NewItem& item) override;
    bool accountNameExists(const std::string& text) override;
    void accountNameAdded(const std::string& text, int sx) override;
    void setBusy(bool busy) override { m_platform.ui.setBusy(busy); }
    bool editSoundsOn() override;
    void contentListRefresh() override;
    void contentListLeaving(TreeNode* node) override;
    void historyEdited(TreeNode* node) override;
    bool mayRenameFile(const std::string& path) override;
    bool keepsDeletedFiles() override;
    bool moveToDeletedFiles(const std::string& path, std::string& kept) override;
    bool restoreFromDeletedFiles(const std::string& path, const std::string& kept) override;
    TreeNode* pendingClone() override;
    void pendingCloneEdited() override;
    void moneyTotalsRefresh(int ix) override;
    void moneyDirKeyChanged(const std::string& oldKey, const std::string& newKey) override;
    // The reports' part of edits and deletes (session_reports.cpp)
    bool hasReportText(int ix) override;
    void reportPartnerDeleting(int ix, int otherIx) override;
    void deleteNotedReportEntries() override;
    // LinkHooks, ContentListHost
    void historyAdd(TreeNode* node) override;
    void listChanged() override { m_view->contentListChanged(); }
    void pathBarChanged() override { m_view->pathBarChanged(); }
    void listStatus(const std::string& text) override { m_view->listStatus(text); }
    void focusPathBar() override { m_view->focusPathBar(); }
    void focusTree() override { m_view->focusTree(); }
    // RecorderDisplay
    void showStatus(const std::string& text) override { m_view->showStatus(text); }
    void saveButtonEnabled(bool enabled) override { m_view->saveButtonEnabled(enabled); }

    // At start and after an open: the selected item is listed; a blank line lists the
    // nearest previous sibling that is not one.
    void listAtStart();
    // Every node goes, and with it what holds nodes: the edit in place, history, mark, list.
    void clearTree();
    bool cloneMarkedAllowed(bool inside) const;
    bool moveMarkedAllowed(bool inside) const;
    void notePendingClone(TreeNode* clone);

    SessionPlatform m_platform;
    SessionView m_noView;
    SessionView* m_view = &m_noView;
    SessionEvents m_noEvents;
    SessionEvents* m_events = &m_noEvents;
    DeletedFileKeeper m_noKeeper;
    DeletedFileKeeper* m_keeper = &m_noKeeper;

    TxCharList m_types;
    Store m_store;
    Tree m_tree;
    NodeRegistry m_registry;
    FileIconIndex m_icons;
    TreeLoader m_loader;
    ContentList m_list;
    Search m_search;
    History m_history;
    Mark m_mark;
    int32_t m_pendingClone = 0;  // ix of the clone not yet finished
    bool m_listUntyped = false;
    bool m_listReversed = false;
    TEditRecorder m_recorder;
    EditingParts m_parts;
    ItemEditor m_editor;
    Paster m_paster;
    FileRecognition m_recognition;
    ValueTotals m_values;
    ReportFiling m_reports;
    KeyManager m_keys;  // its key lines outlive a change of store
    HotNotes m_notes{m_store};
    SideIndex m_sideIndex{true, false};  // after the store: it lets go of the store first
    // Report entries whose partner the running delete takes; they go at its end.
    std::vector<int> m_notedReportEntries;
};

}  // namespace quib
