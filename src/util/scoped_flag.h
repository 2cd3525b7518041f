#pragma once
// A bool set for the length of a scope: a re-entry guard ("already listing"), or an option
// switched for the calls inside ("no question about link parameters while a feed pastes").
// However the scope is left, the flag gets back the value it had before.

namespace quib {

class ScopedFlag {
public:
    // `flag` must outlive the guard.
    explicit ScopedFlag(bool& flag, bool value = true) : m_flag(flag), m_old(flag) {
        m_flag = value;
    }
    ~ScopedFlag() { m_flag = m_old; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& m_flag;
    bool m_old;
};

}  // namespace quib
