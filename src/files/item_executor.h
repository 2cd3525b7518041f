#pragma once
// Executing an item: doing what its type stands for outside the tree. A file item is shown in
// the window's own text or picture panel or handed to the desktop's handler, a web or e-mail
// address is handed to the desktop, a media item plays its first media file, an encyclopedia
// item opens its page. Alternate execution (Shift) opens a file item's folder and downloads
// a web item's page. A missing file is looked for: first on the target folder's drive and in
// the target folder, then with the file search.
//
// The executor decides; the window supplies what it reaches through ExecHost (selection,
// history, addresses, page download, re-pointing an item with undo) and ExecDialogs. Paths
// and texts are Windows-1252. Nothing is run through a shell command line: paths go to the
// desktop as single addresses, and a file that is a program is started only after a question
// whose default answer is No.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/text_panel.h"

namespace quib {

class Shell;
class TreeNode;
class Ui;

class ExecHost {
public:
    virtual ~ExecHost() = default;
    // The main tree's selection, null for none.
    virtual TreeNode* selectedNode() = 0;
    // Selects the node, scrolls it to the middle of the tree and notes it in the history.
    virtual void selectAndNote(TreeNode* node) = 0;
    virtual void noteHistory(TreeNode* node) = 0;
    // Hands an address or a path to the desktop the way web addresses go (the TLS setting
    // and its question apply to web addresses), through the checks of files/desktop_gate.h
    // (a program asks first). True when handed over, declined or refused with a message;
    // false when it failed, the user told what and why.
    virtual bool openAddress(const std::string& address) = 0;
    // The page of a web item downloaded and filed under it.
    virtual void downloadPage(TreeNode* node) = 0;
    // A feed item's function (update the channels, unpack the feed file).
    virtual void feedAction(TreeNode* /*node*/) {}
    // The origin of a link (its branch loaded); null when there is none.
    virtual TreeNode* originOf(TreeNode* link) = 0;
    virtual void loadChildren(TreeNode* node) = 0;
    // Commits `typed` as the item's new typed text, as an edit does (so it can be undone).
    virtual bool retypeItem(TreeNode* node, const std::string& typed) = 0;
    virtual void refreshList() = 0;
    // The text of the item `ix` in the tree; none when it no longer exists.
    virtual std::optional<std::string> itemText(int32_t ix) = 0;
    virtual void showStatus(const std::string& /*text*/) {}
    // The window repaints before a program starts.
    virtual void repaint() {}
    // The main window to the front (an audio player started behind it).
    virtual void raiseMainWindow() {}
    // The text or picture panel came up.
    virtual void panelShown() {}
};

// What the user picked in the file search.
struct FoundFile {
    enum class Action { None, RePoint, OpenFolder };
    Action action = Action::None;
    std::string path;
};

class ExecDialogs {
public:
    virtual ~ExecDialogs() = default;
    // The file search dialog: looks for `name` below `roots` (the user may change both) and
    // returns the hit chosen and what to do with it. The default finds nothing.
    virtual FoundFile findFile(const std::string& /*name*/,
                               const std::vector<std::string>& /*roots*/) {
        return {};
    }
    // The save dialog of the text panel, starting at `path`; empty when cancelled.
    virtual std::string chooseSavePath(const std::string& /*path*/) { return {}; }
};

class ItemExecutor {
public:
    // Every reference must outlive the executor.
    ItemExecutor(Ui& ui, Shell& shell, ExecHost& host);
    ItemExecutor(const ItemExecutor&) = delete;
    ItemExecutor& operator=(const ItemExecutor&) = delete;

    // Null for none (every dialog then cancels); must outlive the executor or be unset.
    void setDialogs(ExecDialogs* dialogs) { m_dialogs = dialogs ? dialogs : &m_noDialogs; }

    // Executes the item of `node` (the tree's selection when null). True when execution
    // handled it; false lets the window go on (phone call, tree jump, select action).
    bool ex_execute(TreeNode* node, bool alternate, bool noteHistory);
    // The search for a missing file of the item `node` (may be null: nothing to re-point).
    void ex_fileSearch(TreeNode* node, const std::string& path, bool ask);
    // "open in file explorer?": Yes explores, No opens with the default program.
    void ex_openFolder(const std::string& folder);
    void ex_followNewWindow(bool isMedia);
    // Status panel 3 for a selected file item: its times and size, or the missing-file hint.
    void ex_fileInfo(TreeNode* node);
    // The file search for the selected file item, without the question.
    void searchItemFile(TreeNode* node);

    TextPanel& textPanel() { return m_panel; }
    // The folder selected in the target folder box; empty for none.
    void setTargetFolder(const std::string& folder) { m_targetFolder = folder; }
    const std::string& targetFolder() const { return m_targetFolder; }
    // The check of a playlist before it plays: false cancels the start. None: it plays.
    void setPlaylistCheck(std::function<bool(const std::string& path)> check) {
        m_playlistCheck = std::move(check);
    }
    // Opens an image window collection file (".imw.txt") after "Show Image Windows
    // Collection?"; without one the file goes to the text panel as any text.
    void setCollectionOpener(std::function<void(const std::string& path)> open) {
        m_collectionOpener = std::move(open);
    }
    // "txtView first: .m3u / .xml / .htm".
    void setTxtView(bool on) { m_txtView = on; }
    bool txtView() const { return m_txtView; }
    // The mount points that give paths their drive; the system's by default.
    void setMountPoints(std::vector<std::string> mounts) { m_mounts = std::move(mounts); }
    // Files below this size go to the text panel.
    static constexpr int64_t kTextLimit = kTextPanelLimit;

private:
    bool executeMedia(TreeNode* node);
    void fileSteps(TreeNode* node);
    bool movedFileCheck(TreeNode* node, const std::string& x, const std::string& p);
    void rePoint(TreeNode* node, const std::string& newPath);
    std::vector<std::string> searchRoots() const;

    Ui& m_ui;
    Shell& m_shell;
    ExecHost& m_host;
    ExecDialogs m_noDialogs;
    ExecDialogs* m_dialogs = &m_noDialogs;
    TextPanel m_panel;
    std::string m_targetFolder;
    bool m_txtView = false;
    std::function<bool(const std::string& path)> m_playlistCheck;
    std::function<void(const std::string& path)> m_collectionOpener;
    std::vector<std::string> m_mounts;
};

}  // namespace quib
