/*
 * Offers the engine's operations without holding state of its own, so calls made here and calls
 * made on the engine itself act on the same sounds. init comes before loading, registering,
 * looking up or playing, since those operations check for it and report its absence through the
 * logger.
 */
#pragma once
// The sound engine's public face: the same static operations and defaults as
// SorbeluneSoundsEngine, each forwarded unchanged. The engine logs through this class's logger,
// and sounds read the master volume through it.
#include "pimora/soundEngine/SorbeluneSoundsEngine.hpp"

namespace pimora {

class PimoraSoundEngine {
public:
    PimoraSoundEngine() = delete;
    static const platform::ClassInfo& staticClassInfo();

    using Engine = SorbeluneSoundsEngine;
    using Callback = Engine::Callback;
    using ProgressCallback = Engine::ProgressCallback;

    static bool initialized() { return Engine::initialized(); }
    static void init(double masterVolume = 0.95, bool allowLocalization = true) {
        Engine::init(masterVolume, allowLocalization);
    }
    // Without an id the URL serves as the id. onComplete can run before this returns, when the id
    // is already filed with the same URL.
    static void loadSound(const platform::String& url, const std::optional<platform::String>& id = std::nullopt,
                          int32_t buffer = 100, Callback onComplete = {}, Callback onError = {},
                          ProgressCallback onProgress = {}, const platform::String& channelName = {}) {
        Engine::loadSound(url, id, buffer, std::move(onComplete), std::move(onError), std::move(onProgress),
                          channelName);
    }
    static void loadSoundBytes(const platform::String& url, const std::optional<platform::String>& id,
                               const std::vector<uint8_t>& bytes, const platform::String& channelName = {}) {
        Engine::loadSoundBytes(url, id, bytes, channelName);
    }
    // Entries are taken one after another, and a failed one does not stop the rest, so onComplete
    // means the batch is through, not that each sound loaded.
    static void loadBatch(const std::vector<SoundDesc>& sounds, Callback onComplete = {}, Callback onError = {}) {
        Engine::loadBatch(sounds, std::move(onComplete), std::move(onError));
    }
    static void registerSound(const platform::String& id, platform::SoundPtr sound,
                              const platform::String& channelName = {}) {
        Engine::registerSound(id, std::move(sound), channelName);
    }
    // Looks among the ids first, then among the URLs; null when neither knows the name.
    static SoundManagerPtr getSound(const platform::String& id) { return Engine::getSound(id); }
    // False means that no such sound was found; true does not tell whether it is audible.
    static bool play(const platform::String& id, double volume = 1, double startTime = 0, int32_t numLoops = 0,
                     bool allowPolyphony = true) {
        return Engine::play(id, volume, startTime, numLoops, allowPolyphony);
    }
    static bool pause(const platform::String& id) { return Engine::pause(id); }
    static bool stop(const platform::String& id) { return Engine::stop(id); }
    static bool pauseChannel(const platform::String& channelName) { return Engine::pauseChannel(channelName); }
    // True even for an unknown channel.
    static bool resumeChannel(const platform::String& channelName, bool playIfNotPaused = false) {
        return Engine::resumeChannel(channelName, playIfNotPaused);
    }
    static void pauseAll() { Engine::pauseAll(); }
    static void resumeAll() { Engine::resumeAll(); }
    static void stopAll() { Engine::stopAll(); }
    static double masterVolume() { return Engine::masterVolume(); }
    static void setMasterVolume(double value) { Engine::setMasterVolume(value); }
    static void fadeMasterTo(double targetVolume, double duration) { Engine::fadeMasterTo(targetVolume, duration); }
    static void setMute(bool value) { Engine::setMute(value); }
    static void removeSound(const platform::String& id) { Engine::removeSound(id); }
    static void removeAll() { Engine::removeAll(); }
    // The engine stays initialized afterwards: loading still works, and a later init changes
    // nothing.
    static void destroy() { Engine::destroy(); }
    static bool allowLocalization() { return Engine::allowLocalization(); }
};

}  // namespace pimora
