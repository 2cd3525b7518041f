// The key repeat of a real (virtual) X server, read and set on the settings file's scale.
#include <gtest/gtest.h>

#include "desktop/keyboard_repeat.h"
#include "support/xvfb_server.h"

namespace quib::desktop {
namespace {

TEST(RepeatScales, every_step_survives_the_way_there_and_back) {
    for (int delay = 0; delay <= 3; ++delay)
        EXPECT_EQ(delayFromMilliseconds(millisecondsFromDelay(delay)), delay);
    for (int speed = 0; speed <= 31; ++speed)
        EXPECT_EQ(speedFromInterval(intervalFromSpeed(speed)), speed);
    // The ends of the scales: 250 ms .. 1 s, about 2.5 .. 30 repeats a second.
    EXPECT_EQ(millisecondsFromDelay(0), 250);
    EXPECT_EQ(millisecondsFromDelay(3), 1000);
    EXPECT_EQ(intervalFromSpeed(0), 400);
    EXPECT_EQ(intervalFromSpeed(31), 33);
    // Values from outside the scale land on its nearest end.
    EXPECT_EQ(delayFromMilliseconds(5000), 3);
    EXPECT_EQ(delayFromMilliseconds(10), 0);
    EXPECT_EQ(speedFromInterval(1), 31);
    EXPECT_EQ(speedFromInterval(2000), 0);
}

TEST(KeyboardRepeat, the_rate_written_is_the_rate_read) {
    test::XvfbServer server;
    ASSERT_TRUE(server.running()) << server.error();
    KeyboardRepeat keyboard(server.display());
    const RepeatRate before = keyboard.read();
    ASSERT_GE(before.delay, 0);
    ASSERT_GE(before.speed, 0);
    for (RepeatRate rate : {RepeatRate{0, 31}, RepeatRate{2, 10}, RepeatRate{3, 0}}) {
        ASSERT_TRUE(keyboard.write(rate));
        const RepeatRate now = keyboard.read();
        EXPECT_EQ(now.delay, rate.delay);
        EXPECT_EQ(now.speed, rate.speed);
    }
}

TEST(KeyboardRepeat, a_display_that_is_not_there_reads_as_unknown) {
    KeyboardRepeat keyboard(":4711");
    const RepeatRate rate = keyboard.read();
    EXPECT_EQ(rate.delay, -1);
    EXPECT_EQ(rate.speed, -1);
    EXPECT_FALSE(keyboard.write({0, 31}));
    EXPECT_FALSE(KeyboardRepeat().write({-1, -1}));
}

}  // namespace
}  // namespace quib::desktop
