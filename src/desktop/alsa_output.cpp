#include "desktop/alsa_output.h"

#include <alsa/asoundlib.h>

#include <cstdarg>

namespace quib::desktop {

namespace {

// ALSA writes its complaints (no card, no server) to stderr; a missing sound device is an
// ordinary state here, answered by the bell.
void quietErrors(const char*, int, const char*, int, const char*, ...) {}

// Opens without blocking, so a device held by someone else fails at once instead of
// freezing the window, then turns blocking for the writer thread.
snd_pcm_t* openDevice(const std::string& device, int rate) {
    snd_lib_error_set_handler(quietErrors);
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return nullptr;
    const bool ready = snd_pcm_nonblock(pcm, 0) == 0 &&
                       snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED,
                                          1, static_cast<unsigned>(rate), 1, 100000) == 0;
    if (!ready) {
        snd_pcm_close(pcm);
        return nullptr;
    }
    return pcm;
}

void writeAll(snd_pcm_t* pcm, const std::vector<std::int16_t>& samples) {
    std::size_t done = 0;
    while (done < samples.size()) {
        snd_pcm_sframes_t n = snd_pcm_writei(pcm, samples.data() + done, samples.size() - done);
        if (n < 0) n = snd_pcm_recover(pcm, static_cast<int>(n), 1);
        if (n < 0) return;
        done += static_cast<std::size_t>(n);
    }
    snd_pcm_drain(pcm);
}

}  // namespace

AlsaOutput::AlsaOutput(std::string device) : m_device(std::move(device)) {}

AlsaOutput::~AlsaOutput() { waitIdle(); }

bool AlsaOutput::play(std::vector<std::int16_t> samples, int rate) {
    if (samples.empty()) return true;
    if (m_playing) return true;
    waitIdle();
    snd_pcm_t* pcm = openDevice(m_device, rate);
    if (!pcm) return false;
    m_playing = true;
    ++m_played;
    m_worker = std::thread([this, pcm, samples = std::move(samples)] {
        writeAll(pcm, samples);
        snd_pcm_close(pcm);
        m_playing = false;
    });
    return true;
}

void AlsaOutput::waitIdle() {
    if (m_worker.joinable()) m_worker.join();
}

}  // namespace quib::desktop
