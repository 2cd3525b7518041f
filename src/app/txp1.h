#pragma once
// The main window without a window: it owns the open store and every long-lived part (type
// table, tree, node registry, loader, settings), runs the start-up, dispatches the numbered
// commands and closes the store. The Qt window and headless tests drive the same object.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/autosave.h"
#include "app/busy_state.h"
#include "app/edit_commands.h"
#include "app/main_window_view.h"
#include "model/file_icon_index.h"
#include "model/type_table.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/headless_platform.h"
#include "platform/instances.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "search/search.h"
#include "settings/data_folders.h"
#include "settings/ini_file.h"
#include "settings/settings.h"
#include "store/recent_stores.h"
#include "store/store.h"
#include "store/store_hooks.h"
#include "tree/node_registry.h"
#include "tree/tree.h"
#include "tree/tree_hooks.h"
#include "tree/content_list.h"
#include "tree/history.h"
#include "tree/links.h"
#include "tree/tree_loader.h"

namespace quib {

class Subsystems;

// How start-up ended: go on with the window, or close it (an illegal start parameter, or
// another instance already shows the store and was brought to the front).
enum class StartResult { Run, Close };

// The platform services a main window needs; all must outlive the Txp1.
struct Platform {
    Ui& ui;
    Shell& shell;
    Clock& clock;
    Instances& instances;
    FileIconSource* fileIcons = nullptr;
    Clipboard* clipboard = nullptr;  // none: copy commands only beep
};

class Txp1 : private StoreHooks, private TreeHooks, private LinkHooks, private ContentListHost {
public:
    explicit Txp1(Platform platform);
    ~Txp1() override;
    Txp1(const Txp1&) = delete;
    Txp1& operator=(const Txp1&) = delete;

    // The view must outlive the Txp1 or be unset; null for none.
    void setView(MainWindowView* view) { m_view = view ? view : &m_noView; }

    // The start-up sequence; `startPath` is the first command-line argument or empty.
    StartResult start(const std::string& startPath);
    // The same in two steps, so that a window can show itself between them: a store of
    // hundreds of thousands of top-level items takes a moment to list, and the user should
    // see the window while it does. The first step reads the settings, checks the parameter
    // and hands the store to a running instance that shows it (Close); the second opens it.
    StartResult prepareStart(const std::string& startPath);
    void openStartStore();
    // Closes the store (writing its settings rows and the settings file).
    void close();

    // Runs the command with this tag; a tag without an action shows "unkown tag = " + tag.
    void dispatchCommand(int tag);
    // Set while a command or another long operation runs; see BusyState.
    BusyState& busy() { return m_busy; }
    const BusyState& busy() const { return m_busy; }
    bool hasCommand(int tag) const { return m_commands.count(tag) > 0; }

    // Store file commands; the window's dialogs supply the paths.
    bool openStore(const std::string& path);
    bool saveStore();
    bool saveStoreAs(const std::string& target);
    // Saves a store whose file vanished under a path the view asks for, and goes on there.
    bool rescueStore();
    bool newFromPattern(int tag, const std::string& target);
    // Builds a new store from a tree text file (the store: the text's path with ".quib") and
    // shows it. False when nothing was created.
    bool newFromText(const std::string& textPath);
    // Saves the whole store as tree text.
    bool saveAsText(const std::string& textPath);
    // Asks, then compacts; true when the window should close.
    bool compactStore();
    void resetMainWindow();

    // One clock tick (every second; `now` in seconds on a steady clock).
    void clockTick(double now);  // does nothing while busy
    // The user moved the selection, resized the tree or edits a label.
    void userActivity() { m_autosave.activity(); }
    void setAutosave(bool on) {
        m_settings.autosave = on;
        m_autosave.setEnabled(on);
    }

    // The node was expanded by the user: load its children when they are still a holder.
    void nodeExpanding(TreeNode* node);
    void nodeSelected(TreeNode* node);

    // Links (link_commands.cpp): clone the selected item before itself or into itself, jump
    // from the selected link to its origin.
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
    void finishPendingClone();

    // History and mark (history_commands.cpp).
    void historyBack();
    void historyForward();
    void historyGoto(int entry);
    void markSelected();
    // A visit the window saw (an item dragged from the list and dropped).
    void historyVisit(TreeNode* node) { historyAdd(node); }
    // "Mark Item" on a node of the tree, the list or the path bar.
    void markNode(TreeNode* node);
    void gotoMarked();
    bool cloneMarked(bool inside);
    // Move the marked item before the selected one / to its first child.
    bool moveMarked(bool inside);
    // Whether the mark menu's command can run on the selection now.
    enum class MarkCommand { Mark, Goto, Clone, CloneIn, Move, MoveIn };
    bool markCommandAvailable(MarkCommand command) const;
    const History& history() const { return m_history; }
    const Mark& mark() const { return m_mark; }

    // The content list and path bar (content_list_commands.cpp).
    ContentList& contentList() { return m_list; }
    // The list row's item selected in the tree / its origin jumped to.
    bool listTreeJump(int row);
    bool listOriginJump(int row);
    // The navigation step from the tree (list the selection), the list (go into the row) or
    // the path bar (row 0: go up; row 1: select the listed item in the tree).
    void ex_auswahl(bool focusPathBar);
    void listGoInto(int row);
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

