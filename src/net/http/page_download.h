#pragma once
// Page download: a web page saved into the download folder under its download file name,
// ready to be filed as an item. Filing it (the tree side) is the window's part.
#include <string>

#include "util/date_time.h"

namespace quib {

class HttpFetcher;
class Ui;
struct Settings;

// The dialogs a download may need. Without a window both are cancelled.
class DownloadDialogs {
public:
    virtual ~DownloadDialogs() = default;
    // A save dialog with `caption` in `folder` proposing `name`, asking before it replaces a
    // file. The chosen path (Windows-1252), empty when cancelled.
    virtual std::string saveFileAs(const std::string& /*caption*/, const std::string& /*folder*/,
                                   const std::string& /*name*/) {
        return {};
    }
    // A folder browser; the chosen folder, empty when cancelled.
    virtual std::string chooseFolder(const std::string& /*caption*/, const std::string& /*start*/) {
        return {};
    }
    // Brings the main window to the front before a dialog.
    virtual void bringToFront() {}
};

// Downloads the page of a web item (`address` without scheme) into the download folder of
// `settings`, with its cookie, redirect and user agent settings. The path of the new file,
// or empty when there is none (no download folder, the save dialog cancelled, the fetch
// failed; every case but the cancel has shown its message).
std::string downloadPage(const std::string& address, const Settings& settings, HttpFetcher& fetcher,
                         DownloadDialogs& dialogs, Ui& ui, const DateTime& today);

// Whether a downloaded file is an item tree file, to be pasted as a tree.
bool isItemTreeFile(const std::string& path);

// The describing text of a file nothing more is known about: its name without the last
// extension and the extension in brackets ("page (htm)"), or just the name.
std::string defaultFileText(const std::string& path);

}  // namespace quib
