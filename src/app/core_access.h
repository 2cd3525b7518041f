#pragma once
// What a window binder may reach of the window core: the open store's session, the Ui, the
// clipboard, the settings, the busy state and the numbered commands. A binder that binds a
// subsystem (the target box, the feed menu, ...) is handed that object of its own; none gets
// the whole core.
#include "app/busy_state.h"
#include "platform/clipboard.h"
#include "platform/ui.h"
#include "session/store_session.h"
#include "settings/settings.h"

namespace quib {

// Runs a numbered command as a menu entry or a key does.
class CommandDispatch {
public:
    virtual ~CommandDispatch() = default;
    virtual void dispatchCommand(int tag) = 0;
};

class CoreAccess {
public:
    CoreAccess(StoreSession& session, BusyState& busy, CommandDispatch& commands)
        : m_session(session), m_busy(busy), m_commands(commands) {}

    StoreSession& session() const { return m_session; }
    Ui& ui() const { return m_session.ui(); }
    Clipboard& clipboard() const { return m_session.clipboard(); }
    Settings& settings() const { return m_session.settings(); }
    BusyState& busy() const { return m_busy; }
    void dispatchCommand(int tag) const { m_commands.dispatchCommand(tag); }
    // The user works with the tree or the list: autosave waits.
    void userActivity() const { m_session.userActivity(); }

private:
    StoreSession& m_session;
    BusyState& m_busy;
    CommandDispatch& m_commands;
};

}  // namespace quib
