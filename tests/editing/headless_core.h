#pragma once
// A main window core without a window on the headless platform, its folders in `home`: what
// the core's tests, the editing fixture and the backup tests start. Questions go to `answers`
// when given, else to its own TestUi.
#include <string>

#include "app/txp1.h"
#include "platform/headless_platform.h"
#include "platform/instances.h"
#include "support/test_ui.h"

namespace quib::test {

struct HeadlessCore {
    HeadlessCore(LocalInstances& instances, const std::string& home, Ui* answers = nullptr,
                 Clipboard* clipboard = nullptr)
        : txp1(Platform{answers ? *answers : ui, shell, clock, instances, nullptr, clipboard}) {
        shell.useHome(home);
    }
    test::TestUi ui;
    RecordingShell shell;
    SettableClock clock;
    Txp1 txp1;
};

}  // namespace quib::test
