// The edit tones: a pitch of their own per kind, the low variant 12 dB down, and edges
// without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "desktop/tones.h"

namespace quib::desktop {
namespace {

// The largest absolute sample stands for the tone's amplitude.
int peak(const std::vector<std::int16_t>& samples) {
    int most = 0;
    for (std::int16_t s : samples) most = std::max(most, std::abs(int(s)));
    return most;
}

// Rising zero crossings a second: the tone's pitch.
double pitch(const std::vector<std::int16_t>& samples) {
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        if (samples[i - 1] < 0 && samples[i] >= 0) ++crossings;
    // Crossings divided by the length in seconds: 440 crossings over kToneRate samples is 440 Hz.
    return crossings * double(kToneRate) / double(samples.size());
}

// The largest jump between neighbouring samples; a click at an edge shows as a large jump.
int largestStep(const std::vector<std::int16_t>& samples) {
    int step = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        step = std::max(step, std::abs(samples[i] - samples[i - 1]));
    return step;
}

// The five kinds that must sound; Warning is checked separately to give no samples.
constexpr Sound kEditKinds[] = {Sound::Edit, Sound::NewItem, Sound::Delete, Sound::CopyOrSave,
                                Sound::MarkOrFlag};

TEST(EditTones, each_kind_has_a_pitch_of_its_own) {
    std::set<long> pitches;
    for (Sound kind : kEditKinds) {
        const auto tone = editTone(kind, 0.0);
        ASSERT_GT(tone.size(), 500u) << int(kind);
        EXPECT_GT(peak(tone), 10000) << int(kind);
        // Rounding to the nearest 50 Hz means pitches that round alike would merge, so a full set
        // shows every kind lands on a 50 Hz step of its own.
        pitches.insert(std::lround(pitch(tone) / 50.0));
    }
    EXPECT_EQ(pitches.size(), std::size(kEditKinds));
    EXPECT_TRUE(editTone(Sound::Warning, 0.0).empty());
}

TEST(EditTones, the_low_sounds_are_twelve_decibels_down) {
    for (Sound kind : kEditKinds) {
        const double ratio = double(peak(editTone(kind, kLowSoundsDb))) /
                             double(peak(editTone(kind, 0.0)));
        // 20 * log10 of the peak ratio in decibels; -12 dB is a ratio of about 0.251.
        EXPECT_NEAR(20.0 * std::log10(ratio), -12.0, 0.1) << int(kind);
    }
}

TEST(EditTones, tones_start_and_end_in_silence) {
    for (bool question : {false, true}) {
        const auto tone = smoothTone(question);
        EXPECT_LT(std::abs(tone.front()), 50);
        EXPECT_LT(std::abs(tone.back()), 50);
        // The smooth tone rises slowly: its first 10 ms stay well below its peak.
        const auto early = std::vector<std::int16_t>(tone.begin(), tone.begin() + kToneRate / 100);
        EXPECT_LT(peak(early), peak(tone) / 4);
    }
    for (Sound kind : kEditKinds) {
        const auto tone = editTone(kind, 0.0);
        EXPECT_LT(std::abs(tone.front()) + std::abs(tone.back()), 100) << int(kind);
        // 16384 is half the int16 range, so no step between samples may jump by half of full scale
        // or more.
        EXPECT_LT(largestStep(tone), 16384) << int(kind);
    }
}

}  // namespace
}  // namespace quib::desktop
