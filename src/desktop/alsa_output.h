#pragma once
// Plays short mono 16-bit sounds on an ALSA device; "default" goes through the desktop's
// sound server. A sound plays on a thread of its own so the window never waits for it, and
// only one plays at a time: a sound asked for while another plays is dropped, because a
// burst of edits should not queue up a trail of noise.
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace quib::desktop {

class AlsaOutput {
public:
    explicit AlsaOutput(std::string device = "default");
    ~AlsaOutput();
    AlsaOutput(const AlsaOutput&) = delete;
    AlsaOutput& operator=(const AlsaOutput&) = delete;

    // False when the device cannot be opened (no sound card, no server): the caller rings
    // the bell instead. True when the sound plays or one was already playing.
    bool play(std::vector<std::int16_t> samples, int rate);
    // Waits for the sound that plays to end.
    void waitIdle();
    // Sounds handed to the device since this object was made.
    int played() const { return m_played; }

private:
    std::string m_device;
    std::thread m_worker;
    std::atomic<bool> m_playing{false};
    int m_played = 0;
};

}  // namespace quib::desktop
