/*
 * Binds modem dialing to the main window. The constructor routes the dialing's line and port-list
 * hooks to the status bar and the window hooks, and the serial port's open and close callbacks to
 * portOpened and portClosed. The commands then call phoneCall, hangUp and the port refresh.
 */
#include "app/modem_commands.h"

#include "app/command_tags.h"
#include "tree/tree_node.h"

namespace quib {

ModemCommands::ModemCommands(const AppContext& app)
    : m_app(app), m_dialing(app.ui, m_port, app.settings, app.settingsFile) {
    m_dialing.setHooks({[this](bool open) {
                            m_app.view().showStatus(open ? "switch OFF-LINE == Strg+O (OFF)"
                                                         : m_app.session.recorder().statusText());
                            if (m_hooks.lineChanged) m_hooks.lineChanged(open);
                        },
                        [this] {
                            if (m_hooks.portsChanged) m_hooks.portsChanged();
                        }});
    TComPortVi& com = m_dialing.port();
    com.onOpen = [this] {
        if (m_hooks.portOpened) m_hooks.portOpened(m_port.descriptor());
    };
    com.onClose = [this] {
        if (m_hooks.portClosed) m_hooks.portClosed();
    };
}

ModemCommands::~ModemCommands() {
    // The hooks are emptied first, so hanging up here calls no window hook.
    m_hooks = {};
    m_dialing.phone_hangUp();
}

void ModemCommands::settingsLoaded() {
    m_dialing.loadPorts(m_app.folders.settingsFile());
}

bool ModemCommands::phoneCall(TreeNode* node) {
    if (!node) node = m_app.session.tree().selected();
    if (!node) return false;
    const std::string text = node->text();
    // The visit is passed as a callback, so the dialing decides whether and when the node enters
    // the history.
    return m_dialing.phone_call(&text, [this, node] { m_app.session.historyVisit(node); });
}

void ModemCommands::registerCommands(std::map<int, std::function<void()>>& commands) {
    commands[kTagPhoneCall] = [this] { phoneCall(nullptr); };
    commands[kTagHangUp] = [this] { hangUp(); };
    commands[kTagComRefresh] = [this] { m_dialing.com_refresh(); };
}

}  // namespace quib
