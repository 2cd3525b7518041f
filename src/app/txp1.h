#pragma once
// The main window without a window: it holds the session of the open store, runs the
// start-up, answers other instances, keeps the busy state and the edited flag, dispatches the
// numbered commands and runs the store file commands. The Qt window and the window tests drive
// the same object. Its parts: txp1.cpp (the session's events, the clock), startup.cpp,
// store_file_commands.cpp, command_table.cpp, search_commands.cpp, content_list_commands.cpp,
// workshop_menu.cpp.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/autosave.h"
#include "app/busy_state.h"
#include "app/core_access.h"
#include "app/main_window_view.h"
#include "app/recent_stores.h"
#include "app/window_platform.h"
#include "platform/headless_platform.h"
#include "session/store_session.h"
#include "settings/data_folders.h"
#include "settings/ini_file.h"
#include "settings/settings.h"

namespace quib {

class Subsystems;
class EditCommands;

class Txp1 : public CommandDispatch, private SessionEvents {
public:
    explicit Txp1(Platform platform);
    ~Txp1() override;
    Txp1(const Txp1&) = delete;
    Txp1& operator=(const Txp1&) = delete;

    // The view must outlive the Txp1 or be unset; null for none.
    void setView(MainWindowView* view);

    // The start-up sequence; `startPath` is the first command-line argument or empty. In two
    // steps, so that a window can show itself between them: the first reads the settings,
    // checks the parameter and hands the store to a running instance that shows it (Close);
    // the second opens it.
    StartResult start(const std::string& startPath);
    StartResult prepareStart(const std::string& startPath);
    void openStartStore();
    // Closes the store (writing its settings rows and the settings file).
    void close();

    // Runs the command with this tag; a tag without an action shows "unkown tag = " + tag.
    void dispatchCommand(int tag) override;
    // Set while a command or another long operation runs; see BusyState.
    BusyState& busy() { return m_busy; }

    // Store file commands; the window's dialogs supply the paths.
    bool openStore(const std::string& path);
    // The recent-stores and instances menus as the settings file and the running instances
    // have them now: other instances started or ended since the last change here.
    void refreshStoreMenus() { DB_reLoadMan("", ""); }
    bool saveStore();
    bool saveStoreAs(const std::string& target);
    // Saves a store whose file vanished under a path the view asks for, and goes on there.
    bool rescueStore();
    // Before the store closes (another store opens, the window closes): when its file
    // vanished, everything is copied to a path the view asks for. True when the store may
    // close: nothing vanished, the copy was made, or the user lets it go; false keeps it open.
    bool rescueBeforeClose();
    static std::string closingVanishedText(const std::string& lost);
    static std::string dropVanishedText(const std::string& lost);
    // Status panel 3 after Save As: the copy is made, the window stays with the original.
    static std::string savedAsText(const std::string& copy, const std::string& open);
    // Save As of a store whose file vanished: the copy holds everything, the window goes on
    // with it.
    static std::string copiedVanishedText(const std::string& lost, const std::string& copy);
    bool newFromPattern(int tag, const std::string& target);
    // Builds a new store from a tree text file (the text's path with ".quib") and shows it.
    bool newFromText(const std::string& textPath);
    bool saveAsText(const std::string& textPath);
    // Asks, then compacts; true when the window should close.
    bool compactStore();
    void resetMainWindow() { m_session.reset(); }

    // One clock tick (every second; `now` in seconds on a steady clock); not while busy.
    void clockTick(double now);
    // The user moved the selection, resized the tree or edits a label.
    void userActivity() override { m_autosave.activity(); }
    void setAutosave(bool on);

    const std::string& title() const { return m_title; }
    bool isEdited() const { return m_isEdited; }
    const StoreMenus& storeMenus() const { return m_menus; }
    const std::vector<WorkshopEntry>& workshopMenu() const { return m_workshop; }

    StoreSession& session() { return m_session; }
    // What a window binder may reach of the core.
    CoreAccess access() { return CoreAccess(m_session, m_busy, *this); }
    // The subsystems it owns but does not implement (subsystems.h).
    Subsystems& subsystems() { return *m_subsystems; }
    const DataFolders& folders() const { return m_folders; }
    Settings& settings() { return m_settings; }
    // The settings file as read at start-up; saved to folders().settingsFile().
    IniFile& settingsIni() { return m_ini; }

private:
    // SessionEvents (txp1.cpp)
    void edited() override;
    void countsChanged(int items, int strings) override { m_view->showCounts(items, strings); }
    void storeOpened(bool existedBefore, bool reloading) override;
    void collectSettingsRows(StoreSettingsRows& rows) override { m_view->collectPlacement(rows); }
    void settingsFileDue() override;
    void storeClosed() override;
    void sessionReset() override;
    void treeReloaded() override { rebuildWorkshopMenu(); }
    void nodeGoing(TreeNode* node) override;

    // The recent-stores and instances menus after a store closed and/or opened.
    void DB_reLoadMan(const std::string& closing, const std::string& opening);
    // Opens `path` after the open store closed; copyVanishedFirst: rescueBeforeClose first.
    bool openStoreCopying(const std::string& path, bool copyVanishedFirst);
    // Opens the copy of a store whose file vanished, on the same selection.
    bool goOnWithCopy(const std::string& copy);
    // Another instance shows the store: it is not opened here too.
    bool openElsewhere(const std::string& path) const;
    void registerCommands();
    void registerSearchCommands();  // search_commands.cpp
    void applySearchOptions();      // search_commands.cpp
    void registerListCommands();    // content_list_commands.cpp
    void setTitleFor(const std::string& path);
    void showTitle();
    void openAtStart(const std::string& path);
    void rebuildWorkshopMenu();  // workshop_menu.cpp
    double secondsNow() const;
    void clockTickNow(double now);

    Platform m_platform;
    BusyState m_busy;
    MainWindowView m_noView;
    MainWindowView* m_view = &m_noView;
    MemoryClipboard m_ownClipboard;
    NoPictures m_noPictures;
    DataFolders m_folders;
    IniFile m_ini;
    Settings m_settings;
    StoreSession m_session;
    std::unique_ptr<RecentStores> m_recent;  // made once the settings file is known
    Autosave m_autosave;

    std::map<int, std::function<void()>> m_commands;
    StoreMenus m_menus;
    std::vector<WorkshopEntry> m_workshop;
    std::string m_title;
    std::string m_previousStore;
    bool m_isEdited = false;
    bool m_addHotNotesFile = false;  // option 912 of the text export
    bool m_db2txtUntyped = false;    // options 913 and 914 of the text export
    bool m_db2txtUntabbed = false;
    bool m_db2txtUtf8 = false;  // the text export in UTF-8 instead of Windows-1252
    bool m_started = false;
    std::string m_startPath;  // between the two start-up steps
    std::optional<AppContext> m_context;  // what the subsystems are given
    std::unique_ptr<EditCommands> m_edit;
    std::unique_ptr<Subsystems> m_subsystems;  // last: they use the editing
};

}  // namespace quib
