/*
 * Copies a source folder tree to the same path below another drive's root, in steps.
 * setTargetDrive opens the target root and reads its free space. setSourceDIR scans both trees,
 * pairs files by folder and name, and builds the question text. runCopy then copies new and
 * updated files, moves unmatched target files under "_0~" when cleanup is on, creates missing
 * folders and removes empty unused ones. Each step sets m_message and m_style for the caller's
 * dialog and appends to m_report, whose lines reportText joins with CRLF. m_ready links scan and
 * run: only a successful scan allows one run.
 */
#include "backup/backup_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <tuple>

#include "files/size_text.h"
#include "platform/progress_steps.h"
#include "util/cp1252.h"
#include "util/date_stamp.h"

namespace quib {

namespace {

// kTwoSeconds and kOneHour are the tolerances of setSourceDIR's time comparison; kSpaceMargin is
// added to the bytes needed before the space check.
constexpr int64_t kTwoSeconds = 20000000;  // 100 ns units
constexpr int64_t kOneHour = 36000000000;
constexpr int64_t kSpaceMargin = 32768;
// At most 100 copied or moved names are listed; the newer list takes two lines per file, so it
// holds 50 files.
constexpr size_t kListedNames = 100;
constexpr size_t kNewerLines = 100;

std::string num(int64_t n) {
    return std::to_string(n);
}

// A lone "/" is kept: "/mnt/b//" becomes "/mnt/b", while "/" stays "/".
std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool isFolder(const std::string& osPath) {
    struct stat st {};
    return ::stat(osPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Orders by folder, then by name, so files of one folder sit together; the merge walk and the
// batching by folder both rely on this.
bool byPath(const ScannedFile& a, const ScannedFile& b) {
    return std::tie(a.folder, a.name) < std::tie(b.folder, b.name);
}

// Each "\r" ends a line; text after the last one is a line of its own.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\r') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // A trailing "\r" adds no empty last line, but "a\r\rb" gives "a", "" and "b".
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string folderLine(size_t count, const std::string& folder) {
    char digits[16];
    // The count is zero-padded to four digits: 7 files to /x gives "0007  files to  /x/".
    std::snprintf(digits, sizeof digits, "%04zu", count);
    return std::string(digits) + "  files to  " + folder + "/";
}

}  // namespace

TBackupCopy::TBackupCopy(Ui& ui, Volumes& volumes, const DateTime& now)
    : m_ui(ui), m_volumes(volumes), m_now(now) {}

// Turns 100 ns steps into whole seconds, rounding down for negative values: -15000000 gives -1,
// then -2. The result is formatted in local time with the locale's date and time.
std::string TBackupCopy::timeText(int64_t time) {
    std::time_t seconds = static_cast<std::time_t>(time / 10000000);
    if (time < 0 && time % 10000000) --seconds;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    const size_t n = std::strftime(text, sizeof text, "%x %X", &local);
    return std::string(text, n);
}

std::string TBackupCopy::reportText() const {
    std::string text;
    for (size_t i = 0; i < m_report.size(); ++i) {
        if (i) text += "\r\n";
        text += m_report[i];
    }
    return text;
}

std::string TBackupCopy::osTarget() const {
    // Mirrors the source path below the root: root /mnt/b and source /home/u give /mnt/b/home/u,
    // and a source of "/" is the root itself.
    return m_osSource == "/" ? m_osRoot : withoutTrailingSlash(m_osRoot) + m_osSource;
}

std::string TBackupCopy::targetPath() const {
    return fromOsPath(osTarget());
}

std::string TBackupCopy::targetRel() const {
    // Returns the source path without its leading slashes, "home/u", for opening below the root
    // handle.
    size_t start = 0;
    while (start < m_osSource.size() && m_osSource[start] == '/') ++start;
    return m_osSource.substr(start);
}

OpenedFolder TBackupCopy::targetFolder(const std::string& rel, bool create) const {
    return openBelow(m_rootFolder.fd(), joinPath(targetRel(), rel), create);
}

// Reports through breakRun, so it always returns false. A NotAFolder status gets its own message;
// any other status gets the caller's prefix before the path where opening stopped.
bool TBackupCopy::breakAtFolder(const OpenedFolder& opened, const std::string& osBase,
                                const std::string& what) {
    const std::string path = shown(joinPath(osBase, opened.stopAt));
    if (opened.status == OpenedFolder::NotAFolder)
        return breakRun(
            "a link or file stands where a folder is expected, nothing was "
            "written through it:  " +
            path);
    return breakRun(what + path);
}

std::string TBackupCopy::moveOutPath() const {
    // Builds the move-out tree: root /mnt/b and source /home/u give /mnt/b/_0~/home/u.
    return fromOsPath(joinPath(m_osRoot, "_0~") + (m_osSource == "/" ? "" : m_osSource));
}

std::string TBackupCopy::shown(const std::string& osPath) const {
    return fromOsPath(osPath);
}

bool TBackupCopy::setTargetDrive(const std::string& root) {
    // The style stays Error until every check passes, so each early return leaves an error style
    // with m_message set.
    m_style = BackupStyle::Error;
    if (root.empty() || root[0] != '/') {
        m_message = "illegal drive char: " + root;
        return false;
    }
    m_root = withoutTrailingSlash(root);
    m_osRoot = toOsPath(m_root);
    m_rootFolder = openFolder(m_osRoot);
    // A root that cannot be opened counts as unknown; m_osRoot is then cleared, so setSourceDIR
    // refuses to scan.
    const VolumeInfo v = m_rootFolder.valid() ? m_volumes.volumeOf(m_osRoot) : VolumeInfo{};
    if (!v.known) {
        m_message = "drive  " + m_root + "  not found";
        m_osRoot.clear();
        return false;
    }
    m_targetDevice = v.device;
    m_targetFat = v.isFat();
    m_targetLabel = v.label;
    m_targetSerial = v.serial;
    // The system speaks of blocks, not of sectors and clusters: the block is the cluster,
    // counted in sectors of 512 bytes where it divides.
    const int64_t freeBytes = static_cast<int64_t>(std::min(v.availableBytes, v.freeBytes));
    m_clusterSize = static_cast<int64_t>(v.blockSize);
    m_totalBytes = static_cast<int64_t>(v.totalBytes);
    // For example, a 4096-byte block gives 512-byte sectors, 8 per cluster, while a 1000-byte
    // block is one sector of its own size.
    const int64_t sectorBytes = m_clusterSize % 512 == 0 ? 512 : m_clusterSize;
    const int64_t sectors = sectorBytes ? m_clusterSize / sectorBytes : 0;
    const int64_t totalClusters = m_clusterSize ? m_totalBytes / m_clusterSize : 0;
    // When the total is not a whole number of blocks, cluster size 0 marks this and free space
    // stays in plain bytes. Otherwise free bytes are rounded down to whole clusters.
    if (m_clusterSize == 0 || m_clusterSize * totalClusters != m_totalBytes) {
        m_clusterSize = 0;
        m_freeClusters = 0;
        m_freeBytes = freeBytes;
    } else {
        m_freeClusters = freeBytes / m_clusterSize;
        m_freeBytes = m_freeClusters * m_clusterSize;
    }
    m_message = "drive " + m_root + "  =  " + num(sectorBytes) + " sBytes * " + num(sectors) +
                " s/c = " + num(m_clusterSize) + " cBytes" + " and " + num(m_freeClusters) +
                " cluster free = " + sizeText(freeBytes, true, true);
    // Starts a fresh report for this drive; the later steps append to it.
    m_report = {"", ""};
    m_report.push_back("backupCopy start report at:  " + dateStamp(m_now, true, false, true));
    m_report.insert(m_report.end(), {"", "", "setTargetDrive  ____________", "", m_message});
    if (m_clusterSize == 0) {
        m_report.push_back("");
        m_report.push_back("INFO: cluster size not available (win98/ME case >2GB)");
    }
    m_report.insert(m_report.end(), 3, "");
    m_style = BackupStyle::Question;
    return true;
}

// Always returns false, so callers can return its result; an empty reason leaves only the general
// break lines.
bool TBackupCopy::breakRun(const std::string& reason) {
    m_report.push_back("");
    m_report.push_back("");
    m_report.push_back("#####  -  BREAK by user or error");
    if (!reason.empty()) m_report.push_back("#####  -  " + reason);
    m_message = "BREAK by user or error";
    if (!reason.empty()) m_message += "\r\r" + reason;
    m_style = BackupStyle::Error;
    return false;
}

bool TBackupCopy::setSourceDIR(const std::string& folder, bool cleanUp, bool conditional) {
    // Every call rescans and clears m_ready, so runCopy only ever runs on the latest successful
    // scan.
    m_style = BackupStyle::Error;
    m_ready = false;
    m_cleanUp = cleanUp;
    m_conditional = conditional;
    if (m_osRoot.empty()) {
        m_message = "error: target drive must set at first";
        return false;
    }
    m_folder = withoutTrailingSlash(folder);
    m_osSource = toOsPath(m_folder);
    if (m_folder.empty() || m_folder[0] != '/' || !isFolder(m_osSource)) {
        m_message = "directory not exists: " + m_folder;
        return false;
    }
    const VolumeInfo source = m_volumes.volumeOf(m_osSource);
    // Equal device ids mean the same drive; an unknown source volume passes this check.
    if (source.known && source.device == m_targetDevice) {
        m_message = "source and target drive (" + m_root + ") must be different";
        return false;
    }
    m_sourceFat = source.isFat();
    // The one-hour tolerance applies only when exactly one side is FAT.
    const bool dstTolerance = m_sourceFat != m_targetFat;

    m_sourceFolder = openFolder(m_osSource);
    struct stat rootStat {};
    if (!m_sourceFolder.valid() || ::fstat(m_rootFolder.fd(), &rootStat) != 0)
        return breakRun("not readable:  " + m_folder);
    m_source = scanTree(m_sourceFolder.fd(), &rootStat);
    // A link found in the source tree stops the step and is reported at the link's path.
    if (!m_source.link.empty())
        return breakAtFolder({{}, OpenedFolder::NotAFolder, m_source.link}, m_osSource, {});
    if (!m_source.unreadable.empty())
        return breakRun("not readable:  " + shown(joinPath(m_osSource, m_source.unreadable)));
    if (m_source.files.empty()) {
        m_message = "no files found in: " + m_folder;
        return false;
    }
    // Only a non-folder or a failed open stops here; any other status goes on to the target scan.
    OpenedFolder twin = openBelow(m_rootFolder.fd(), targetRel(), false);
    if (twin.status == OpenedFolder::NotAFolder || twin.status == OpenedFolder::Failed)
        return breakAtFolder(twin, m_osRoot, "not readable:  ");
    m_target = scanTree(twin.handle.fd(), nullptr);
    if (!m_target.link.empty())
        return breakAtFolder({{}, OpenedFolder::NotAFolder, m_target.link}, osTarget(), {});
    if (!m_target.unreadable.empty())
        return breakRun("not readable:  " + shown(joinPath(osTarget(), m_target.unreadable)));
    // Both lists are sorted byPath so that the walk below can pair them in one pass.
    std::sort(m_source.files.begin(), m_source.files.end(), byPath);
    std::sort(m_target.files.begin(), m_target.files.end(), byPath);

    m_new = m_updated = m_unused = m_newer = 0;
    m_newBytes = m_clustersNeeded = 0;
    m_newerList.clear();
    size_t t = 0;
    for (ScannedFile& s : m_source.files) {
        while (t < m_target.files.size() && byPath(m_target.files[t], s)) ++t;
        if (t == m_target.files.size() || byPath(s, m_target.files[t])) {
            s.state = kNew;
            ++m_new;
            m_newBytes += s.size;
            // Each new file counts one cluster over its whole clusters: 10000 bytes in 4096-byte
            // clusters gives 2 + 1 = 3.
            if (m_clusterSize) m_clustersNeeded += s.size / m_clusterSize + 1;
            continue;
        }
        ScannedFile& d = m_target.files[t];
        const int64_t delta = s.time > d.time ? s.time - d.time : d.time - s.time;
        // Times within two seconds count as equal; with the one-hour tolerance, a gap of 3601
        // seconds is equal too. A newer source is an update, while a newer target is listed and
        // left alone.
        if (delta <= kTwoSeconds || (dstTolerance && std::abs(delta - kOneHour) <= kTwoSeconds)) {
            s.state = kEqual;
        } else if (s.time > d.time) {
            s.state = kUpdate;
            ++m_updated;
        } else {
            s.state = kNewer;
            ++m_newer;
            if (m_newerList.size() < kNewerLines) {
                const std::string rel = joinPath(d.folder, d.name);
                m_newerList.push_back("NEWER =  " + timeText(d.time) + "  -  Size =  " +
                                      num(d.size) + "  -  " + shown(joinPath(osTarget(), rel)));
                m_newerList.push_back("THEN    =  " + timeText(s.time) + "  -  Size =  " +
                                      num(s.size) + "  -  " + shown(joinPath(m_osSource, rel)));
                // After 50 files the list reaches 100 lines and gets one closing line, which makes
                // its size exceed kNewerLines in runCopy.
                if (m_newerList.size() == kNewerLines)
                    m_newerList.push_back("---  break report  ---  more files not listed ! ");
            }
        }
        // Matched target files take the source's state, so those still kUnmatched after the walk
        // are the unused ones.
        d.state = s.state;
    }
    for (const ScannedFile& d : m_target.files)
        if (d.state == kUnmatched) ++m_unused;

    m_computer = m_volumes.computerName();
    m_sourceLabel = source.label;
    m_sourceSerial = source.serial;
    m_sourceMount = source.mountPoint.empty() ? "/" : fromOsPath(source.mountPoint);

    std::string m =
        "backup source:  " + m_folder + "\r" + "backup target:    " + targetPath() + "\r\r" +
        "total files:  " + num(static_cast<int64_t>(m_source.files.size())) +
        "  -  total directories:  " + num(static_cast<int64_t>(m_source.folders.size())) + "\r\r" +
        "new files:  " + num(m_new) + "  -  updates:  " + num(m_updated) + "\r";
    if (m_new > 0) {
        // With clusters, this is the space the new files will take; without a cluster size, the
        // raw bytes are only a minimum, marked "(min.)".
        int64_t add = m_clusterSize ? m_clustersNeeded * m_clusterSize : m_newBytes;
        m += "\r\r";
        m += "free bytes:  " + sizeText(m_freeBytes, true, true) + "\r" +
             "add bytes:  " + sizeText(add, true, true);
        m += m_clusterSize ? "\r\r" : " (min.)\r\r";
        add += kSpaceMargin;
        // A conditional run skips both the space stop and the 10 % warning.
        if (!conditional) {
            if (m_freeBytes < add) {
                m_message = m + "\r\r" + "S T O P  - Space not available at traget drive" + "\r";
                m_style = BackupStyle::Error;
                return false;
            }
            // Warns when the free space left after the copy drops under a tenth of the drive's
            // total.
            if (m_freeBytes - add < m_totalBytes / 10)
                m += "ATTENTION\rRest free space will be less than 10 % (" +
                     sizeText(m_freeBytes - add, true, false) + ")\r\r";
        }
    }
    if (m_unused > 0) {
        m += "\rUNUSED FILES:\r" + num(m_unused) + " unused file(s) in target detected\r";
        if (cleanUp)
            m += "These file(s) will be moved out to target path:\r" + moveOutPath() + "\r";
        else
            m += "Run with cleanup option to move out these file(s)\r";
    }
    if (m_newer > 0) {
        m += "\r\rW A R N I N G\r" + num(m_newer) + " newer file versions found in target!" +
             "\r\r" + "Maybe this is the wrong backup direction ?" + "\r\r" +
             "The newer target versions will NOT REPLACED !" + "\r" +
             "But older and maybe obsolete (deleted) files will be reintegrated?" + "\r\r" +
             "If you shure what you do, you can go on ..." + "\r\r" + "Continue ?" + "\r";
    }
    // A run has work when files are new or updated, or when unused files exist and cleanup is on.
    const bool possible = m_new > 0 || m_updated > 0 || (cleanUp && m_unused > 0);
    if (!possible) {
        m += "\r\rThere is nothing to do ...\r";
        m_style = BackupStyle::Information;
    }
    addSourceReport(m);
    if (possible) {
        m += "\r\rRun backup copy?\r\r";
        // Newer files in the target turn the question into a warning.
        m_style = m_newer == 0 ? BackupStyle::Question : BackupStyle::Warning;
    }
    m_message = m;
    m_ready = possible;
    return possible;
}

void TBackupCopy::addSourceReport(const std::string& m) {
    m_report.push_back("setSourceDIR  ____________");
    m_report.push_back("");
    const std::vector<std::string> lines = linesOf(m);
    for (size_t i = 0; i < lines.size(); ++i) {
        m_report.push_back(lines[i]);
        if (i == 5) {
            m_report.push_back("");
            m_report.push_back("");
            m_report.push_back("backup source:  " + m_sourceMount + " == " + m_computer + " / " +
                               m_sourceLabel + " / " + m_sourceSerial);
            m_report.push_back("backup target:    " + m_root + " == " + m_computer + " / " +
                               m_targetLabel + " / " + m_targetSerial);
        }
    }
    m_report.insert(m_report.end(), 3, "");
}

bool TBackupCopy::stopRequested() {
    // Stops when the progress step was cancelled or when the optional m_stop callback asks for it.
    return stepCancelled(m_ui) || (m_stop && m_stop());
}

// Precondition: runCopy has just appended its header, which countAt and folderAt point into.
bool TBackupCopy::copyFiles(int& position) {
    size_t countAt = m_report.size() - 6;   // behind the empty line under "conditional"
    size_t folderAt = m_report.size() - 3;  // under "directory with updated or new files:"
    size_t listed = 0;
    const std::vector<ScannedFile>& files = m_source.files;
    // Files are sorted by folder, so each pass takes one run of files that share a folder and
    // copies its new and updated ones.
    for (size_t first = 0; first < files.size();) {
        size_t end = first;
        std::vector<const ScannedFile*> batch;
        for (; end < files.size() && files[end].folder == files[first].folder; ++end)
            if (files[end].state == kNew || files[end].state == kUpdate)
                batch.push_back(&files[end]);
        const std::string rel = files[first].folder;
        const std::string sourceFolder = joinPath(m_osSource, rel);
        const std::string targetAt = joinPath(osTarget(), rel);
        first = end;
        // Folders with nothing to copy are neither opened nor reported.
        if (batch.empty()) continue;
        m_ui.progressSet(
            position,
            shown(targetAt) + (batch.size() == 1
                                   ? std::string(" = 1 file")
                                   : " = " + num(static_cast<int64_t>(batch.size())) + " files"));
        const OpenedFolder in = openBelow(m_sourceFolder.fd(), rel, false);
        if (in.status != OpenedFolder::Opened)
            return breakAtFolder(in, m_osSource, "not readable:  ");
        const OpenedFolder out = targetFolder(rel, true);
        if (out.status != OpenedFolder::Opened)
            return breakAtFolder(out, m_osRoot, "not written:  ");
        for (const ScannedFile* f : batch) {
            if (stopRequested()) return breakRun({});
            const std::string from = joinPath(sourceFolder, f->name);
            const std::string to = joinPath(targetAt, f->name);
            switch (
                copyEntry(in.handle.fd(), f->name, out.handle.fd(), f->name, f->state == kUpdate)) {
                case CopyResult::Ok:
                    break;
                case CopyResult::SourceUnreadable:
                    return breakRun("not readable:  " + shown(from));
                case CopyResult::TargetFailed:
                    return breakRun("not written:  " + shown(to));
            }
            ++m_copied;
            // The position advances by one per copied file, matching the progress total set in
            // runCopy.
            m_ui.progressSet(++position, {});
            if (listed < kListedNames) {
                m_report.push_back(shown(from));
                ++listed;
            }
        }
        // Each folder line goes under the previous one; folderAt moves on so that the lines keep
        // the walk's order.
        m_report.insert(m_report.begin() + static_cast<std::ptrdiff_t>(folderAt++),
                        folderLine(batch.size(), shown(targetAt)));
    }
    // The count line goes in last: it lies above the folder lines, so inserting it earlier would
    // shift folderAt by one.
    m_report.insert(m_report.begin() + static_cast<std::ptrdiff_t>(countAt),
                    "runCopy - CopyFiles  =  " + num(m_copied));
    // Only the first 100 names are listed; for example, 130 copies add "... and 30 files more".
    if (static_cast<size_t>(m_copied) > listed) {
        m_report.push_back("");
        m_report.push_back("... and " + num(m_copied - static_cast<int64_t>(listed)) +
                           " files more");
    }
    return true;
}

bool TBackupCopy::moveOutUnused(int& position) {
    m_report.insert(m_report.end(), 3, "");
    const size_t countAt = m_report.size();
    m_report.push_back("");
    // The question is asked only with cleanup on. Any answer but Ok turns cleanup off for this
    // run, and the unused files are then only listed, not moved.
    if (m_cleanUp && m_ui.ask("Move out \r" + num(m_unused) + " unused files?" + "\r\r" +
                                  "<!> This can not automatical undo" + "\r" +
                                  "      (check first files listed by report)",
                              "move out?", Buttons::OkCancel, Answer::Cancel) != Answer::Ok) {
        m_cleanUp = false;
        m_report.push_back("cleanup CANCELD by user");
        m_report.push_back("");
    }
    m_report.push_back(m_cleanUp ? "directory with moved in unused files:"
                                 : "directory with  N O T  moved in unused files:");
    m_report.push_back("");
    size_t folderAt = m_report.size();
    m_report.push_back("");
    m_report.push_back(m_cleanUp ? "moved out unused target files:"
                                 : "N O T  moved out unused target files:");
    m_report.push_back("");
    const std::string outRoot = toOsPath(moveOutPath());
    size_t listed = 0;
    int64_t count = 0;
    const std::vector<ScannedFile>& files = m_target.files;
    for (size_t first = 0; first < files.size();) {
        size_t end = first;
        std::vector<const ScannedFile*> batch;
        for (; end < files.size() && files[end].folder == files[first].folder; ++end)
            if (files[end].state == kUnmatched) batch.push_back(&files[end]);
        const std::string rel = files[first].folder;
        const std::string from = joinPath(osTarget(), rel);
        const std::string to = joinPath(outRoot, rel);
        first = end;
        if (batch.empty()) continue;
        OpenedFolder fromFolder, toFolder;
        // Folders are opened only for moving; without cleanup the batch is just reported.
        if (m_cleanUp) {
            fromFolder = targetFolder(rel, false);
            if (fromFolder.status != OpenedFolder::Opened)
                return breakAtFolder(fromFolder, m_osRoot, "not readable:  ");
            // The move-out folder mirrors the target path under "_0~" and is opened with create
            // set.
            toFolder =
                openBelow(m_rootFolder.fd(), joinPath("_0~", joinPath(targetRel(), rel)), true);
            if (toFolder.status != OpenedFolder::Opened)
                return breakAtFolder(toFolder, m_osRoot, "not written:  ");
        }
        for (const ScannedFile* f : batch) {
            const std::string path = joinPath(from, f->name);
            if (m_cleanUp) {
                if (stopRequested()) return breakRun({});
                std::string movedTo;
                if (!moveAside(fromFolder.handle.fd(), f->name, toFolder.handle.fd(), movedTo))
                    return breakRun("not moved:  " + shown(path));
                m_ui.progressSet(++position, {});
            }
            ++count;
            if (listed < kListedNames) {
                m_report.push_back(shown(path));
                ++listed;
            }
        }
        m_report.insert(m_report.begin() + static_cast<std::ptrdiff_t>(folderAt++),
                        folderLine(batch.size(), shown(to)));
    }
    // As in copyFiles, the count goes in last, above the folder lines, which would otherwise
    // shift.
    m_report.insert(m_report.begin() + static_cast<std::ptrdiff_t>(countAt),
                    (m_cleanUp ? "runCopy - moved out unused files  =  "
                               : "runCopy - N O T  moved out unused files  =  ") +
                        num(count));
    if (static_cast<size_t>(count) > listed) {
        m_report.push_back("");
        m_report.push_back("... and " + num(count - static_cast<int64_t>(listed)) + " files more");
    }
    return true;
}

void TBackupCopy::maintainFolders() {
    // first adds two blank lines only before the first reported folder of each loop.
    bool first = true;
    for (const std::string& rel : m_source.folders) {
        // The empty path is the source root itself, which the target already has.
        if (rel.empty()) continue;
        const std::string twin = joinPath(osTarget(), rel);
        const size_t slash = rel.find_last_of('/');
        const std::string parentRel = slash == std::string::npos ? "" : rel.substr(0, slash);
        const std::string name = rel.substr(slash == std::string::npos ? 0 : slash + 1);
        // Parents come first (the list is breadth first); one that is a link gets nothing.
        const OpenedFolder parent = targetFolder(parentRel, false);
        struct stat st {};
        // Anything already at that name, whether folder, file or link, is left as it is; only an
        // absent name is created.
        if (parent.status != OpenedFolder::Opened ||
            ::fstatat(parent.handle.fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            continue;
        struct stat mode {};
        if (::fstatat(m_sourceFolder.fd(), rel.c_str(), &mode, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISDIR(mode.st_mode) ||
            ::mkdirat(parent.handle.fd(), name.c_str(), mode.st_mode & 07777) != 0)
            continue;
        if (first) m_report.insert(m_report.end(), 2, "");
        first = false;
        m_report.push_back("Gen DIR:  " + shown(twin));
    }
    // Deepest first, so that a tree of empty folders goes as a whole.
    std::vector<std::string> sourceFolders = m_source.folders;
    std::sort(sourceFolders.begin(), sourceFolders.end());
    first = true;
    for (auto it = m_target.folders.rbegin(); it != m_target.folders.rend(); ++it) {
        // sourceFolders is sorted for binary_search; target folders the source also has are kept.
        if (std::binary_search(sourceFolders.begin(), sourceFolders.end(), *it)) continue;
        const std::string path = joinPath(osTarget(), *it);
        const size_t slash = it->find_last_of('/');
        const OpenedFolder parent =
            targetFolder(slash == std::string::npos ? "" : it->substr(0, slash), false);
        const std::string name = it->substr(slash == std::string::npos ? 0 : slash + 1);
        if (parent.status != OpenedFolder::Opened ||
            ::unlinkat(parent.handle.fd(), name.c_str(), AT_REMOVEDIR) != 0)
            continue;  // not empty (or not reached without a link): it stays
        if (first) m_report.insert(m_report.end(), 2, "");
        first = false;
        m_report.push_back("Delete empty unused DIR:  " + shown(path));
    }
}

bool TBackupCopy::runCopy() {
    m_message = "BREAK by user or error";
    m_style = BackupStyle::Error;
    // Refuses without a fresh successful scan, or when the new files' bytes reach the free bytes.
    if (!m_ready || m_newBytes >= m_freeBytes) return false;
    m_ready = false;  // one run per scan
    // This header has eleven lines; copyFiles counts back 6 and 3 from its end, so its length and
    // order must stay in step with those offsets.
    m_report.insert(
        m_report.end(),
        {"runCopy  ____________", "", m_cleanUp ? "cleanUp  =  true" : "cleanUp  =  false",
         "conditional  =  false", "", "", "directory with updated or new files:", "", "",
         "used source files:", ""});
    int position = 0;
    m_copied = 0;
    // One step per file to copy, plus one per unused file when cleanup is on.
    m_ui.progressStart("backup copy", m_updated + m_new + (m_cleanUp ? m_unused : 0));
    m_ui.progressSet(0, {});
    bool ok = copyFiles(position);
    if (ok && !m_newerList.empty()) {
        m_report.insert(m_report.end(), 2, "");
        m_report.push_back("ERROR - " + num(m_newer) + " newer files at target");
        m_report.push_back("");
        m_report.insert(m_report.end(), m_newerList.begin(), m_newerList.end());
        if (m_newerList.size() > kNewerLines) {
            m_report.push_back("");
            // The newer list holds 50 files, so 70 newer files report ".... and 20 more".
            m_report.push_back(".... and " + num(m_newer - static_cast<int64_t>(kNewerLines / 2)) +
                               " more");
        }
    }
    // The unused section is written even without cleanup, as a list of files not moved.
    if (ok && m_unused > 0) ok = moveOutUnused(position);
    m_ui.progressEnd();
    if (!ok) return false;
    // Folders are fixed only after all copying and moving have succeeded.
    maintainFolders();
    // Pipes, sockets and devices found by the source scan are listed here as not copied.
    if (!m_source.specials.empty()) {
        m_report.insert(m_report.end(), 2, "");
        m_report.push_back("not copied (pipe, socket or device):  " +
                           num(static_cast<int64_t>(m_source.specials.size())));
        for (const std::string& rel : m_source.specials)
            m_report.push_back(shown(joinPath(m_osSource, rel)));
    }
    m_message = "Backup successful finished.\r\rCopy report to clipboard?";
    m_style = BackupStyle::QuestionCancelPreset;
    return true;
}

}  // namespace quib
