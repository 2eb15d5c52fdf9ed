#pragma once
// Where channels sound. Timing is not the backend's business: SoundChannel keeps positions and
// ends on the runtime's clock, so both backends (the virtual one of tests and headless runs,
// SDL2_mixer for the program) report the same positions and events; a backend only starts,
// re-balances and stops voices, always on the loop thread.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/media/PcmBuffer.hpp"

namespace platform {

using VoiceId = uint64_t;

class MixerBackend {
public:
    virtual ~MixerBackend() = default;
    virtual const char* name() const = 0;
    // Sounds pcm from startFrame to its end, each side multiplied by its gain (0..1). The
    // backend holds pcm until the voice stops. Never 0.
    virtual VoiceId start(std::shared_ptr<const PcmBuffer> pcm, size_t startFrame, double leftGain,
                          double rightGain) = 0;
    virtual void setGains(VoiceId voice, double leftGain, double rightGain) = 0;
    // Silences and forgets the voice (one that already ended or is unknown is ignored).
    virtual void stop(VoiceId voice) = 0;
    virtual size_t voiceCount() const = 0;
};

}  // namespace platform
