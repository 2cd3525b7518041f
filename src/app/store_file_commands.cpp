// The store file commands of the main window: open, save, save as, new from pattern,
// compact. Dialogs belong to the window; these take the chosen paths.
#include "app/subsystems.h"
#include "app/txp1.h"
#include "exchange/db2txt.h"
#include "exchange/txt2db.h"
#include "store/store_commands.h"
#include "util/file_helpers.h"
#include "util/version.h"
#include "values/value_totals.h"

namespace quib {

// Opens with a rescue of a vanished store first; goOnWithCopy passes false to skip that rescue.
bool Txp1::openStore(const std::string& path) {
    return openStoreCopying(path, true);
}

// Refused during a transaction. Once the path passes canOpenAsStore, the current store is closed
// whether or not the new one opens. On failure the window is left without a store, and the old
// path only leaves the open list.
bool Txp1::openStoreCopying(const std::string& path, bool copyVanishedFirst) {
    if (m_session.store().inTransaction()) {
        m_platform.ui.message(Store::busyText());
        return false;
    }
    BusyState::Scope busy(m_busy);
    // A file that is no store leaves the open one as it is.
    if (!Store::canOpenAsStore(path, m_platform.ui)) return false;
    // A store whose file went is rescued, or dropped with consent, before the close; otherwise
    // nothing changes.
    if (copyVanishedFirst && !rescueBeforeClose()) return false;
    const std::string old = m_session.store().currentTreeFileName();
    m_session.store().DB_close();
    m_session.store().setCurrentTreeFileName(path);
    resetMainWindow();
    // openElsewhere is checked first, so a store that another instance holds is not opened here as
    // well.
    bool ok = !openElsewhere(path) && m_session.store().DB_open(path);
    if (ok) {
        m_previousStore = old;
        DB_reLoadMan(old, path);
    } else {
        m_previousStore.clear();
        m_session.store().setCurrentTreeFileName("");
        DB_reLoadMan(old, "");
        resetMainWindow();
    }
    setTitleFor(m_session.store().currentTreeFileName());
    return ok;
}

bool Txp1::saveStore() {
    BusyState::Scope busy(m_busy);
    Store& store = m_session.store();
    if (!store.isOpen()) return false;
    // A store whose file went cannot be saved in place, so it goes through the rescue instead.
    if (store.fileVanished()) return rescueStore();
    const std::string path = store.currentTreeFileName();
    bool ok = store.save();
    if (ok) {
        // The close took it off the open list; it is open again.
        DB_reLoadMan(path, path);
        m_isEdited = false;
        // A successful save marks the window unedited and tells autosave.
        m_autosave.saved();
        m_view->showStatus("   SAVED: " + path);
    }
    return ok;
}

// The file was deleted or replaced under the open store: everything is copied from the open
// connection to a file the user picks, and the window goes on with that file.
bool Txp1::rescueStore() {
    const std::string lost = m_session.store().currentTreeFileName();
    m_platform.ui.message(Store::vanishedText(lost));
    const std::string target = m_view->askRescuePath(lost);
    // Cancelling the path question, or a failed copy, returns false and leaves the store as it is.
    if (target.empty() || !m_session.store().rescueTo(target)) return false;
    return goOnWithCopy(target);
}

bool Txp1::goOnWithCopy(const std::string& copy) {
    // The selected item number is taken before the reopen; ix_show gets it in the copy when it is
    // positive.
    const int selected = m_session.tree().selected() ? m_session.tree().selected()->data() : 0;
    // No rescue before this close: the copy already holds everything.
    if (!openStoreCopying(copy, false)) return false;
    if (selected > 0) m_session.loader().ix_show(selected);
    m_view->showStatus("   SAVED: " + copy);
    return true;
}

bool Txp1::rescueBeforeClose() {
    Store& store = m_session.store();
    // True at once when no store is open or its file is still there.
    if (!store.isOpen() || !store.fileVanished()) return true;
    const std::string lost = store.currentTreeFileName();
    m_platform.ui.message(closingVanishedText(lost));
    const std::string target = m_view->askRescuePath(lost);
    if (!target.empty() && store.rescueTo(target)) {
        m_view->showStatus("   SAVED: " + target);
        return true;
    }
    // After a cancelled or failed rescue the store closes only on Yes; the question defaults to
    // No.
    return m_platform.ui.ask(dropVanishedText(lost), "store file gone", Buttons::YesNo,
                             Answer::No) == Answer::Yes;
}

// Text shown before the rescue in rescueBeforeClose.
std::string Txp1::closingVanishedText(const std::string& lost) {
    return "The store file is gone or was replaced:\r" + lost +
           "\r\rBefore the store is closed, everything still open is saved under a new name.";
}

// The drop question asked when that rescue did not happen.
std::string Txp1::dropVanishedText(const std::string& lost) {
    return "Nothing was saved. Close the store anyway?\r" + lost +
           "\r\rEverything in it since its file went is lost then.";
}

std::string Txp1::savedAsText(const std::string& copy, const std::string& open) {
    return "   copy saved: " + copy + "   -   still open here: " + open;
}

// Message shown when saveStoreAs copied a vanished store.
std::string Txp1::copiedVanishedText(const std::string& lost, const std::string& copy) {
    return "The store file is gone or was replaced:\r" + lost +
           "\r\rEverything was saved to the copy:\r" + copy + "\r\rquIb goes on with the copy.";
}

bool Txp1::saveStoreAs(const std::string& target) {
    BusyState::Scope busy(m_busy);
    Store& store = m_session.store();
    const std::string source = store.currentTreeFileName();
    const bool vanished = store.fileVanished();
    const bool saved = store.saveAs(target, m_platform.shell);
    if (vanished) {
        // The copy is all that is left of the store: the window goes on with it.
        if (!saved) return false;
        m_platform.ui.message(copiedVanishedText(source, target));
        return goOnWithCopy(target);
    }
    // The copy closed and reopened the source: back on the open list.
    if (store.isOpen()) DB_reLoadMan(source, source);
    // The status names both the copy and the source that stays open.
    if (saved) m_view->showStatus(savedAsText(target, source));
    return saved;
}

void Txp1::DB_reLoadMan(const std::string& closing, const std::string& opening) {
    // Does nothing before prepareStart has created m_recent.
    if (!m_recent) return;
    m_menus = m_recent->DB_reLoadMan(closing, opening, m_session.store().currentTreeFileName());
    m_view->storeMenusChanged(m_menus);
}

bool Txp1::openElsewhere(const std::string& path) const {
    // False before m_recent exists.
    return m_recent && m_recent->isOpenElsewhere(path);
}

bool Txp1::newFromPattern(int tag, const std::string& target) {
    BusyState::Scope busy(m_busy);
    // The caller then opens the new store in an instance of its own, as any store file item.
    return quib::newFromPattern(m_folders.patternFolder(), tag, target, m_platform.shell,
                                m_platform.ui);
}

// The store file path comes from the text file path. An existing store file is refused before
// anything closes.
bool Txp1::newFromText(const std::string& textPath) {
    if (m_session.store().inTransaction()) {
        m_platform.ui.message(Store::busyText());
        return false;
    }
    BusyState::Scope busy(m_busy);
    const std::string storePath = storePathForText(textPath);
    if (fileExists(storePath)) {
        m_platform.ui.message("Database already exists <!>");
        return false;
    }
    if (!rescueBeforeClose()) return false;
    const std::string old = m_session.store().currentTreeFileName();
    m_session.store().DB_close();
    m_session.store().setCurrentTreeFileName(storePath);
    setTitleFor(storePath);
    resetMainWindow();
    Txt2DbResult result =
        txt2db(m_session.store(), m_session.types(), m_platform.ui, textPath, storePath);
    // On failure the file name and title are cleared and the old path leaves the open list; the
    // window stays reset.
    if (!result.created) {
        m_session.store().setCurrentTreeFileName("");
        setTitleFor("");
        DB_reLoadMan(old, "");
        return false;
    }
    m_view->showStatus(result.statusText);
    if (result.hotNotes) m_session.notes().imported(*result.hotNotes);
    // After a store is created, its notes are imported if any and its accounts rebuilt. Then the
    // root is loaded, selected, its children loaded and expanded, and the workshop menu rebuilt.
    DB_reLoadMan(old, storePath);
    m_session.values().account_rebuild();
    TreeNode* root = m_session.loader().loadRoot();
    m_session.loader().node_setSelectedPos(root, true, false);
    m_session.loader().node_loadChildren(root);
    m_session.tree().setExpanded(root, true);
    rebuildWorkshopMenu();
    return true;
}

bool Txp1::saveAsText(const std::string& textPath) {
    BusyState::Scope busy(m_busy);
    Db2TxtOptions options;
    // The text export options are the window's members at the time of the call, plus the notes'
    // export text.
    options.addHotNotes = m_addHotNotesFile;
    options.untyped = m_db2txtUntyped;
    options.untabbed = m_db2txtUntabbed;
    options.utf8 = m_db2txtUtf8;
    options.hotNotesText = m_session.notes().exportText();
    return db2txtSave(m_session.store(), m_session.types(), m_platform.ui, textPath, options).saved;
}

bool Txp1::compactStore() {
    BusyState::Scope busy(m_busy);
    CompactResult result = m_session.store().compact();
    // Any result other than Compacted returns false without touching the window; after compacting,
    // the window is reset and asked to close.
    if (result != CompactResult::Compacted) return false;
    resetMainWindow();
    m_view->requestClose();
    return true;
}

}  // namespace quib
