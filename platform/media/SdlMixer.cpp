#include "platform/media/SdlMixer.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// As many SDL channels as the runtime allows channels.
constexpr int kSdlChannels = 32;

bool openDevice(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    // No format changes allowed: SDL converts to the device's format behind the mixer.
    if (Mix_OpenAudioDevice(PcmBuffer::kRate, AUDIO_S16SYS, PcmBuffer::kChannels, 1024, nullptr, 0) != 0) {
        if (error) *error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<SdlMixer> SdlMixer::open(std::string* error) {
    std::string why;
    if (!openDevice(&why)) {
        // No device here: the dummy driver still lets the program run its sounds.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        std::string dummyWhy;
        if (!openDevice(&dummyWhy)) {
            if (error) *error = why + "; dummy driver: " + dummyWhy;
            return nullptr;
        }
    }
    std::unique_ptr<SdlMixer> mixer(new SdlMixer());
    Mix_AllocateChannels(kSdlChannels);
    const char* driver = SDL_GetCurrentAudioDriver();
    mixer->m_driver = driver ? driver : "";
    return mixer;
}

SdlMixer::~SdlMixer() {
    Mix_HaltChannel(-1);
    for (auto& [id, v] : m_voices) Mix_FreeChunk(v.chunk);
    m_voices.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixer::applyGains(int channel, double leftGain, double rightGain) {
    auto level = [](double g) { return static_cast<Uint8>(std::lround(std::clamp(std::isnan(g) ? 0.0 : g, 0.0, 1.0) * 255)); };
    Mix_Volume(channel, MIX_MAX_VOLUME);
    Mix_SetPanning(channel, level(leftGain), level(rightGain));
}

VoiceId SdlMixer::start(std::shared_ptr<const PcmBuffer> pcm, size_t startFrame, double leftGain, double rightGain) {
    const VoiceId id = m_next++;
    Voice v;
    v.pcm = std::move(pcm);
    if (v.pcm && startFrame < v.pcm->frames()) {
        const auto* data = v.pcm->samples().data() + startFrame * PcmBuffer::kChannels;
        const size_t bytes = (v.pcm->frames() - startFrame) * PcmBuffer::kChannels * sizeof(int16_t);
        // The chunk borrows the samples (QuickLoad copies nothing); pcm outlives it.
        v.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(data)),
                                    static_cast<Uint32>(std::min<size_t>(bytes, 0xFFFFFFF0u)));
        if (v.chunk) {
            v.channel = Mix_PlayChannel(-1, v.chunk, 0);
            if (v.channel >= 0) applyGains(v.channel, leftGain, rightGain);
        }
    }
    m_voices.emplace(id, std::move(v));
    return id;
}

bool SdlMixer::sounding(VoiceId voice) const {
    auto it = m_voices.find(voice);
    if (it == m_voices.end() || it->second.channel < 0) return false;
    // Channels are only ever started from this thread, so the chunk test cannot race a new play.
    return Mix_Playing(it->second.channel) && Mix_GetChunk(it->second.channel) == it->second.chunk;
}

void SdlMixer::setGains(VoiceId voice, double leftGain, double rightGain) {
    if (sounding(voice)) applyGains(m_voices.at(voice).channel, leftGain, rightGain);
}

void SdlMixer::stop(VoiceId voice) {
    auto it = m_voices.find(voice);
    if (it == m_voices.end()) return;
    // The SDL channel may already carry another voice; only our own chunk is halted (freeing a
    // chunk halts every channel still playing it).
    if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
    m_voices.erase(it);
}

}  // namespace platform
