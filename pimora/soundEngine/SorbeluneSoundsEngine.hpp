#pragma once
// The SDK's static sound registry and player front. It loads sounds by URL (streamed), from
// compressed bytes, or takes platform sounds the caller already has; files each as a
// SoundManager under its id, its URL, its platform sound and optionally a channel name that
// groups sounds; and plays, pauses, resumes and stops them by id or URL, by channel or all
// together. It owns the master volume (which scales every sound), a master fade and a mute
// switch. With allowLocalization on and the locale tables enabled, sound URLs are replaced
// through the locale's texts.
//
// Most operations refuse to work before init, through the logger's exception (which throws);
// PimoraSoundEngine offers the same operations and forwards to this class.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "pimora/soundEngine/SoundManager.hpp"
#include "pimora/soundEngine/descriptors/SoundDesc.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"
#include "platform/media/Sound.hpp"

namespace pimora {

class SorbeluneSoundsEngine {
public:
    SorbeluneSoundsEngine() = delete;
    static const platform::ClassInfo& staticClassInfo();

    // Completion and error callbacks take no argument: the loaded sound is getSound(id).
    using Callback = std::function<void()>;
    // Bytes loaded / bytes in total.
    using ProgressCallback = std::function<void(double)>;

    static bool initialized();
    // Once per run: a second call only logs a debug line. The master volume is clamped to 0..1.
    static void init(double masterVolume = 0.95, bool allowLocalization = true);

    // A null id files the sound under its URL. The same id and URL again only calls onComplete
    // (at once, also while the first load runs); the same id with another URL warns and the new
    // sound takes the id.
    static void loadSound(const platform::String& url, const std::optional<platform::String>& id = std::nullopt,
                          int32_t buffer = 100, Callback onComplete = {}, Callback onError = {},
                          ProgressCallback onProgress = {}, const platform::String& channelName = {});
    // Decodes the bytes at once (ArgumentError when they hold no sound); no callbacks.
    static void loadSoundBytes(const platform::String& url, const std::optional<platform::String>& id,
                               const std::vector<uint8_t>& bytes, const platform::String& channelName = {});
    // One entry after the other; a failed entry counts as done. onError is accepted and never
    // called, as a failed entry does not stop the batch.
    static void loadBatch(const std::vector<SoundDesc>& sounds, Callback onComplete = {}, Callback onError = {});
    // Files a sound the caller has (no URL); a taken id raises through the logger.
    static void registerSound(const platform::String& id, platform::SoundPtr sound,
                              const platform::String& channelName = {});
    // By id, else by URL; null with a fatal log line when there is none.
    static SoundManagerPtr getSound(const platform::String& id);

    // False when there is no such sound; otherwise the sound's own operation, and true.
    static bool play(const platform::String& id, double volume = 1, double startTime = 0, int32_t numLoops = 0,
                     bool allowPolyphony = true);
    static bool pause(const platform::String& id);
    static bool stop(const platform::String& id);
    static bool pauseChannel(const platform::String& channelName);
    // A sound that was not paused plays from the start at volume 1 when playIfNotPaused.
    static bool resumeChannel(const platform::String& channelName, bool playIfNotPaused = false);
    static void pauseAll();
    static void resumeAll();
    static void stopAll();

    static double masterVolume();
    // Clamped to 0..1; every sound re-applies its volume.
    static void setMasterVolume(double value);
    // Seconds. Nothing before init.
    static void fadeMasterTo(double targetVolume, double duration);
    // Reaches the sounds registered now; later ones start unmuted.
    static void setMute(bool value);
    static bool mute();

    // Destroys every sound with that id and takes it out of every registry.
    static void removeSound(const platform::String& id);
    static void removeAll();
    // Ends the master fade, forgets pending load callbacks, destroys every sound. The engine
    // stays initialised.
    static void destroy();
    static bool allowLocalization();

    // Registered sounds in order, and load callbacks still waiting (tests and diagnostics).
    static const std::vector<SoundManagerPtr>& sounds();
    // Tests: the engine not initialised and no sounds, as in a new run.
    static void resetForTests();
    static size_t pendingCallbackCount();

private:
    struct State;
    static State& state();
    // Destroys the registered sounds when the state ends.
    static void teardown();
    static void checkA(platform::StringView locationClass = u"PimoraSoundEngine");
    static void checkB();
    static void checkC();
    static void file(const SoundManagerPtr& sound, const platform::String& channelName);
    static void unfile(const SoundManagerPtr& sound);
    static platform::String localized(const platform::String& url);
    static void forgetCallbacks(const platform::Sound* sound, const std::optional<platform::String>& url);
    static void onLoadComplete(const platform::Sound* sound, const std::weak_ptr<SoundManager>& manager);
    static void onLoadError(const platform::Sound* sound, const std::weak_ptr<SoundManager>& manager,
                            const platform::String& errorText);
};

}  // namespace pimora
