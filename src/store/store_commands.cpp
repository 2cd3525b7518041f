// Save, save as, compact and new from pattern: the store file as a whole.
#include "store/store_commands.h"

#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "store/schema.h"
#include "store/store.h"
#include "util/cp1252.h"
#include "util/text_checks.h"

namespace quib {

namespace {

bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    return ::stat(toOsPath(a).c_str(), &sa) == 0 && ::stat(toOsPath(b).c_str(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

bool Store::save() {
    if (!isOpen() || m_readOnly) return false;
    if (inTransaction()) {
        m_ui.message(busyText());
        return false;
    }
    // Closing would lose everything: the reopen finds no file, or someone else's.
    if (fileVanished()) {
        m_ui.message(vanishedText(m_currentTreeFileName));
        return false;
    }
    const std::string path = m_currentTreeFileName;
    m_reloading = true;
    DB_close();
    // Reopening must never create: a store that vanished meanwhile is not replaced by an
    // empty one.
    bool ok = openStore(path, OpenMode::ExistingOnly);
    if (!ok) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ok = openStore(path, OpenMode::ExistingOnly);
    }
    m_reloading = false;
    if (!ok) {
        m_ui.message(
            "Reload ERROR - Please end and restart the program - and report this beta version "
            "error NR = 9-10-12");
        setCounts(0, 0);
        m_hooks->storeClosed();
        return false;
    }
    return true;
}

bool Store::saveAs(const std::string& target, Shell& shell) {
    if (!isOpen() || m_readOnly) return false;
    const std::string source = m_currentTreeFileName;
    // Another spelling of the same file counts as the same path too.
    if (equalsIgnoreCase(target, source) || sameFile(target, source)) {
        m_ui.message("Target and source equal, cancel");
        return false;
    }
    if (isFileInUse(target)) {
        m_ui.message(kTargetInUseText);
        return false;
    }
    if (fileExists(target) &&
        m_ui.ask("The file already exists:\r" + target + "\r\rReplace it?", "save as",
                 Buttons::YesNo, Answer::No) != Answer::Yes)
        return false;
    // The file to copy is gone: the copy comes from the open connection, which stays open,
    // since a close and reopen would create an empty store in its place.
    if (fileVanished()) return rescueTo(target);
    DB_close();
    m_hooks->closedForCopy();
    bool copied = shell.copyFile(source, target, false);
    bool reopened = DB_open(source);
    return copied && reopened;
}

CompactResult Store::compact() {
    Answer answer = m_ui.ask("Compacting the database size?", "quibDB Vacuum", Buttons::OkCancel,
                             Answer::Cancel);
    if (answer != Answer::Ok || !isOpen() || m_readOnly) return CompactResult::Cancelled;
    const std::string path = m_currentTreeFileName;
    if (!save()) return CompactResult::Failed;
    DB_close();
    if (!vacuum(path)) {
        // The store goes on as it was, with the window's state kept as a save keeps it.
        m_reloading = true;
        openStore(path, OpenMode::ExistingOnly);
        m_reloading = false;
        return CompactResult::Failed;
    }
    m_ui.message("Vacuum function successful, please restart quIb");
    return CompactResult::Compacted;
}

bool Store::vacuum(const std::string& path) {
    store::Database db;
    int rc = db.open(toOsPath(path), SQLITE_OPEN_READWRITE);
    if (rc == SQLITE_OK) {
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        rc = store::checkStoreTables(db) == store::SchemaCheck::Store ? db.exec("VACUUM;")
                                                                      : SQLITE_NOTADB;
    }
    if (rc != SQLITE_OK) m_ui.message("ERROR by VACUUM = " + std::to_string(rc));
    return rc == SQLITE_OK;
}

std::string patternStorePath(const std::string& patternFolder, int tag) {
    static constexpr const char* kNames15[] = {"/def-standard15.quib", "/def-min15.quib",
                                               "/def-starter15.quib", "/def-fishing15.quib"};
    static constexpr const char* kNames[] = {"/def-standard.quib", "/def-min.quib",
                                             "/def-starter.quib", "/def-fishing.quib"};
    if (tag < 1 || tag > 4) return {};
    bool has15 = fileExists(patternFolder + kNames15[0]);
    return patternFolder + (has15 ? kNames15 : kNames)[tag - 1];
}

bool newFromPattern(const std::string& patternFolder, int tag, const std::string& target,
                    Shell& shell, Ui& ui) {
    const std::string source = patternStorePath(patternFolder, tag);
    if (source.empty()) return false;
    if (!fileExists(source)) {
        ui.message("source not exists = \r" + source);
        return false;
    }
    if (isFileInUse(target)) {
        ui.message(kTargetInUseText);
        return false;
    }
    return shell.copyFile(source, target, false);
}

}  // namespace quib
