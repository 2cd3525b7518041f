// A store whose file was deleted, moved or replaced while it was open. The connection keeps
// reading the file it opened, so nothing is lost yet; but no write reaches it any more, and a
// save would reopen a path that holds nothing or someone else's file. The store refuses
// writes then and can copy itself, page by page, to a new file.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "store/schema.h"
#include "store/store.h"
#include "util/cp1252.h"

namespace quib {

void Store::rememberFileIdentity(const std::string& path) {
    struct stat st {};
    m_fileKnown = ::stat(toOsPath(path).c_str(), &st) == 0;
    m_fileDev = m_fileKnown ? static_cast<uint64_t>(st.st_dev) : 0;
    m_fileIno = m_fileKnown ? static_cast<uint64_t>(st.st_ino) : 0;
    m_vanishReported = false;
}

bool Store::fileVanished() const {
    if (!isOpen() || !m_fileKnown) return false;
    struct stat st {};
    if (::stat(toOsPath(m_currentTreeFileName).c_str(), &st) != 0) return true;
    return static_cast<uint64_t>(st.st_dev) != m_fileDev ||
           static_cast<uint64_t>(st.st_ino) != m_fileIno;
}

std::string Store::vanishedText(const std::string& path) {
    return "The store file is gone or was replaced:\r" + path +
           "\r\rNothing was changed. Everything up to now is still open: save it under a new "
           "name with Save (Ctrl+A).";
}

bool Store::refuseVanished() {
    if (!fileVanished()) return false;
    if (!m_vanishReported) m_ui.message(vanishedText(m_currentTreeFileName));
    m_vanishReported = true;
    return true;
}

bool Store::canOpenAsStore(const std::string& path, Ui& ui) {
    struct stat st {};
    if (::stat(toOsPath(path).c_str(), &st) != 0) return true;  // a new store is made there
    store::Database probe;
    std::string why;
    if (S_ISDIR(st.st_mode) || probe.open(toOsPath(path), SQLITE_OPEN_READONLY) != SQLITE_OK) {
        why = "Store cannot be opened (" +
              std::string(S_ISDIR(st.st_mode) ? "a folder" : probe.lastOpenError()) + "):\r" +
              path;
    } else {
        switch (store::checkStoreTables(probe)) {
            case store::SchemaCheck::Store: return true;
            case store::SchemaCheck::NotSqlite:
                why = "Not a quIb store (not an SQLite database):\r" + path;
                break;
            case store::SchemaCheck::MissingTables:
                why = "Not a quIb store (itemsTab, stringsTab or quIbTab missing):\r" + path;
                break;
            default: why = "Store cannot be opened (" + probe.errorText() + "):\r" + path;
        }
    }
    ui.message(why);
    return false;
}

bool Store::rescueTo(const std::string& target) {
    if (!isOpen() || inTransaction()) return false;
    const std::string to = toOsPath(target);
    std::string temp = to + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        m_ui.message("The store cannot be saved there:\r" + target);
        return false;
    }
    ::fchmod(fd, 0644);  // a store like any other, not the temporary file's private mode
    ::close(fd);
    store::Database copy;
    int rc = copy.open(temp, SQLITE_OPEN_READWRITE);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", m_db.get(), "main");
        rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(copy.get());
        if (backup) sqlite3_backup_finish(backup);
    }
    copy.close();
    if (rc != SQLITE_DONE || ::rename(temp.c_str(), to.c_str()) != 0) {
        ::unlink(temp.c_str());
        m_ui.message("ERROR by saving the store copy = " + std::to_string(rc) + "\r" + target);
        return false;
    }
    return true;
}

}  // namespace quib
