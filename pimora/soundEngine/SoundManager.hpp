#pragma once
// One playable sound of the sound engine: the platform sound and the channels it plays on,
// with its own volume, mute, pause position, repeat count, polyphony and a volume fade. Every
// channel sounds at volume x the engine's master volume (through PimoraSoundEngine), or not
// at all while muted. Repeats start the sound again on a new channel; "complete" follows every
// play-through of the current channel.
//
// Made with create() (it listens to its channels through bound listeners, which need the
// object to be shared-owned). `volume` is a property by name, so fades tween it.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/PropertyTableHost.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/media/Sound.hpp"
#include "platform/media/SoundChannel.hpp"
#include "platform/media/SoundTransform.hpp"

namespace pimora {

class SoundFade;

class SoundManager : public platform::EventDispatcher, public platform::PropertyTableHost {
    struct Key {};

public:
    static const platform::ClassInfo& staticClassInfo();

    static std::shared_ptr<SoundManager> create(platform::SoundPtr sound = nullptr,
                                                std::optional<platform::String> id = std::nullopt);
    SoundManager(Key, platform::SoundPtr sound, std::optional<platform::String> id);
    ~SoundManager() override;

    // The channel of the latest play (none before the first play, or when the platform gave no
    // channel), and those of earlier plays left sounding by a polyphonic play.
    platform::SoundChannelPtr _channel;
    std::vector<platform::SoundChannelPtr> _channels;
    int32_t _numLoops = 0;
    bool _allowPolyphony = true;

    // numLoops counts repeats after the first play-through (-1: without end). startTime is ms
    // into the sound; repeats start at 0.
    void play(double volume = 1, double startTime = 0, int32_t numLoops = 0, bool allowPolyphony = true);
    void pause();
    void stop();
    // True when a paused sound started again.
    bool resume();
    void jumpTo(double startTime = 0);
    // Seconds; linear.
    void fadeTo(double targetVolume, double duration);

    double volume() const { return m_volume; }
    // Clamped to 0..1; applied at once to every channel of the sound.
    void setVolume(double value);
    bool mute() const { return m_mute; }
    void setMute(bool value);
    const std::optional<platform::String>& id() const { return m_id; }
    void setId(std::optional<platform::String> value) { m_id = std::move(value); }
    const std::optional<platform::String>& url() const { return m_url; }
    void setUrl(std::optional<platform::String> value) { m_url = std::move(value); }
    const platform::SoundPtr& sound() const { return m_sound; }
    void setSound(platform::SoundPtr value) { m_sound = std::move(value); }
    int32_t loopsRemaining() const { return m_loopsRemaining; }
    bool paused() const { return m_paused; }
    double pausePosition() const { return m_pausePosition; }

    void destroy();

protected:
    const platform::PropertyTable& propertyTable() const override;

private:
    void applyVolume(platform::SoundChannel& channel);
    void stopChannel(const platform::SoundChannelPtr& channel);
    void stopOlderChannels();
    void endFade();
    void onChannelComplete(platform::Event& e);

    std::optional<platform::String> m_id;
    std::optional<platform::String> m_url;
    platform::SoundPtr m_sound;
    bool m_paused = false;
    int32_t m_loopsRemaining = 0;
    bool m_mute = false;
    double m_volume = 1;
    double m_pausePosition = 0;
    // One transformation object for every channel of the sound.
    platform::SoundTransform m_transform;
    std::shared_ptr<SoundFade> m_fade;
};

using SoundManagerPtr = std::shared_ptr<SoundManager>;

}  // namespace pimora
