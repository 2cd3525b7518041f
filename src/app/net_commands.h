#pragma once
// The Internet side of the main window: the options of the "InterNet Settings" menu, the
// download folder, the traffic log switch and "DOWNLOAD interNet file", which saves the page
// of a web item into the download folder and files it under the item. Owned by the Txp1
// whose settings, tree and paste routine it uses.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/app_context.h"
#include "app/command_tags.h"
#include "editing/paste/file_recognizer.h"
#include "net/http/http_fetcher.h"
#include "net/http/internet_options.h"
#include "net/http/page_download.h"
#include "net/http/traffic_log.h"

namespace quib {

class TreeNode;

class NetCommands {
public:
    // `pasteCommand` runs the window's Paste command (it pastes what is on the clipboard).
    NetCommands(const AppContext& app, std::function<void()> pasteCommand);
    NetCommands(const NetCommands&) = delete;
    NetCommands& operator=(const NetCommands&) = delete;

    // The menu's toggles, the download folder and "DOWNLOAD interNet file".
    void registerCommands(std::map<int, std::function<void()>>& commands);
    InternetOptions& options() { return m_options; }
    HttpFetcher& fetcher() { return m_fetcher; }
    // The window's dialogs; null for none (every dialog is then cancelled). Must outlive
    // this object or be unset.
    void setDialogs(DownloadDialogs* dialogs) { m_dialogs = dialogs ? dialogs : &m_noDialogs; }
    // The file readers that describe a downloaded page; null for file names only.
    void setFileRecognizer(FileRecognizer* recognizer) {
        m_recognizer = recognizer ? recognizer : &m_plainFiles;
    }

    // The check state of an option's menu entry, and whether it can be chosen now.
    bool checked(int tag) const;
    bool enabled(int tag) const;
    // Switches an option (60220 ... 60260).
    void toggle(int tag);
    // "Change Download Folder ...": the folder browser; true when a folder was chosen.
    bool chooseDownloadFolder();
    // The page of a web item downloaded and filed under it (an item tree file is pasted as a
    // tree instead). False when nothing was filed; a node of another type only beeps.
    bool downloadInternetFile(TreeNode* node);
    // Where the traffic log goes (in the user data folder).
    std::string trafficLogPath() const;

private:
    bool fileDownload(TreeNode* node, const std::string& path);

    AppContext m_app;
    std::function<void()> m_pasteCommand;
    InternetOptions m_options;
    HttpFetcher m_fetcher;
    std::unique_ptr<TrafficLog> m_log;  // made when first switched on
    DownloadDialogs m_noDialogs;
    DownloadDialogs* m_dialogs = &m_noDialogs;
    FileRecognizer m_plainFiles;
    FileRecognizer* m_recognizer = &m_plainFiles;
};

}  // namespace quib
