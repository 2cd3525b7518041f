// Item execution bound to the main window: the executor's host and the commands that run it.
#include "app/exec_commands.h"

#include "app/feed_commands.h"
#include "app/net_commands.h"
#include "app/subsystems.h"
#include "app/txp1.h"
#include "files/file_paths.h"
#include "files/program_check.h"
#include "model/type_ids.h"
#include "net/http/open_web_address.h"
#include "tree/origins.h"

namespace quib {

ExecCommands::ExecCommands(Txp1& owner)
    : m_owner(owner), m_executor(owner.ui(), owner.shell(), *this) {}

void ExecCommands::registerCommands(std::map<int, std::function<void()>>& commands) {
    commands[kTagViewFile] = [this] { m_executor.ex_execute(nullptr, false, true); };
    commands[kTagExecuteFile] = [this] { m_executor.ex_execute(nullptr, false, true); };
    commands[kTagOpenItemFolder] = [this] { m_executor.ex_execute(nullptr, true, true); };
    commands[kTagSearchItemFile] = [this] { m_executor.searchItemFile(nullptr); };
    // Not handled, the list item would be dialled; there is no dialling yet.
    commands[kTagExecuteListItem] = [this] {
        ContentList& list = m_owner.session().contentList();
        if (TreeNode* node = list.nodeAt(list.selectedRow()))
            m_executor.ex_execute(node, false, true);
    };
}

void ExecCommands::executeChain(ExecSource source, TreeNode* node, int row, bool alternate,
                                bool doubleClick) {
    if (m_owner.busy().active()) {
        m_owner.ui().beep();
        return;
    }
    bool handled = false;
    {
        BusyState::Scope busy(m_owner.busy());
        // The phone call and the image map come after this once they exist; both report
        // "not handled" until then.
        handled = m_executor.ex_execute(node, alternate, true);
    }
    if (handled) return;
    switch (source) {
        case ExecSource::List:
            if (alternate)
                m_owner.session().listOriginJump(row);
            else
                m_owner.session().listTreeJump(row);
            break;
        case ExecSource::PathBar:
            if (doubleClick) {
                if (node) m_owner.session().loader().node_setSelectedPos(node, true, false);
            } else {
                m_owner.session().pathBarActivate(row);
            }
            break;
        case ExecSource::Tree:
            if (!doubleClick) m_owner.session().listSelection(false);
            break;
    }
}

bool ExecCommands::workshopChosen(TreeNode* node) {
    if (!node || (node->type() != txFile && node->type() != txMailto && node->type() != txInternet))
        return false;
    if (m_owner.busy().active()) {
        m_owner.ui().beep();
        return true;
    }
    BusyState::Scope busy(m_owner.busy());
    m_executor.ex_execute(node, false, true);
    return true;
}

void ExecCommands::openInStandardEditor() {
    TextPanel& panel = textPanel();
    if (!panel.fileLoaded() || panel.editMode()) return;
    const std::string path = panel.viewerFilePath();
    panel.textPanelClose(true);
    repaint();
    if (isProgramFile(withoutAnchor(path)) &&
        m_owner.ui().ask(runProgramQuestion(withoutAnchor(path)), "Execute File?", Buttons::YesNo,
                         Answer::No) != Answer::Yes)
        return;
    if (!openAddress(path))
        m_owner.ui().message("File execution failed");
    else
        m_executor.ex_followNewWindow(false);
}

void ExecCommands::listGoInto(int row) {
    ContentList& list = m_owner.session().contentList();
    TreeNode* entered = list.nodeAt(row);
    list.goInto(row);
    if (entered) m_executor.ex_fileInfo(entered);
}

void ExecCommands::storeClosing() {
    textPanel().textPanelClose(true);
}

TreeNode* ExecCommands::selectedNode() {
    return m_owner.session().tree().selected();
}

void ExecCommands::selectAndNote(TreeNode* node) {
    m_owner.session().loader().node_setSelectedPos(node, true, false);
    m_owner.session().historyVisit(node);
}

void ExecCommands::noteHistory(TreeNode* node) {
    m_owner.session().historyVisit(node);
}

bool ExecCommands::openAddress(const std::string& address) {
    const InternetOptions& options = m_owner.subsystems().net().options();
    return openWebAddress(address, true, options.tlsFirst, options.tlsQuestion, m_owner.ui(),
                          m_owner.shell());
}

void ExecCommands::downloadPage(TreeNode* node) {
    m_owner.subsystems().net().downloadInternetFile(node);
}

void ExecCommands::feedAction(TreeNode* node) {
    m_owner.subsystems().feeds().execute(node);
}

TreeNode* ExecCommands::originOf(TreeNode* link) {
    return stringNonLink2nodeOrigin(m_owner.session().store(), m_owner.session().loader(),
                                    link->text());
}

void ExecCommands::loadChildren(TreeNode* node) {
    if (node->hasChildHolder()) m_owner.session().loader().node_loadChildren(node);
}

bool ExecCommands::retypeItem(TreeNode* node, const std::string& typed) {
    std::string text = typed;
    return m_owner.session().editor().node_Edited(node, text) == EditOutcome::Committed;
}

void ExecCommands::refreshList() {
    m_owner.session().contentList().test8reListOld(nullptr);
}

std::optional<std::string> ExecCommands::itemText(int32_t ix) {
    const TreeNode* node = m_owner.session().registry().find(ix);
    if (!node) return std::nullopt;
    return node->text();
}

void ExecCommands::showStatus(const std::string& text) {
    m_owner.view().showStatus(text);
}

void ExecCommands::repaint() {
    if (m_hooks.repaint) m_hooks.repaint();
}

void ExecCommands::raiseMainWindow() {
    if (m_hooks.raise) m_hooks.raise();
}

void ExecCommands::panelShown() {
    if (m_hooks.panelShown) m_hooks.panelShown();
}

}  // namespace quib
