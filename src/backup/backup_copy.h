#pragma once
// The backup copy: the selected target folder mirrored below a backup root on another
// volume, under its own absolute path (/home/u/X backs up to ROOT/home/u/X). Files new or
// newer in the source are copied; files newer in the backup are never replaced but warned
// about; files found only in the backup can be moved out into the parallel tree
// ROOT/_0~/home/u/X; nothing is deleted but empty folders without a source twin. Every
// phase leaves a message with its style for the caller to show, and a report grows along.
//
// One object per run, used for its three phases in order: setTargetDrive, setSourceDIR,
// runCopy. Paths given and shown are Windows-1252 as the core holds them; the files
// themselves are reached under their own names.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "backup/backup_files.h"
#include "backup/folder_handle.h"
#include "platform/clipboard.h"
#include "platform/ui.h"
#include "platform/volumes.h"
#include "util/date_time.h"

namespace quib {

// How the caller shows a phase's message: Error and Information with an OK button only
// (which ends the run), the others with OK/Cancel.
enum class BackupStyle { Error, Information, Question, QuestionCancelPreset, Warning };

class TBackupCopy {
public:
    // `ui` asks the move-out question and shows the progress; `now` dates the report. Both
    // references must outlive the object.
    TBackupCopy(Ui& ui, Volumes& volumes, const DateTime& now);
    TBackupCopy(const TBackupCopy&) = delete;
    TBackupCopy& operator=(const TBackupCopy&) = delete;

    // Sets the backup root folder and measures its volume.
    bool setTargetDrive(const std::string& root);
    // Scans the folder and its twin below the root and classifies every file; true when
    // there is something to do and room for it.
    bool setSourceDIR(const std::string& folder, bool cleanUp, bool conditional = false);
    // Copies, moves out unused files (after a question), makes and removes folders. False on a
    // break (Cancel, an unreadable source, a failed write); the report then says where.
    bool runCopy();
    void reportToClipboard(Clipboard& clipboard) const { clipboard.setText(reportText()); }

    // Asked at every file besides the progress window's Cancel (the window being closed).
    void setStopCheck(std::function<bool()> stop) { m_stop = std::move(stop); }

    const std::string& message() const { return m_message; }
    BackupStyle style() const { return m_style; }
    const std::vector<std::string>& report() const { return m_report; }
    // The report lines joined by line breaks ("\r\n").
    std::string reportText() const;

    int newFiles() const { return m_new; }
    int updatedFiles() const { return m_updated; }
    int unusedFiles() const { return m_unused; }
    int newerFiles() const { return m_newer; }
    int copiedFiles() const { return m_copied; }
    // The backup of the source folder, and the tree unused files move out to.
    std::string targetPath() const;
    std::string moveOutPath() const;

    // A file time (100 ns units since 1970, UTC) as the newer-files lines show it: the local
    // date and time in the locale's form.
    static std::string timeText(int64_t time);

private:
    enum State { kUnmatched = 0, kNew = 1, kUpdate = 2, kEqual = 3, kNewer = 5 };
    std::string osTarget() const;
    std::string shown(const std::string& osPath) const;
    bool stopRequested();
    bool breakRun(const std::string& reason);
    // Breaks the run at a folder of the backup that could not be opened or made: a link or a
    // file where a folder is expected is named as such.
    bool breakAtFolder(const OpenedFolder& opened, const std::string& osBase,
                       const std::string& what);
    // The backup's folder `rel` (relative to the source's twin), opened below the root.
    OpenedFolder targetFolder(const std::string& rel, bool create) const;
    // The source folder's twin relative to the root, "" for the root itself.
    std::string targetRel() const;
    bool copyFiles(int& position);
    bool moveOutUnused(int& position);
    void maintainFolders();
    void addSourceReport(const std::string& m);

    Ui& m_ui;
    Volumes& m_volumes;
    DateTime m_now;
    std::function<bool()> m_stop;

    std::string m_computer = "-";
    std::string m_sourceLabel = "-", m_targetLabel = "-";
    std::string m_sourceSerial = "-", m_targetSerial = "-";
    std::string m_sourceMount, m_root, m_osRoot;
    // Every folder of the backup is reached from the root, and of the source from the source
    // folder, one name at a time: a link inside either tree is never followed.
    FolderHandle m_rootFolder, m_sourceFolder;
    uint64_t m_targetDevice = 0;
    int64_t m_clusterSize = 0;
    int64_t m_freeClusters = 0, m_freeBytes = 0, m_totalBytes = 0;
    int64_t m_clustersNeeded = 0, m_newBytes = 0;
    int m_new = 0, m_updated = 0, m_unused = 0, m_newer = 0, m_copied = 0;
    std::string m_folder, m_osSource;
    bool m_cleanUp = false, m_conditional = false;
    bool m_ready = false;  // setSourceDIR found something to do, and room for it
    bool m_sourceFat = false, m_targetFat = false;
    TreeScan m_source, m_target;
    std::vector<std::string> m_newerList;
    std::string m_message;
    BackupStyle m_style = BackupStyle::Error;
    std::vector<std::string> m_report;
};

}  // namespace quib
