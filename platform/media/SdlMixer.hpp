#pragma once
// The program's backend: SDL2_mixer at 44.1 kHz, signed 16-bit stereo (the PcmBuffer format,
// so samples go to the device without conversion here), one SDL channel per voice. Where no
// audio device can be opened it falls back to SDL's "dummy" driver, which consumes the samples
// in silence (CI, containers).
#include <map>
#include <string>

#include "platform/media/MixerBackend.hpp"

struct Mix_Chunk;

namespace platform {

class SdlMixer : public MixerBackend {
public:
    // The opened backend, or null (and the reason in *error) when even the dummy driver fails.
    static std::unique_ptr<SdlMixer> open(std::string* error = nullptr);
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    const char* name() const override { return "sdl"; }
    VoiceId start(std::shared_ptr<const PcmBuffer> pcm, size_t startFrame, double leftGain,
                  double rightGain) override;
    void setGains(VoiceId voice, double leftGain, double rightGain) override;
    void stop(VoiceId voice) override;
    size_t voiceCount() const override { return m_voices.size(); }

    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...).
    const std::string& driver() const { return m_driver; }
    // Whether the voice's samples are still being mixed by SDL.
    bool sounding(VoiceId voice) const;

private:
    SdlMixer() = default;
    struct Voice {
        std::shared_ptr<const PcmBuffer> pcm;  // the chunk points into it
        Mix_Chunk* chunk = nullptr;
        int channel = -1;
    };
    static void applyGains(int channel, double leftGain, double rightGain);

    std::map<VoiceId, Voice> m_voices;
    VoiceId m_next = 1;
    std::string m_driver;
};

}  // namespace platform
