#pragma once
// The edit sounds, made in memory: one short tone per kind, so a user hears what happened
// without looking, and a soft tone that may stand in for the desktop's harsh bell.
#include <cstdint>
#include <vector>

#include "platform/ui.h"

namespace quib::desktop {

constexpr int kToneRate = 22050;  // samples a second, mono 16-bit

// "lowEditSounds" plays the same tones this much quieter.
constexpr double kLowSoundsDb = -12.0;

// The tone of an edit sound kind, `gainDb` relative to the normal loudness. Empty for
// Sound::Warning, which is the desktop's (or the smooth tone).
std::vector<std::int16_t> editTone(Sound kind, double gainDb);

// A gentle tone for warnings and questions: slow rise and fall, no edge to click.
std::vector<std::int16_t> smoothTone(bool question);

}  // namespace quib::desktop
