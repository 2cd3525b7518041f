/*
 * Ties the main window core to its store session: the constructor wires the session, the commands,
 * the edit commands and the subsystems; the session's events then update the view, the title, the
 * edited flag and the autosave; and a once-a-second clock turns unsaved notes into edits and saves
 * when the autosave says it is due. The edited flag set by edits and notes is what the subsystems'
 * save callback and the clock consult before saving.
 */
#include "app/txp1.h"

#include <chrono>

#include "app/edit_commands.h"
#include "app/exec_commands.h"
#include "app/subsystems.h"
#include "util/version.h"

namespace quib {

// The session is handed references to m_ownClipboard and m_settings, which are declared before
// m_session and so are already built here.
Txp1::Txp1(Platform platform)
    : m_platform(platform),
      m_session({platform.ui, platform.shell, platform.clock,
                 platform.clipboard ? *platform.clipboard : m_ownClipboard, m_settings,
                 platform.fileIcons}) {
    m_session.setEvents(this);
    registerCommands();
    // The callback reads m_view when it runs, so it reaches whatever view setView installed later.
    m_edit = std::make_unique<EditCommands>(m_session, [this] { m_view->minimizeWindow(); });
    m_edit->registerCommands(m_commands);
    m_context.emplace(AppContext{m_session, m_platform.ui, m_platform.shell, m_platform.clock,
                                 m_session.clipboard(),
                                 m_platform.pictures ? *m_platform.pictures : m_noPictures, m_busy,
                                 m_settings, m_ini, m_folders, m_view});
    // Built last, on the finished context and command table; its save callback writes the store
    // only when something was edited.
    m_subsystems = std::make_unique<Subsystems>(*m_context, m_commands, [this] {
        if (m_isEdited) saveStore();
    });
}

// The store is closed while the subsystems still exist; then the session is detached, so it no
// longer calls back into or draws through this object.
Txp1::~Txp1() {
    close();
    m_subsystems.reset();
    m_session.setEvents(nullptr);
    m_session.setView(nullptr);
}

void Txp1::setView(MainWindowView* view) {
    // A null view falls back to m_noView, so m_view is never null and callers dereference it
    // unchecked.
    m_view = view ? view : &m_noView;
    m_session.setView(m_view);
}

void Txp1::close() {
    // The title is withdrawn only if one was announced.
    if (m_session.store().isOpen()) m_session.store().DB_close();
    // A closed window no longer answers for its store.
    if (!m_title.empty()) m_platform.instances.withdraw(m_title);
}

void Txp1::setAutosave(bool on) {
    m_settings.autosave = on;
    m_autosave.setEnabled(on);
}

double Txp1::secondsNow() const {
    using namespace std::chrono;
    // Seconds as a double on the steady clock, the same scale clockTick receives.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Txp1::setTitleFor(const std::string& path) {
    std::string title = kTitlePrefix + path;
    // Switching from prefix+"a" to prefix+"b" withdraws the old name; reannouncing the same title
    // withdraws nothing.
    if (!m_title.empty() && m_title != title) m_platform.instances.withdraw(m_title);
    m_title = title;
    m_platform.instances.announce(title, [this](int message) {
        // Messages from other instances are ignored while a command or a clock tick runs.
        if (m_busy.active()) return;
        if (message == kMessageRestoreAndShow) m_view->restoreAndShow();
        if (message == kMessageStartSearch) m_view->startSearchFromBox();
    });
    showTitle();
}

void Txp1::showTitle() {
    const bool readOnly = m_session.store().isWriteProtected();
    m_view->setTitle(readOnly ? m_title + "  [read-only]" : m_title);
}

// --- what the session tells

void Txp1::edited() {
    m_isEdited = true;
    m_autosave.changed(secondsNow());
    m_view->searchResultsCurrent(false);
}

void Txp1::storeOpened(bool existedBefore, bool reloading) {
    m_view->storeCommandsEnabled(true);
    // A reload or a store that did not exist before stops here: no placement, first level or
    // workshop menu.
    if (reloading || !existedBefore) return;
    Store& store = m_session.store();
    if (store.isWriteProtected()) {
        showTitle();
        m_view->showStatus("   read-only: " + store.currentTreeFileName());
    }
    m_view->applyPlacement(store.settingsRows());
    m_session.showFirstLevel();
    rebuildWorkshopMenu();
}

void Txp1::settingsFileDue() {
    m_view->collectSettings(m_settings);
    // An empty tree leaves no last tree, so the next start has nothing to reopen.
    if (m_session.tree().isEmpty())
        m_settings.lasttree.clear();
    else
        m_settings.lasttree = m_session.store().currentTreeFileName();
    saveSettings(m_settings, m_ini);
    // m_recent exists only once the settings file is known.
    if (m_recent) m_recent->mergeFromDisk();
    if (!m_folders.userSettings.empty()) m_ini.save(m_folders.settingsFile());
    // The store leaves the open list.
    DB_reLoadMan(m_session.store().currentTreeFileName(), "");
}

void Txp1::storeClosed() {
    m_view->storeCommandsEnabled(false);
    m_view->showCounts(0, 0);
}

void Txp1::sessionReset() {
    // The subsystems may not exist yet when the session resets during construction.
    if (m_subsystems) m_subsystems->exec().storeClosing();
    m_isEdited = false;
    m_view->searchResultsCurrent(false);
    applySearchOptions();
    m_workshop.clear();
    m_view->workshopMenuChanged(m_workshop);
}

void Txp1::nodeGoing(TreeNode* node) {
    // Its workshop menu entry would name a node that is gone.
    if (std::erase_if(m_workshop, [node](const WorkshopEntry& e) { return e.node == node; }) > 0)
        m_view->workshopMenuChanged(m_workshop);
}

// --- the clock

void Txp1::clockTick(double now) {
    // A tick that arrives while busy is skipped rather than queued.
    if (m_busy.active()) return;
    // Marks the tick as busy, so instance messages and other ticks wait until it ends.
    BusyState::Scope busy(m_busy);
    clockTickNow(now);
}

void Txp1::clockTickNow(double now) {
    // Notes typed since the last save are a change too: the save button and autosave take it.
    if (m_session.notes().unsavedBeyond(m_isEdited)) {
        m_session.recorder().markDirty();
        m_isEdited = true;
        m_autosave.changed(now);
    }
    // An open edit restarts the autosave wait.
    if (m_session.editor().busy()) m_autosave.activity();  // no save while an edit is open
    // A vanished file is saved only when the user asks: it needs a new path.
    Store& store = m_session.store();
    const bool vanished = store.fileVanished();
    // Save is the way out, edited or not: it asks for a new path.
    if (vanished) m_view->saveButtonEnabled(true);
    // Autosave needs an open store, a due timer and a file that is still there.
    if (store.isOpen() && m_autosave.tick(now) && !vanished) saveStore();
}

}  // namespace quib
