/*
 * Keeps the files of deleted file items in per-deletion folders under home/quIb_del so that an
 * undo can move them back. claimFolder creates each folder with mkdir, which fails on an existing
 * name, so no two deletions share one. virtualDelete writes the source_info record and then moves
 * the file in. undelete checks the token, the folder and the record before it moves the file back
 * and removes the folder. deletionFolders lists the folders oldest first using
 * deletionFolderBefore, which delCheck needs for its once-a-day reminder; Ui handles questions,
 * Shell handles moves and trash, and Clock gives the time.
 */
#include "targets/deleted_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "files/file_paths.h"
#include "platform/clock.h"
#include "platform/posix_files.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "targets/file_protection.h"
#include "util/cp1252.h"
#include "util/date_stamp.h"
#include "util/file_helpers.h"

namespace quib {

namespace fs = std::filesystem;

namespace {

// Every deletion folder name begins with a stamp of this length; an optional "_n" follows it.
constexpr size_t kStampLength = 15;  // "yy_mmdd_hhmm_ss"

long suffixNumber(const std::string& name) {
    // A bare stamp has no suffix and counts as 1, so it sorts before "_2". strtol reads the digits
    // after the underscore, so "26_1211_0930_05_10" gives 10.
    if (name.size() <= kStampLength + 1) return 1;
    return std::strtol(name.c_str() + kStampLength + 1, nullptr, 10);
}

std::string isoDate(const DateTime& d) {
    char text[16];
    // "YYYY-MM-DD" is 10 characters plus the terminator, which fits in 16.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

DateTime daysBefore(const DateTime& d, int days) {
    using namespace std::chrono;
    // Counting in whole days lets the subtraction cross month and year ends: 2026-03-03 minus 7
    // days gives 2026-02-24. The result's time fields are zero.
    const sys_days at = year_month_day{year{d.year}, month{static_cast<unsigned>(d.month)},
                                       day{static_cast<unsigned>(d.day)}};
    const year_month_day back{at - std::chrono::days{days}};
    return {static_cast<int>(back.year()),
            static_cast<int>(static_cast<unsigned>(back.month())),
            static_cast<int>(static_cast<unsigned>(back.day())),
            0,
            0,
            0};
}

}  // namespace

bool deletionFolderBefore(const std::string& a, const std::string& b) {
    const std::string stampA = a.substr(0, kStampLength), stampB = b.substr(0, kStampLength);
    if (stampA != stampB) return stampA < stampB;
    const long na = suffixNumber(a), nb = suffixNumber(b);
    // Equal numbers fall back to comparing the whole names, which keeps the order strict for
    // std::sort.
    return na != nb ? na < nb : a < b;
}

DeletedFiles::DeletedFiles(Ui& ui, Shell& shell, Clock& clock, std::string home)
    : m_ui(ui), m_shell(shell), m_clock(clock), m_home(std::move(home)) {}

bool DeletedFiles::exists() const {
    return pathKind(folder()) == PathKind::Folder;
}

bool DeletedFiles::canKeep() const {
    return !m_home.empty() && pathKind(m_home) == PathKind::Folder;
}

std::vector<std::string> DeletedFiles::deletionFolders() const {
    std::vector<std::string> names;
    std::error_code ec;
    // Any error ends the listing quietly, so a missing folder gives an empty list.
    for (fs::directory_iterator it(toOsPath(folder()), ec), end; !ec && it != end;
         it.increment(ec)) {
        // Only real folders: a link placed here must not lead a restore elsewhere.
        if (it->is_directory(ec) && !it->is_symlink(ec))
            names.push_back(fromOsPath(it->path().filename().string()));
    }
    std::sort(names.begin(), names.end(), deletionFolderBefore);
    return names;
}

// Claims a new deletion folder: mkdir fails on a name another window took in the meantime.
std::string DeletedFiles::claimFolder(const std::string& token) {
    std::error_code ec;
    fs::create_directories(toOsPath(folder()), ec);
    if (!token.empty())
        return ::mkdir(toOsPath(folder() + "/" + token).c_str(), 0700) == 0 ? token : "";
    const std::string stamp = dateStamp(m_clock.now(), true, true, false);
    std::string name = stamp;
    // The plain stamp is tried first, then "_2", "_3" and so on up to "_9999". Only EEXIST moves
    // on to the next number; any other mkdir error gives up at once.
    for (int n = 2; n < 10000; ++n) {
        if (::mkdir(toOsPath(folder() + "/" + name).c_str(), 0700) == 0) return name;
        if (errno != EEXIST) return {};
        name = stamp + "_" + std::to_string(n);
    }
    return {};
}

bool DeletedFiles::virtualDelete(const std::string& path, std::string& token) {
    if (!file_mayChange(path, "delete", m_ui)) return false;
    if (!canKeep()) return false;
    const std::string name = claimFolder(token);
    if (name.empty()) {
        m_ui.message("The file cannot be kept for undo: no new folder could be made in\r" +
                     folder());
        return false;
    }
    const std::string target = folder() + "/" + name;
    // The record is written before the move. If either step fails, the whole new folder is removed
    // so that no half-made deletion remains.
    if (!writeFileAtomically(target + "/source_info__" + name + ".txt", path + "\n") ||
        !m_shell.moveFile(path, target + "/" + fileNamePart(path))) {
        removeFolderTree(target);
        return false;
    }
    // `token` changes only on success, so the undo step stores the folder that actually holds the
    // file.
    token = name;
    return true;
}

bool DeletedFiles::undelete(const std::string& path, const std::string& token) {
    // The token must be a single plain folder name; refusing '/', "." and ".." keeps `kept` inside
    // quIb_del.
    if (token.empty() || token.find('/') != std::string::npos || token == "." || token == "..") {
        m_ui.message(
            "The file cannot be brought back: this step did not record where it was "
            "kept.\r" +
            path);
        return false;
    }
    const std::string kept = folder() + "/" + token;
    const std::string source = kept + "/" + fileNamePart(path);
    if (pathKind(kept) != PathKind::Folder || pathKind(source) == PathKind::Missing) {
        m_ui.message("The file cannot be brought back: the copy kept for undo is gone.\r" + source);
        return false;
    }
    std::string recorded;
    // The record must equal `path` plus the newline exactly as virtualDelete wrote it.
    if (!readWholeFile(kept + "/source_info__" + token + ".txt", recorded) ||
        recorded != path + "\n") {
        m_ui.message(
            "The file cannot be brought back: the kept copy belongs to another "
            "path.\r" +
            source);
        return false;
    }
    // Any entry at `path`, even a folder or a link, blocks the move so that nothing is
    // overwritten.
    if (pathKind(path) != PathKind::Missing) {
        m_ui.message("cancel undelete - irregular file exists\r" + path);
        return false;
    }
    // Besides moveFile's result, the target is checked for existence afterwards.
    if (!m_shell.moveFile(source, path) || pathKind(path) == PathKind::Missing) {
        m_ui.message("irregular undelete - file move fail\r" + source + "\rmove to\r" + path);
        return false;
    }
    m_shell.removeFolder(kept);
    // quIb_del itself is removed once its last deletion folder is gone.
    if (folderIsEmpty(folder())) {
        std::error_code ec;
        fs::remove(toOsPath(folder()), ec);
    }
    return true;
}

bool DeletedFiles::delCheck(const DateTime& today, std::string& lastCheck) {
    const std::string date = isoDate(today);
    // Same date as the stored one: no reminder, and false tells the caller there is nothing to
    // save.
    if (lastCheck == date) return false;
    lastCheck = date;
    // Without the folder the date is still recorded and true is returned.
    if (!exists()) return true;
    const std::vector<std::string> folders = deletionFolders();
    // Midnight seven days ago as a stamp. Names begin with "yy_mmdd_hhmm_ss", so plain string
    // comparison orders them by time: today 2026-12-11 gives the stamp of 2026-12-04 00:00:00.
    const std::string weekAgo = dateStamp(daysBefore(today, 7), true, true, false);
    if (!folders.empty() && folders.front() < weekAgo &&
        m_ui.ask("Found virtual deleted files older then 7 days\r\rSee targetBox-menu,\r\ror do "
                 "open deleted directory now?",
                 "Deleted files older then 7 days", Buttons::YesNo, Answer::Yes) == Answer::Yes)
        openFolder();
    return true;
}

bool DeletedFiles::openFolder() {
    if (!exists()) return false;
    return m_shell.exploreFolder(folder());
}

bool DeletedFiles::moveAllToTrash() {
    if (!exists()) return false;
    // The desktop asks nothing before it trashes: the question is ours.
    if (m_ui.ask("Move all deleted files to the trash?\r\r" + folder(), "Deleted Files",
                 Buttons::OkCancel, Answer::Cancel) != Answer::Ok)
        return false;
    // The whole quIb_del folder goes to the trash, with every deletion folder inside it.
    return m_shell.moveToTrash(folder());
}

}  // namespace quib
