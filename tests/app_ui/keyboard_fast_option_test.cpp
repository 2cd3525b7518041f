// "Keyboard: Fast" on a real (virtual) X display: on sets the fastest repeat and remembers
// the user's, off gives it back, a restart finds the option as the display stands.
#include <gtest/gtest.h>

#include <QAction>

#include "app/ui/keyboard_fast_option.h"
#include "desktop/keyboard_repeat.h"
#include "settings/settings.h"
#include "support/xvfb_server.h"

namespace quib {
namespace {

using desktop::RepeatRate;

void expectRate(const desktop::KeyboardRepeat& keyboard, RepeatRate wanted) {
    const RepeatRate now = keyboard.read();
    EXPECT_EQ(now.delay, wanted.delay);
    EXPECT_EQ(now.speed, wanted.speed);
}

class KeyboardFastTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.error();
        ASSERT_TRUE(keyboard.write(usersRate));
    }
    test::XvfbServer server;
    desktop::KeyboardRepeat keyboard{server.display()};
    const RepeatRate usersRate{2, 10};
    Settings settings;
};

TEST_F(KeyboardFastTest, on_sets_the_fastest_repeat_and_off_gives_the_users_back) {
    {
        QAction action("Keyboard: Fast");
        ui::KeyboardFastOption option(&action, &keyboard, settings, nullptr);
        EXPECT_FALSE(action.isChecked());
        EXPECT_TRUE(action.isEnabled());
        action.trigger();
        expectRate(keyboard, {0, 31});
        EXPECT_EQ(settings.delay, 2);
        EXPECT_EQ(settings.speed, 10);
    }
    // The next start: the display still repeats fast, and the remembered rate came along
    // in the settings.
    QAction action("Keyboard: Fast");
    ui::KeyboardFastOption option(&action, &keyboard, settings, nullptr);
    EXPECT_TRUE(action.isChecked());
    EXPECT_TRUE(action.isEnabled());
    action.trigger();
    EXPECT_FALSE(action.isChecked());
    expectRate(keyboard, usersRate);
    EXPECT_EQ(settings.delay, -1);
}

TEST_F(KeyboardFastTest, within_one_session_the_users_exact_timing_comes_back) {
    // 15 repeats a second lies between two steps of the settings file's scale.
    ASSERT_TRUE(keyboard.writeTiming({500, 66}));
    QAction action("Keyboard: Fast");
    ui::KeyboardFastOption option(&action, &keyboard, settings, nullptr);
    action.trigger();
    expectRate(keyboard, {0, 31});
    action.trigger();
    const desktop::RepeatTiming back = keyboard.readTiming();
    EXPECT_EQ(back.delayMs, 500);
    EXPECT_EQ(back.intervalMs, 66);
}

TEST_F(KeyboardFastTest, a_fast_display_with_nothing_remembered_cannot_be_switched_off) {
    ASSERT_TRUE(keyboard.write({0, 29}));
    QAction action("Keyboard: Fast");
    ui::KeyboardFastOption option(&action, &keyboard, settings, nullptr);
    EXPECT_TRUE(action.isChecked());
    EXPECT_FALSE(action.isEnabled());
}

TEST(KeyboardFast, without_a_display_the_entry_is_off_and_disabled) {
    Settings settings;
    const desktop::KeyboardRepeat missing(":4711");
    for (const desktop::KeyboardRepeat* keyboard : {&missing, static_cast<const desktop::KeyboardRepeat*>(nullptr)}) {
        QAction action("Keyboard: Fast");
        ui::KeyboardFastOption option(&action, keyboard, settings, nullptr);
        EXPECT_FALSE(action.isChecked());
        EXPECT_FALSE(action.isEnabled());
    }
}

}  // namespace
}  // namespace quib
