#pragma once
// A main window core without a window on a store the test writes, for the tests of the
// core's commands and subsystems; the tree helpers are session_fixture.h's.
#include <memory>
#include <string>
#include <vector>

#include "editing/headless_core.h"
#include "editing/session_fixture.h"

namespace quib::test {

// Status panel 3 and the save button in a window core's view.
struct CoreStatusView : MainWindowView {
    void showStatus(const std::string& text) override { status = text; }
    void saveButtonEnabled(bool enabled) override { saveEnabled = enabled; }
    std::string status;
    bool saveEnabled = false;
};

// The same store opened by a main window core without a window, for the tests of what the
// core adds: its commands, the store file commands and the subsystems.
class EditingTest : public TreeTest {
protected:
    void TearDown() override;

    // Writes the store from `lines` (see writeStore), starts the core on it and loads every
    // level. `answers` takes the questions instead of `ui`.
    void open(const std::vector<std::string>& lines, Ui* answers = nullptr);

    Txp1& core() { return m_core->txp1; }
    StoreSession& session() override { return core().session(); }
    SettableClock& clock() { return m_core->clock; }
    RecordingShell& shell() { return m_core->shell; }
    const std::string& status() const { return m_view.status; }
    bool saveEnabled() const { return m_view.saveEnabled; }

    LocalInstances instances;

private:
    CoreStatusView m_view;
    std::unique_ptr<HeadlessCore> m_core;
};

}  // namespace quib::test
