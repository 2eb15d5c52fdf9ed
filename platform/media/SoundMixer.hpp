#pragma once
// The process's sound output: the global transformation over every channel, stopAll, the
// limit of 32 channels that the runtime had, and the backend that makes them heard. The
// backend is the virtual mixer until useSdlAudio() (or setBackend) picks another, so tests and
// headless runs never touch an audio device.
#include <memory>
#include <string>
#include <vector>

#include "platform/media/MixerBackend.hpp"
#include "platform/media/SoundTransform.hpp"

namespace platform {

class SoundChannel;
class VirtualMixer;

class SoundMixer {
public:
    static constexpr size_t kMaxChannels = 32;

    // Applies to every channel, on top of its own transformation; a change reaches the
    // channels sounding now.
    static const SoundTransform& soundTransform();
    static void setSoundTransform(const SoundTransform& transform);
    // Stops every channel at once; no "soundComplete" follows.
    static void stopAll();
    // Milliseconds a streamed sound buffers by default (kept for readers; loads download whole).
    static double bufferTime();
    static void setBufferTime(double ms);

    // Channels sounding or waiting for their sound's data.
    static size_t channelCount();

    static MixerBackend& backend();
    // Replaces the backend, stopping every channel first; null restores a fresh virtual mixer.
    static void setBackend(std::unique_ptr<MixerBackend> backend);
    // The backend when it is the virtual mixer, else null.
    static VirtualMixer* virtualMixer();
    // Switches to SDL2_mixer (the dummy driver where there is no device); false, with the
    // reason in *error, when SDL audio cannot start (the virtual mixer then stays).
    static bool useSdlAudio(std::string* error = nullptr);


private:
    friend class SoundChannel;
    friend class Sound;
    // A channel counts from its play until it ends or stops; the mixer holds it meanwhile, so a
    // channel nobody keeps still sounds to its end.
    static bool hasRoom();
    static void adopt(std::shared_ptr<SoundChannel> channel);
    static void release(const SoundChannel* channel);
};

}  // namespace platform
