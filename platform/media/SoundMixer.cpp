/*
 * Keeps the sound output shared by the process: one backend, one global transformation and the
 * list of channels sounding or waiting. Sound::play() checks hasRoom() and then adopts its
 * channel, whose shared pointer stays on the list until the channel stops or ends and calls
 * release().
 */
#include "platform/media/SoundMixer.hpp"
#include "platform/core/ProcessState.hpp"

#include <algorithm>

#include "platform/media/SdlMixer.hpp"
#include "platform/media/SoundChannel.hpp"
#include "platform/media/VirtualMixer.hpp"

namespace platform {

namespace {

struct MixerState {
    std::unique_ptr<MixerBackend> backend = std::make_unique<VirtualMixer>();
    SoundTransform transform;
    double bufferTime = 1000;
    std::vector<std::shared_ptr<SoundChannel>> channels;
};

// Channels go before the backend (reverse order of the members), without stopping: their
// voices end with it.
MixerState& state() { return ProcessState::get<MixerState>(); }

}  // namespace

const SoundTransform& SoundMixer::soundTransform() { return state().transform; }

void SoundMixer::setSoundTransform(const SoundTransform& transform) {
    state().transform = transform;
    // The loop walks a copy, so it does not depend on the list staying unchanged.
    const auto channels = state().channels;
    for (const auto& c : channels) c->applyGains();
}

void SoundMixer::stopAll() {
    // Each stop() calls release(), which erases from the real list; the copy keeps the loop valid
    // and the channels alive meanwhile.
    const auto channels = state().channels;
    for (const auto& c : channels) c->stop();
}

double SoundMixer::bufferTime() { return state().bufferTime; }

void SoundMixer::setBufferTime(double ms) { state().bufferTime = ms; }

size_t SoundMixer::channelCount() { return state().channels.size(); }

MixerBackend& SoundMixer::backend() { return *state().backend; }

void SoundMixer::setBackend(std::unique_ptr<MixerBackend> backend) {
    // Done while the old backend is still in place, because each stop() hands its voice back to
    // the backend that started it.
    stopAll();
    state().backend = backend ? std::move(backend) : std::make_unique<VirtualMixer>();
}

VirtualMixer* SoundMixer::virtualMixer() { return dynamic_cast<VirtualMixer*>(state().backend.get()); }

bool SoundMixer::useSdlAudio(std::string* error) {
    auto sdl = SdlMixer::open(error);
    if (!sdl) return false;
    setBackend(std::move(sdl));
    return true;
}

bool SoundMixer::hasRoom() { return state().channels.size() < kMaxChannels; }

void SoundMixer::adopt(std::shared_ptr<SoundChannel> channel) { state().channels.push_back(std::move(channel)); }

void SoundMixer::release(const SoundChannel* channel) {
    auto& list = state().channels;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == channel; });
    // A channel no longer on the list is ignored, so releasing twice does nothing.
    if (it == list.end()) return;
    // Dropped outside the list, so a destructor that runs here sees a consistent list.
    auto held = std::move(*it);
    list.erase(it);
}

}  // namespace platform