    const std::string& title() const { return m_title; }
    bool isEdited() const { return m_isEdited; }
    const StoreMenus& storeMenus() const { return m_menus; }
    const std::vector<WorkshopEntry>& workshopMenu() const { return m_workshop; }

    Store& store() { return m_store; }
    Tree& tree() { return m_tree; }
    TreeLoader& loader() { return m_loader; }
    NodeRegistry& registry() { return m_registry; }
    Search& search() { return m_search; }
    const TxCharList& types() const { return m_types; }
    const DataFolders& folders() const { return m_folders; }
    Settings& settings() { return m_settings; }
    IniFile& settingsFile() { return m_ini; }
    Ui& ui() { return m_platform.ui; }
    // The platform's clipboard, or one of our own when there is none.
    Clipboard& clipboard() { return m_platform.clipboard ? *m_platform.clipboard : m_ownClipboard; }
    // Editing, the edit recorder, undo and redo (edit_commands.cpp).
    EditCommands& editing() { return *m_edit; }
    // The subsystems it owns but does not implement (subsystems.h): Internet, execution,
    // recognition, target folders, backup, feeds, value totals, the tree page.
    Subsystems& subsystems() { return *m_subsystems; }
    Shell& shell() { return m_platform.shell; }
    void showStatus(const std::string& text) { m_view->showStatus(text); }
    Clock& clock() { return m_platform.clock; }

private:
    // StoreHooks
    void setEdited() override;
    void countsChanged(int items, int strings) override;
    bool notesWindowExists() override { return false; }
    void storeOpened(bool existedBefore, bool reloading) override;
    void collectSettingsRows(StoreSettingsRows& rows) override;
    void saveSettingsFile() override;
    void storeClosed() override;
    void menusRebuilt(const StoreMenus& menus) override;
    std::optional<TakenNode> takeNode(int ix) override;
    void storeRolledBack() override;
    int editRecordCount() override;                      // edit_commands.cpp
    void itemDeleted(const DeletedItem& item) override;  // edit_commands.cpp
    void accountNameDeleted(const std::string& text) override;  // value_commands.cpp
    // TreeHooks
    void itemCreated(const NewItem& item) override;  // edit_commands.cpp
    bool accountNameExists(const std::string& text) override;  // value_commands.cpp
    void accountNameAdded(const std::string& text, int sx) override;
    void setBusy(bool busy) override { m_platform.ui.setBusy(busy); }
    // ContentListHost
    void listChanged() override { m_view->contentListChanged(); }
    void pathBarChanged() override { m_view->pathBarChanged(); }
    void listStatus(const std::string& text) override { m_view->listStatus(text); }
    void focusPathBar() override { m_view->focusPathBar(); }
    void focusTree() override { m_view->focusTree(); }
    bool isEditing() override;
    void registerListCommands();
    bool cloneMarkedAllowed(bool inside) const;
    bool moveMarkedAllowed(bool inside) const;
    // `item` placed before `target` (or into it) would land among a report's entries.
    static bool moneyIntoReport(const TreeNode* item, const TreeNode* target, bool inside);
    void listAtStart();

    void registerCommands();
    void registerSearchCommands();  // search_commands.cpp
    void resetSearch();
    void setTitleFor(const std::string& path);
    void showTitle();
    void openAtStart(const std::string& path);
    void rebuildWorkshopMenu();
    double secondsNow() const;
    void clockTickNow(double now);

    Platform m_platform;
    BusyState m_busy;
    MainWindowView m_noView;
    MemoryClipboard m_ownClipboard;
    MainWindowView* m_view = &m_noView;

    DataFolders m_folders;
    IniFile m_ini;
    Settings m_settings;
    TxCharList m_types;
    Store m_store;
    std::unique_ptr<RecentStores> m_recent;  // made once the settings file is known
    Tree m_tree;
    NodeRegistry m_registry;
    FileIconIndex m_icons;
    TreeLoader m_loader;
    ContentList m_list{m_store, m_loader, m_platform.ui, *this};
    bool m_listUntyped = false;
    bool m_listReversed = false;
    Autosave m_autosave;
    Search m_search{m_store, &m_tree, &m_loader, m_types, m_platform.ui};

    std::map<int, std::function<void()>> m_commands;
    StoreMenus m_menus;
    std::vector<WorkshopEntry> m_workshop;
    std::string m_title;
    std::string m_previousStore;
    bool m_isEdited = false;
    int32_t m_pendingClone = 0;  // ix of the clone not yet finished
    History m_history;
    Mark m_mark;
    void historyAdd(TreeNode* node) override;
    void showHistory();
    bool m_addHotNotesFile = false;  // option 912 of the text export
    bool m_db2txtUntyped = false;    // options 913 and 914 of the text export
    bool m_db2txtUntabbed = false;
    bool m_started = false;
    std::string m_startPath;  // between the two start-up steps
    friend class EditCommands;
    std::unique_ptr<EditCommands> m_edit;  // made after, and gone before, what it uses
    std::unique_ptr<Subsystems> m_subsystems;  // last: they use the editing
};

}  // namespace quib
