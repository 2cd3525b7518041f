#pragma once
// The one busy state of a main window. While a command runs (a paste, an import, a check, a
// download), the window keeps painting through Ui::processEvents, so a key, a timer, a drop
// or an instance message could otherwise start a second command on the same store, under
// the first one's open transaction. Everything that may reach the store asks `active()`
// first and does nothing while it is set; only the running command's Cancel gets through.
namespace quib {

class BusyState {
public:
    BusyState() = default;
    BusyState(const BusyState&) = delete;
    BusyState& operator=(const BusyState&) = delete;

    bool active() const { return m_depth > 0; }

    // Marks the state busy for its lifetime; scopes nest.
    class Scope {
    public:
        explicit Scope(BusyState& state) : m_state(state) { ++m_state.m_depth; }
        ~Scope() {
            if (--m_state.m_depth == 0) m_state.m_cancelRequested = false;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        BusyState& m_state;
    };

    // The user asked to stop (closed the window) while busy: the running operation ends at
    // its next cancel check. Forgotten when the last scope ends.
    void requestCancel() {
        if (active()) m_cancelRequested = true;
    }
    bool cancelRequested() const { return m_cancelRequested; }

private:
    int m_depth = 0;
    bool m_cancelRequested = false;
};

}  // namespace quib
