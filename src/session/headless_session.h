#pragma once
// A session with a headless platform of its own: a recording shell, a settable clock and an
// in-memory clipboard. quib-cli, the benches, the fuzz targets and the tests build one in a
// line; only the Ui (messages and questions) and the settings are theirs to give.
#include "platform/headless_platform.h"
#include "session/store_session.h"

namespace quib {

class HeadlessSession {
public:
    // `ui`, `settings` and `ownClipboard` (none: the in-memory one here) must outlive the
    // session.
    HeadlessSession(Ui& ui, Settings& settings, Clipboard* ownClipboard = nullptr)
        : m_session(
              {ui, shell, clock, ownClipboard ? *ownClipboard : clipboard, settings, nullptr}) {}
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    StoreSession& operator*() { return m_session; }
    StoreSession* operator->() { return &m_session; }

    RecordingShell shell;
    SettableClock clock;
    MemoryClipboard clipboard;

private:
    StoreSession m_session;
};

}  // namespace quib
