/*
 * Keeps started voices in a map instead of playing them; start, setGains and stop edit that
 * record, and tests read it back.
 */
#include "platform/media/VirtualMixer.hpp"

namespace platform {

VoiceId VirtualMixer::start(std::shared_ptr<const PcmBuffer> pcm, size_t startFrame, double leftGain,
                            double rightGain) {
    const VoiceId id = m_next++;
    m_voices.emplace(id, Voice{std::move(pcm), startFrame, leftGain, rightGain});
    return id;
}

void VirtualMixer::setGains(VoiceId voice, double leftGain, double rightGain) {
    auto it = m_voices.find(voice);
    // An unknown or stopped id is ignored; operator[] here would add an empty voice instead.
    if (it == m_voices.end()) return;
    it->second.leftGain = leftGain;
    it->second.rightGain = rightGain;
}

void VirtualMixer::stop(VoiceId voice) { m_voices.erase(voice); }

const VirtualMixer::Voice* VirtualMixer::voice(VoiceId id) const {
    auto it = m_voices.find(id);
    return it == m_voices.end() ? nullptr : &it->second;
}

}  // namespace platform
