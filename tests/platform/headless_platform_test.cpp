#include <gtest/gtest.h>

#include "platform/headless_platform.h"
#include "platform/headless_ui.h"
#include "platform/xdg_folders.h"
#include "support/temp_dir.h"
#include "util/file_helpers.h"

namespace quib {
namespace {

// The first question takes the queued No. The second finds the queue empty, gets its default
// Cancel and reports "caption: question" to onUnexpected. The message, two questions and the beep
// make four events.
TEST(HeadlessUi, answers_from_the_queue_and_records_in_order) {
    HeadlessUi ui;
    std::vector<std::string> unexpected;
    ui.onUnexpected = [&](const std::string& q) { unexpected.push_back(q); };
    ui.answerNext(Answer::No);
    ui.message("first");
    EXPECT_EQ(ui.ask("Save?", "quIb", Buttons::YesNo, Answer::Yes), Answer::No);
    EXPECT_EQ(ui.ask("Again?", "quIb", Buttons::OkCancel, Answer::Cancel), Answer::Cancel);
    ui.beep();
    ASSERT_EQ(ui.events().size(), 4u);
    EXPECT_EQ(ui.events()[1].caption, "quIb");
    EXPECT_EQ(ui.events()[3].kind, HeadlessUi::Event::Sound);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"first"});
    EXPECT_EQ(ui.questions(), (std::vector<std::string>{"Save?", "Again?"}));
    EXPECT_EQ(unexpected, std::vector<std::string>{"quIb: Again?"});
}

// The cancel appears once the second step is set. The label keeps the last text given.
TEST(HeadlessUi, progress_cancels_after_the_set_number_of_steps) {
    HeadlessUi ui;
    ui.cancelProgressAfter(2);
    ui.progressStart("check", 10);
    ui.progressSet(1, "1 /10");
    EXPECT_FALSE(ui.progressCancelled());
    ui.progressSet(2, "2 /10");
    EXPECT_TRUE(ui.progressCancelled());
    EXPECT_EQ(ui.progressLabel(), "2 /10");
}

// The failed copy is counted too: copy, move, failed copy and trash make four calls, while setting
// the special folder adds none.
TEST(RecordingShell, really_copies_and_moves_files) {
    test::TempDir dir;
    test::writeFile(dir.file("a.txt"), "hello");
    RecordingShell shell;
    shell.setSpecialFolder(SpecialFolder::ProgramData, dir.file("data"));
    EXPECT_TRUE(shell.copyFile(dir.file("a.txt"), dir.file("b.txt"), true));
    EXPECT_TRUE(shell.moveFile(dir.file("b.txt"), dir.file("c.txt")));
    EXPECT_FALSE(shell.copyFile(dir.file("missing"), dir.file("d.txt"), true));
    EXPECT_EQ(test::readFile(dir.file("c.txt")), "hello");
    EXPECT_FALSE(fileExists(dir.file("b.txt")));
    EXPECT_TRUE(shell.moveToTrash(dir.file("c.txt")));
    EXPECT_FALSE(fileExists(dir.file("c.txt")));
    EXPECT_EQ(shell.calls().size(), 4u);
}

// After advances of 100 and then 30 the repeating 30 ms timer has fired twice. Once stopped, it
// fires no more. The one-shot timer is gone after firing, so no timers stay active.
TEST(SettableClock, fires_due_timers_when_advanced) {
    SettableClock clock;
    int once = 0, repeated = 0;
    clock.startTimer(100, false, [&] { ++once; });
    auto id = clock.startTimer(30, true, [&] { ++repeated; });
    clock.advance(100);
    clock.advance(30);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 2);
    clock.stopTimer(id);
    clock.advance(1000);
    EXPECT_EQ(repeated, 2);
    EXPECT_EQ(clock.activeTimers(), 0);
}

// Opening an unknown device fails. Written text is kept for inspection, and received text reaches
// the listener.
TEST(ScriptedSerialPort, opens_known_devices_and_passes_reads_on) {
    ScriptedSerialPort port;
    port.addDevice("/dev/ttyS0");
    EXPECT_FALSE(port.open("/dev/ttyS9", LineSettings{}));
    ASSERT_TRUE(port.open("/dev/ttyS0", LineSettings{}));
    std::string got;
    port.setListener([&](const std::string& s) { got += s; });
    EXPECT_TRUE(port.write("ATDT123\r"));
    port.receive("OK\r\n");
    EXPECT_EQ(port.written(), "ATDT123\r");
    EXPECT_EQ(got, "OK\r\n");
}

// XDG_CONFIG_HOME wins for settings, and Documents defaults to $HOME/Documents. An entry in
// user-dirs.dirs inside the config folder overrides Documents with $HOME expanded. With the
// variable unset, settings fall back to $HOME/.config.
TEST(XdgFolders, follow_the_environment) {
    test::TempDir dir;
    setenv("HOME", dir.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir.path() + "/cfg").c_str(), 1);
    EXPECT_EQ(xdgFolder(SpecialFolder::UserSettings), dir.path() + "/cfg");
    EXPECT_EQ(xdgFolder(SpecialFolder::Documents), dir.path() + "/Documents");
    test::writeFile(dir.path() + "/cfg/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EXPECT_EQ(xdgFolder(SpecialFolder::Documents), dir.path() + "/Dokumente");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(xdgFolder(SpecialFolder::UserSettings), dir.path() + "/.config");
}

// The hold makes the file in use only inside the block. A missing file counts as not in use.
TEST(FileHold, makes_a_file_in_use_while_it_lives) {
    test::TempDir dir;
    test::writeFile(dir.file("s.quib"), "x");
    EXPECT_FALSE(isFileInUse(dir.file("s.quib")));
    {
        FileHold hold(dir.file("s.quib"));
        EXPECT_TRUE(hold.held());
        EXPECT_TRUE(isFileInUse(dir.file("s.quib")));
    }
    EXPECT_FALSE(isFileInUse(dir.file("s.quib")));
    EXPECT_FALSE(isFileInUse(dir.file("missing.quib")));
}

}  // namespace
}  // namespace quib
