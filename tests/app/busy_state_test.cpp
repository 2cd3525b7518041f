// Keys, timers and commands that arrive while a long operation lets the window paint: none
// may reach the store until the operation has ended.
#include <filesystem>

#include "editing/editing_fixture.h"
#include "store/store.h"

namespace quib::test {
namespace {

constexpr int kPaste = 1710;
constexpr int kReload = 100;

class BusyState : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        open({"Root", "\t. A", "\t. B"});
    }
};

TEST_F(BusyState, save_open_commands_and_the_clock_wait_while_a_paste_runs) {
    std::string lines;
    for (int i = 0; i < 5000; ++i) lines += "line " + std::to_string(i) + "\r\n";
    core().session().clipboard().setText(lines);
    select(node("B"));
    const std::string other = data.file("other.quib");
    int attempts = 0;
    ui.onProcessEvents = [&] {
        if (attempts++ > 0) return;
        EXPECT_TRUE(core().busy().active());
        core().dispatchCommand(kReload);  // beeps
        EXPECT_FALSE(core().saveStore());
        EXPECT_FALSE(core().openStore(other));
        core().clockTick(1e9);            // autosave would save now
    };
    ui.answerNext(Answer::Yes);  // "Insert 5000 items?"
    core().dispatchCommand(kPaste);
    ui.onProcessEvents = nullptr;
    EXPECT_GT(attempts, 0);
    EXPECT_FALSE(core().busy().active());
    EXPECT_EQ(core().session().store().currentTreeFileName(), storePath);
    EXPECT_EQ(image().rows.size(), 3u + 5000u);
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{Store::busyText(), Store::busyText()}));
    EXPECT_FALSE(std::filesystem::exists(other));
}

TEST_F(BusyState, the_commands_run_again_once_the_operation_has_ended) {
    core().dispatchCommand(kReload);
    EXPECT_TRUE(core().saveStore());
    EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
}  // namespace quib::test
