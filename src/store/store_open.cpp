// Opening and closing the store file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "store/schema.h"
#include "store/store.h"
#include "util/cp1252.h"

namespace quib {

namespace {

bool pathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(toOsPath(path).c_str(), &st) == 0;
}

// Creates the empty file ourselves, refusing one that appeared meanwhile, so the schema is
// only ever written into a file this call made.
bool createEmptyFile(const std::string& path, std::string& error) {
    int fd = ::open(toOsPath(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    ::close(fd);
    return true;
}

// A file without write permission, on a read-only mount, or in a folder where the journal
// cannot be made: the engine would refuse every write with a bare code.
bool cannotWrite(store::Database& db, const std::string& path) {
    const std::string os = toOsPath(path);
    const size_t slash = os.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : os.substr(0, slash + 1);
    return sqlite3_db_readonly(db.get(), "main") == 1 || ::access(os.c_str(), W_OK) != 0 ||
           ::access(folder.c_str(), W_OK) != 0;
}

std::string cannotOpenText(const std::string& reason, const std::string& path) {
    return "Store cannot be opened (" + reason + "):\r" + path;
}

void configure(store::Database& db, int busyTimeoutMs) {
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // The store's own SQL quotes literals with double quotes.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DQS_DML, 1, nullptr);
    sqlite3_busy_timeout(db.get(), busyTimeoutMs);
    db.exec("PRAGMA trusted_schema=OFF;");
}

}  // namespace

Store::Store(Ui& ui) : m_ui(ui), m_spaceList(5, &ui), m_ixeList(5, &ui) {}

Store::~Store() {
    closeConnection();
}

void Store::setBusyTimeout(int milliseconds) {
    m_busyTimeoutMs = milliseconds;
    if (isOpen()) sqlite3_busy_timeout(m_db.get(), milliseconds);
}

void Store::setHooks(StoreHooks* hooks) {
    m_hooks = hooks ? hooks : &m_noHooks;
}

bool Store::DB_open(const std::string& path) {
    return openStore(path, OpenMode::CreateOrOpen);
}

bool Store::DB_openReadOnly(const std::string& path) {
    return openStore(path, OpenMode::ReadOnly);
}

bool Store::openStore(const std::string& path, OpenMode mode) {
    if (inTransaction()) {
        m_ui.message(busyText());
        return false;
    }
    if (mode != OpenMode::ReadOnly) m_hooks->setEdited();
    // A save reopens the store it holds: the hold stays, so no other writer slips in.
    const bool keepHold = m_reloading && m_hold.held() && path == m_currentTreeFileName;
    if (isOpen()) DB_close();
    if (!keepHold) m_hold.release();
    bool existed = pathExists(path);
    if (!existed && mode == OpenMode::ExistingOnly) {
        m_hold.release();
        return false;
    }
    if (existed && mode != OpenMode::ReadOnly && !keepHold && !takeHold(path)) return false;
    if (!openConnection(path, mode, existed)) {
        m_hold.release();
        return false;
    }
    if (!existed && mode != OpenMode::ReadOnly && !m_hold.held()) m_hold = FileHold(path);
    finishOpen(path, existed);
    return true;
}

// Two writers on one store would each commit over the other's child lists.
bool Store::takeHold(const std::string& path) {
    m_hold = FileHold(path);
    if (m_hold.held() || !isFileInUse(path)) return true;
    m_ui.message(inUseText(path));
    return false;
}

bool Store::openConnection(const std::string& path, OpenMode mode, bool existed) {
    std::string error;
    if (!existed && mode != OpenMode::ReadOnly && !createEmptyFile(path, error)) {
        m_ui.message(cannotOpenText(error, path));
        return false;
    }
    int flags = mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (int rc = m_db.open(toOsPath(path), flags); rc != SQLITE_OK) {
        m_ui.message(cannotOpenText(m_db.lastOpenError(), path));
        if (!existed && mode != OpenMode::ReadOnly) ::unlink(toOsPath(path).c_str());
        return false;
    }
    configure(m_db, m_busyTimeoutMs);
    rememberFileIdentity(path);
    if (existed) {
        // Nothing is written before the file proved to be a store.
        store::SchemaCheck check = store::checkStoreTables(m_db);
        if (check != store::SchemaCheck::Store) {
            if (check == store::SchemaCheck::NotSqlite)
                m_ui.message("Not a quIb store (not an SQLite database):\r" + path);
            else if (check == store::SchemaCheck::MissingTables)
                m_ui.message("Not a quIb store (itemsTab, stringsTab or quIbTab missing):\r" +
                             path);
            else
                m_ui.message(cannotOpenText(m_db.errorText(), path));
            m_db.close();
            return false;
        }
    } else if (int rc = store::createSchema(m_db); rc != SQLITE_OK) {
        m_ui.message("ERROR by create quibDB = " + std::to_string(rc));
        m_db.close();
        ::unlink(toOsPath(path).c_str());
        return false;
    }
    m_db.exec("PRAGMA cell_size_check=ON;");
    m_db.exec("PRAGMA synchronous=FULL;");
    // Opening levels reads rows all over a large file: keep more of it in memory.
    m_db.exec("PRAGMA cache_size=-32000;");
    m_writeProtected = mode != OpenMode::ReadOnly && cannotWrite(m_db, path);
    if (mode == OpenMode::ReadOnly || m_writeProtected) m_db.exec("PRAGMA query_only=ON;");
    m_readOnly = mode == OpenMode::ReadOnly;
    m_protectionReported = false;
    return true;
}

void Store::finishOpen(const std::string& path, bool existed) {
    if (int rc = m_statements.prepareAll(m_db.get()); rc != SQLITE_OK)
        m_ui.message("ERROR by prepare pStmt_19tx2item = " + std::to_string(rc));
    ix_countGet();
    sx_countGet();
    m_currentTreeFileName = path;
    m_existedBefore = existed;
    if (m_readOnly) return;

    restoreRow(2, m_rows.selected, [](int) { return true; });
    if (!m_reloading && existed) restoreSettingsRows();
    m_hooks->storeOpened(existed, m_reloading);
}

bool Store::DB_close() {
    if (inTransaction()) {
        m_ui.message(busyText());
        return false;
    }
    const bool readOnly = isOpen() && m_readOnly;
    if (!isOpen()) return false;
    if (!readOnly) {
        m_hooks->collectSettingsRows(m_rows);
        if (!fileVanished() && !m_writeProtected) writeSettingsRows();
        m_hooks->settingsRowsWritten();
    }
    // After the last write of ours: the index records the state the file is left in.
    if (m_stringIndex) m_stringIndex->closing();
    closeConnection();
    if (!m_reloading) {
        setCounts(0, 0);
        if (!readOnly) m_hooks->storeClosed();
    }
    return true;
}

void Store::closeConnection() {
    if (m_batchBegun) {
        m_db.exec("ROLLBACK;");
        m_batchBegun = false;
        m_batchFailed = true;
    }
    m_statements.finalizeAll();
    m_db.close();
    m_logsStringChanges = false;
    m_seenDataVersion = -1;
    if (!m_reloading) m_hold.release();
    m_readOnly = false;
}

void Store::setCounts(int items, int strings) {
    m_pixCount = items;
    m_psxCount = strings;
    m_hooks->countsChanged(items, strings);
}

}  // namespace quib
