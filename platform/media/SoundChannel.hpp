#pragma once
// One play of a Sound. Its position (ms into the sound) follows the runtime's clock, virtual
// in tests, and each play-through ends by a runtime timer at its exact end, so that at
// "soundComplete" the position equals the sound's length. A channel of a sound whose data is
// still downloading waits (position 0) and starts once the data is decoded; one whose load
// fails or is closed stops without an event.
#include <memory>

#include "platform/events/EventDispatcher.hpp"
#include "platform/media/MixerBackend.hpp"
#include "platform/media/PcmBuffer.hpp"
#include "platform/media/SoundTransform.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

class SoundChannel : public EventDispatcher {
    struct Key {
        explicit Key() = default;
    };

public:
    // Made by Sound::play.
    SoundChannel(Key, double startMs, int loops, const SoundTransform& transform);
    ~SoundChannel() override;

    // Ms into the sound: where this play-through is now (each loop starts again at the start
    // time), the place it was stopped at, or the length once it ended.
    double position() const;
    // Silences the channel; the position stays where it was; no event follows.
    void stop();
    const SoundTransform& soundTransform() const { return m_transform; }
    void setSoundTransform(const SoundTransform& transform);
    // Loudness (0..1) of each side around the position, after the transformations; 0 while
    // silent.
    double leftPeak() const;
    double rightPeak() const;

    // Sounding or waiting for data (not stopped, not ended).
    bool active() const { return m_state != State::Stopped; }
    // Waiting for its sound's data.
    bool buffering() const { return m_state == State::Waiting; }
    // The backend voice of the current play-through (0 when silent), for tests.
    VoiceId voice() const { return m_voice; }

private:
    friend class Sound;
    friend class SoundMixer;
    enum class State { Waiting, Playing, Stopped };

    // The sound's data is there: the first play-through starts now.
    void begin(std::shared_ptr<const PcmBuffer> pcm);
    void startPlayThrough();
    void playThroughEnded();
    void applyGains();
    void silence();
    double lengthMs() const { return m_pcm ? m_pcm->lengthMs() : 0; }

    State m_state = State::Waiting;
    std::shared_ptr<const PcmBuffer> m_pcm;
    double m_startMs;
    int m_playsLeft;  // play-throughs after the current one
    double m_segmentStartMs = 0;
    double m_startedAt = 0;  // clock time of the current play-through's start
    double m_stoppedAt = 0;  // position when stopped or ended
    SoundTransform m_transform;
    VoiceId m_voice = 0;
    TimerId m_timer = 0;
};

using SoundChannelPtr = std::shared_ptr<SoundChannel>;

}  // namespace platform
