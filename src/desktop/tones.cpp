/*
 * Builds mono sample buffers of short sine tones at kToneRate for the edit sounds and two soft
 * signal tones. Each tone has a raised-cosine rise and fall so that it starts and stops at zero.
 * The edit tones take a gain in decibels on top of a half-scale amplitude.
 */
#include "desktop/tones.h"

#include <cmath>
#include <numbers>

namespace quib::desktop {

namespace {

struct ToneShape {
    double hertz;
    int milliseconds;
    int fadeMilliseconds;  // rise and fall, so the tone starts and stops without a click
};

// Half of full scale: loud enough to hear, room left for the sound server's mixing.
constexpr double kNormalAmplitude = 16384.0;

std::vector<std::int16_t> makeTone(ToneShape shape, double amplitude) {
    // The length is cut down to whole samples; the fade is at least one sample, so the envelope
    // never divides by zero.
    const int count = kToneRate * shape.milliseconds / 1000;
    const int fade = std::max(1, kToneRate * shape.fadeMilliseconds / 1000);
    std::vector<std::int16_t> samples(count);
    for (int i = 0; i < count; ++i) {
        // The distance to the nearer end of the tone. Inside the fade the envelope climbs from 0
        // to 1 along half a cosine, and elsewhere it stays at 1.
        const int edge = std::min(i, count - 1 - i);
        const double envelope =
            edge >= fade ? 1.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * edge / fade);
        const double phase = 2.0 * std::numbers::pi * shape.hertz * i / kToneRate;
        samples[i] = static_cast<std::int16_t>(std::lround(amplitude * envelope * std::sin(phase)));
    }
    return samples;
}

ToneShape shapeOf(Sound kind) {
    switch (kind) {
    case Sound::Edit: return {880.0, 60, 5};
    case Sound::NewItem: return {1175.0, 70, 5};
    case Sound::Delete: return {440.0, 90, 5};
    case Sound::CopyOrSave: return {1320.0, 80, 5};
    case Sound::MarkOrFlag: return {660.0, 50, 5};
    case Sound::Warning: break;
    }
    // Warning, and any value not listed, has no tone: zero length, which editTone turns into an
    // empty buffer.
    return {0.0, 0, 1};
}

}  // namespace

std::vector<std::int16_t> editTone(Sound kind, double gainDb) {
    const ToneShape shape = shapeOf(kind);
    if (shape.milliseconds == 0) return {};
    // Decibels become a factor of 10^(dB/20): -6 dB gives about 0.5, so an amplitude of about
    // 8200.
    return makeTone(shape, kNormalAmplitude * std::pow(10.0, gainDb / 20.0));
}

std::vector<std::int16_t> smoothTone(bool question) {
    // Only the pitch differs between the two kinds: 392 Hz for a question and 523 Hz otherwise,
    // each 260 ms long with long 110 ms fades and a quarter of full scale.
    const ToneShape shape = question ? ToneShape{392.0, 260, 110} : ToneShape{523.0, 260, 110};
    return makeTone(shape, kNormalAmplitude * 0.5);
}

}  // namespace quib::desktop
