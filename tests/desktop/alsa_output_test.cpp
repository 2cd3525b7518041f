// Sounds go to an ALSA device on a thread of their own; a device that is not there is
// reported so the caller can ring the bell instead.
#include <gtest/gtest.h>

#include "desktop/alsa_output.h"
#include "desktop/tones.h"

namespace quib::desktop {
namespace {

TEST(AlsaOutput, a_sound_plays_to_the_end_on_an_existing_device) {
    AlsaOutput output("null");  // ALSA's silent device, there on every system
    ASSERT_TRUE(output.play(editTone(Sound::Delete, 0.0), kToneRate));
    output.waitIdle();
    EXPECT_EQ(output.played(), 1);
    ASSERT_TRUE(output.play(smoothTone(false), kToneRate));
    output.waitIdle();
    EXPECT_EQ(output.played(), 2);
}

TEST(AlsaOutput, a_missing_device_is_reported_and_nothing_plays) {
    AlsaOutput output("no_such_quib_device");
    EXPECT_FALSE(output.play(editTone(Sound::Edit, 0.0), kToneRate));
    EXPECT_EQ(output.played(), 0);
}

}  // namespace
}  // namespace quib::desktop
