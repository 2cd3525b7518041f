// Item execution bound to the main window: the executor's host and the commands that run it.
#include "app/exec_commands.h"

#include "app/feed_commands.h"
#include "app/modem_commands.h"
#include "app/net_commands.h"
#include "app/subsystems.h"
#include "files/desktop_gate.h"
#include "files/file_paths.h"
#include "model/type_ids.h"
#include "tree/origins.h"

namespace quib {

// This object is the executor's ExecHost, so the executor's callbacks come back to the private
// overrides below; `net` must outlive this object.
ExecCommands::ExecCommands(const AppContext& app, NetCommands& net)
    : m_app(app),
      m_net(net),
      m_executor(app.ui, app.shell, *this),
      m_imageMap(app.session.loader(), app.ui, app.clipboard, app.pictures) {}

void ExecCommands::registerCommands(std::map<int, std::function<void()>>& commands) {
    // View and Execute run the same call with no node and no alternate; Open Item Dir differs only
    // in passing `alternate` as true.
    commands[kTagViewFile] = [this] { m_executor.ex_execute(nullptr, false, true); };
    commands[kTagExecuteFile] = [this] { m_executor.ex_execute(nullptr, false, true); };
    commands[kTagOpenItemFolder] = [this] { m_executor.ex_execute(nullptr, true, true); };
    commands[kTagSearchItemFile] = [this] { m_executor.searchItemFile(nullptr); };
    // Not handled, the list item is dialled.
    commands[kTagExecuteListItem] = [this] {
        ContentList& list = m_app.session.contentList();
        TreeNode* node = list.nodeAt(list.selectedRow());
        // When the executor does not handle the selected row's item and a modem is set, the item
        // is dialled instead.
        if (node && !m_executor.ex_execute(node, false, true) && m_modem) m_modem->phoneCall(node);
    };
}

void ExecCommands::executeChain(ExecSource source, TreeNode* node, int row, bool alternate,
                                bool doubleClick) {
    // The busy check comes before this method's own scope; while another command runs, nothing in
    // the chain runs, not even the fallback jumps.
    if (m_app.busy.active()) {
        m_app.ui.beep();
        return;
    }
    bool handled = false;
    {
        // The scope covers only the three handlers, so the fallback jumps below run after the busy
        // depth has dropped back.
        BusyState::Scope busy(m_app.busy);
        // The image map never handles: the chain goes on after it.
        handled = m_executor.ex_execute(node, alternate, true);
        // The chain runs in order: the executor, then the phone call if a modem was set, then the
        // image map, which gets the tree's selection when no node was given.
        if (!handled && m_modem) handled = m_modem->phoneCall(node);
        if (!handled) m_imageMap.imageMap_execute(node ? node : m_app.session.tree().selected());
    }
    if (handled) return;
    // For example, a list row used with Shift that nothing handled goes to listOriginJump(row);
    // without Shift it goes to listTreeJump(row).
    switch (source) {
        case ExecSource::List:
            if (alternate)
                m_app.session.listOriginJump(row);
            else
                m_app.session.listTreeJump(row);
            break;
        case ExecSource::PathBar:
            if (doubleClick) {
                // A double-click in the path bar selects that node in the tree; a single
                // activation hands the row to the path bar.
                if (node) m_app.session.loader().node_setSelectedPos(node, true, false);
            } else {
                m_app.session.pathBarActivate(row);
            }
            break;
        case ExecSource::Tree:
            // From the tree, only Ctrl+Enter falls back to the list selection; a double-click ends
            // here.
            if (!doubleClick) m_app.session.listSelection(false);
            break;
    }
}

bool ExecCommands::workshopChosen(TreeNode* node) {
    // A null node or any type other than file, mailto or internet returns false, and no busy check
    // is made.
    if (!node || (node->type() != txFile && node->type() != txMailto && node->type() != txInternet))
        return false;
    if (m_app.busy.active()) {
        m_app.ui.beep();
        // While busy, the method still returns true after the beep, so the entry counts as taken
        // even though nothing ran.
        return true;
    }
    BusyState::Scope busy(m_app.busy);
    m_executor.ex_execute(node, false, true);
    return true;
}

void ExecCommands::openInStandardEditor() {
    TextPanel& panel = textPanel();
    // Nothing happens when no file is loaded or when the panel is in edit mode.
    if (!panel.fileLoaded() || panel.editMode()) return;
    const std::string path = panel.viewerFilePath();
    // The path is read before the panel closes, offering to save; after that the window repaints
    // and the desktop opens the file.
    panel.textPanelClose(true);
    repaint();
    // A failed opening was reported by the desktop's door.
    if (openAddress(path)) m_executor.ex_followNewWindow(false);
}

void ExecCommands::listGoInto(int row) {
    ContentList& list = m_app.session.contentList();
    TreeNode* entered = list.nodeAt(row);
    // The entered node is read before goInto, while the row still refers to the list as it was
    // shown.
    list.goInto(row);
    if (entered) m_executor.ex_fileInfo(entered);
}

void ExecCommands::storeClosing() {
    textPanel().textPanelClose(true);
}

TreeNode* ExecCommands::selectedNode() {
    return m_app.session.tree().selected();
}

void ExecCommands::selectAndNote(TreeNode* node) {
    m_app.session.loader().node_setSelectedPos(node, true, false);
    m_app.session.historyVisit(node);
}

void ExecCommands::noteHistory(TreeNode* node) {
    m_app.session.historyVisit(node);
}

bool ExecCommands::openAddress(const std::string& address) {
    // Every address goes to openOnDesktop with the Internet options' TLS-first and TLS-question
    // settings.
    const InternetOptions& options = m_net.options();
    return openOnDesktop(address, {options.tlsFirst, options.tlsQuestion}, m_app.ui, m_app.shell);
}

void ExecCommands::downloadPage(TreeNode* node) {
    m_net.downloadInternetFile(node);
}

void ExecCommands::feedAction(TreeNode* node) {
    // Until setFeeds is called, feed items get no action here.
    if (m_feeds) m_feeds->execute(node);
}

TreeNode* ExecCommands::originOf(TreeNode* link) {
    return stringNonLink2nodeOrigin(m_app.session.store(), m_app.session.loader(), link->text());
}

void ExecCommands::loadChildren(TreeNode* node) {
    // Only a node that still holds a child placeholder loads; children already loaded are not read
    // again.
    if (node->hasChildHolder()) m_app.session.loader().node_loadChildren(node);
}

bool ExecCommands::retypeItem(TreeNode* node, const std::string& typed) {
    std::string text = typed;
    // True only for EditOutcome::Committed; any other outcome counts as a failed retype.
    return m_app.session.editor().node_Edited(node, text) == EditOutcome::Committed;
}

void ExecCommands::refreshList() {
    m_app.session.contentList().test8reListOld(nullptr);
}

std::optional<std::string> ExecCommands::itemText(int32_t ix) {
    // An index the registry does not know gives nullopt, not an empty text.
    const TreeNode* node = m_app.session.registry().find(ix);
    if (!node) return std::nullopt;
    return node->text();
}

void ExecCommands::showStatus(const std::string& text) {
    m_app.view().showStatus(text);
}

void ExecCommands::repaint() {
    // Each window hook may be unset; in that case the call does nothing.
    if (m_hooks.repaint) m_hooks.repaint();
}

void ExecCommands::raiseMainWindow() {
    if (m_hooks.raise) m_hooks.raise();
}

void ExecCommands::panelShown() {
    if (m_hooks.panelShown) m_hooks.panelShown();
}

}  // namespace quib
