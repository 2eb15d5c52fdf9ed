#pragma once
// The backend of tests and headless runs: no device, it keeps each voice's samples, start and
// gains so that tests can see what would sound.
#include <map>

#include "platform/media/MixerBackend.hpp"

namespace platform {

class VirtualMixer : public MixerBackend {
public:
    struct Voice {
        std::shared_ptr<const PcmBuffer> pcm;
        size_t startFrame = 0;
        double leftGain = 1;
        double rightGain = 1;
    };

    const char* name() const override { return "virtual"; }
    VoiceId start(std::shared_ptr<const PcmBuffer> pcm, size_t startFrame, double leftGain,
                  double rightGain) override;
    void setGains(VoiceId voice, double leftGain, double rightGain) override;
    void stop(VoiceId voice) override;
    size_t voiceCount() const override { return m_voices.size(); }

    // The voice, or null once stopped.
    const Voice* voice(VoiceId id) const;
    const std::map<VoiceId, Voice>& voices() const { return m_voices; }
    // Voices started since the mixer was made.
    uint64_t started() const { return m_next - 1; }

private:
    std::map<VoiceId, Voice> m_voices;
    VoiceId m_next = 1;
};

}  // namespace platform
