#pragma once

namespace quib {

// When to save on its own: counting starts with the first unsaved change; once more than
// 0.0045 days (388.8 s) have passed, every tick counts one, while the user's activity (a
// label edit, moving the selection, resizing the tree) sets the count back to 1. At 11 the
// store is saved and counting stops until the next change.
class Autosave {
public:
    void setEnabled(bool on) { m_enabled = on; }
    bool enabled() const { return m_enabled; }
    // The store changed; `now` in seconds on any steady clock.
    void changed(double now);
    void activity();
    void saved();
    // One clock tick; true when the store should be saved now.
    bool tick(double now);
    int count() const { return m_count; }

private:
    bool m_enabled = true;
    bool m_pending = false;
    double m_since = 0;
    int m_count = 0;
};

}  // namespace quib
