// The feed commands of the main window and their place in item execution.
#include "app/feed_commands.h"

#include "app/edit_commands.h"
#include "app/exec_commands.h"
#include "app/net_commands.h"
#include "app/subsystems.h"
#include "files/recognition/file_recognition.h"
#include "model/type_ids.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"
#include "util/text_checks.h"

namespace quib {

namespace {

// The session's parts, the fetcher, the settings, the XML master and recognition are bundled for
// FeedChannels. The lambdas capture the clock, the Ui and the busy state by reference, and `app`
// by copy, so those objects must outlive the channels.
FeedParts partsOf(const AppContext& app, NetCommands& net, FileRecognition& recognition,
                  TxmlObjectMaster& xml) {
    Ui& ui = app.ui;
    BusyState& busy = app.busy;
    Clock& clock = app.clock;
    // The cancel check is true once a close has asked the busy state to cancel or the progress
    // dialog was cancelled, so a long feed run stops at either.
    return FeedParts{app.session.tree(),
                     app.session.loader(),
                     app.session.paster(),
                     app.session.editor(),
                     app.session.types(),
                     ui,
                     net.fetcher(),
                     app.settings,
                     xml,
                     recognition,
                     [&clock] { return clock.now(); },
                     [&ui, &busy] { return busy.cancelRequested() || ui.progressCancelled(); },
                     [app](const std::string& text) { app.view().showStatus(text); }};
}

}  // namespace

FeedCommands::FeedCommands(const AppContext& app, NetCommands& net, ExecCommands& exec,
                           FileRecognition& recognition, TxmlObjectMaster& xml)
    : m_app(app),
      m_exec(exec),
      m_recognition(recognition),
      m_channels(partsOf(app, net, recognition, xml)) {
    // Recognition asks for a feed file's title through this hook, which is bound to `this` and
    // reads m_summaryXml and m_channels.
    recognition.options().feedTitle = [this](const std::string& path) {
        return m_channels.fileSummary(m_summaryXml, path);
    };
}

FeedCommands::~FeedCommands() {
    // The hook points into this object, so it is set back to null before the object goes.
    m_recognition.options().feedTitle = nullptr;
}

void FeedCommands::registerCommands(std::map<int, std::function<void()>>& commands) {
    // Each command acts on the tree's current selection; a selection that does not fit ends in a
    // beep inside update and unpack.
    commands[kTagFeedUpdate] = [this] { update(m_app.session.tree().selected()); };
    commands[kTagFeedUnpack] = [this] { unpack(m_app.session.tree().selected()); };
    commands[kTagFeedView] = [this] { view(m_app.session.tree().selected()); };
    commands[kTagFeedFindLink] = [this] { findLink(m_app.session.tree().selected()); };
}

bool FeedCommands::enabled(int tag) const {
    const TreeNode* node = m_app.session.tree().selected();
    const FeedChannels::Action action = FeedChannels::actionFor(node);
    switch (tag) {
        case kTagFeedUpdate:
            return action == FeedChannels::Action::Update;
        case kTagFeedUnpack:
            return action == FeedChannels::Action::Unpack;
        case kTagFeedView:
            return action == FeedChannels::Action::View;
        case kTagFeedFindLink:
            // Find-link needs a loaded own file item whose lowercased text contains ".htm" and
            // exists on disk. For example, a path ending in "Page.HTML" lowers to "page.html",
            // which matches if the file exists.
            return node && node->data() > 0 && !node->isLink() && node->type() == txFile &&
                   lowerAscii(node->text()).find(".htm") != std::string::npos &&
                   fileExists(node->text());
        default:
            return false;
    }
}

void FeedCommands::execute(TreeNode* node) {
    // On the execution path the node's action chooses what runs; Action::None does nothing, so an
    // ordinary item passes silently.
    switch (FeedChannels::actionFor(node)) {
        case FeedChannels::Action::Update:
            update(node);
            break;
        case FeedChannels::Action::Unpack:
            unpack(node);
            break;
        case FeedChannels::Action::View:
            view(node);
            break;
        case FeedChannels::Action::None:
            break;
    }
}

bool FeedCommands::update(TreeNode* node, FeedRunReport* report) {
    // Scopes nest: inside an outer busy scope this one only deepens it, and a cancel request is
    // kept until the outermost scope ends.
    BusyState::Scope busy(m_app.busy);
    // The action is checked again here because update is reached both from the menu command and
    // from execute, with any node.
    if (FeedChannels::actionFor(node) != FeedChannels::Action::Update) {
        m_app.ui.beep();
        return false;
    }
    return m_channels.updateChannels(node, report);
}

bool FeedCommands::unpack(TreeNode* node) {
    BusyState::Scope busy(m_app.busy);
    if (FeedChannels::actionFor(node) != FeedChannels::Action::Unpack) {
        m_app.ui.beep();
        return false;
    }
    return m_channels.unpackFeedFile(node);
}

bool FeedCommands::view(TreeNode* node) {
    BusyState::Scope busy(m_app.busy);
    // View needs a loaded item that is not a link; which feed it belongs to is left to
    // viewFeedItem.
    if (!node || node->data() <= 0 || node->isLink()) {
        m_app.ui.beep();
        return false;
    }
    std::vector<std::string> shown;
    ItemExecutor& executor = m_exec.executor();
    const bool rendered = m_channels.viewFeedItem(
        node, shown, [&executor](TreeNode* file) { executor.ex_execute(file, false, true); });
    if (!rendered) return false;
    std::string text;
    // Each shown line ends with a newline, so the lines "a" and "b" give "a\nb\n".
    for (const std::string& line : shown) text += line + "\n";
    TextPanel& panel = m_exec.textPanel();
    // The panel is closed, offering to save, and then reset before the feed text takes its place.
    panel.textPanelClose(true);
    panel.reset();
    // The panel shows plain characters only: a feed's markup is never rendered.
    panel.view().showText(cp1252ToUtf8(text));
    panel.view().setEditMode(false);
    // m_shown tells itemShown that the panel now holds a feed item rather than a file.
    m_shown = true;
    return true;
}

bool FeedCommands::findLink(TreeNode* node) {
    BusyState::Scope busy(m_app.busy);
    // Unlike the other commands, findLink passes the node on to findFeedLink unchecked.
    return m_channels.findFeedLink(node);
}

bool FeedCommands::itemShown() {
    // A file loaded since then took the panel over.
    if (m_exec.textPanel().fileLoaded()) m_shown = false;
    return m_shown;
}

bool FeedCommands::saveShownItem(const std::string& path, const std::string& text) {
    // An empty path fails at once with no message; a failed write is reported together with its
    // path.
    if (path.empty()) return false;
    if (!writeFileAtomically(path, text)) {
        m_app.ui.message("cant write file:\r\r" + path);
        return false;
    }
    return true;
}

}  // namespace quib
