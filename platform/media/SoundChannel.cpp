/*
 * Runs one play of a sound as a series of play-throughs, each a backend voice paired with a timer
 * for its remaining length. The state only moves forward, from Waiting to Playing to Stopped:
 * begin() starts the first play-through, playThroughEnded() starts the next or ends the channel,
 * and stop() can end it early. The position is worked out from the clock, not asked of the
 * backend.
 */
#include "platform/media/SoundChannel.hpp"

#include <algorithm>

#include "platform/media/SoundMixer.hpp"

namespace platform {

namespace {

double clockNow() { return Runtime::instance().clock().nowMs(); }

// The peaks look at this much sound from the position on.
constexpr double kPeakWindowMs = 20;

}  // namespace

// A negative or NaN start becomes 0. Loops of 0 or 1 leave no repeat, and 3 leaves two after the
// first play-through.
SoundChannel::SoundChannel(Key, double startMs, int loops, const SoundTransform& transform)
    : m_startMs(startMs > 0 ? startMs : 0), m_playsLeft(std::max(loops, 1) - 1), m_transform(transform) {}

SoundChannel::~SoundChannel() {
    if (m_timer)
        if (Runtime* rt = Runtime::existing()) rt->clearTimer(m_timer);
}

double SoundChannel::position() const {
    switch (m_state) {
        case State::Waiting: return 0;
        case State::Stopped: return m_stoppedAt;
        case State::Playing: break;
    }
    // Capped for a timer that fires late: begun at clock 1000 from 500 in a 2000 ms sound, clock
    // 2600 gives 2100, reported as 2000.
    return std::min(m_segmentStartMs + (clockNow() - m_startedAt), lengthMs());
}

void SoundChannel::begin(std::shared_ptr<const PcmBuffer> pcm) {
    if (m_state != State::Waiting) return;
    m_pcm = std::move(pcm);
    m_state = State::Playing;
    startPlayThrough();
}

void SoundChannel::startPlayThrough() {
    const double length = lengthMs();
    m_segmentStartMs = std::min(m_startMs, length);
    m_startedAt = clockNow();
    m_voice = SoundMixer::backend().start(m_pcm, m_pcm->frameAt(m_segmentStartMs), 0, 0);
    applyGains();
    // The timer must not keep the channel alive; the mixer's reference does that while it plays.
    std::weak_ptr<SoundChannel> weak = sharedAs<SoundChannel>();
    m_timer = Runtime::instance().setTimeout(length - m_segmentStartMs, [weak] {
        if (auto self = weak.lock()) self->playThroughEnded();
    });
}

void SoundChannel::playThroughEnded() {
    // This timer is spent, so its id must not be cleared later by silence() or the destructor.
    m_timer = 0;
    if (m_state != State::Playing) return;
    SoundMixer::backend().stop(m_voice);
    m_voice = 0;
    if (m_playsLeft > 0) {
        --m_playsLeft;
        startPlayThrough();
        return;
    }
    m_state = State::Stopped;
    m_stoppedAt = lengthMs();
    auto self = sharedAs<SoundChannel>();  // the mixer lets go of it now
    SoundMixer::release(this);
    dispatch<Event>(String(EventType::SOUND_COMPLETE));
}

void SoundChannel::silence() {
    if (m_timer) Runtime::instance().clearTimer(m_timer);
    m_timer = 0;
    if (m_voice) SoundMixer::backend().stop(m_voice);
    m_voice = 0;
}

void SoundChannel::stop() {
    if (m_state == State::Stopped) return;
    // Read before the state changes, since position() answers with m_stoppedAt once Stopped.
    m_stoppedAt = position();
    silence();
    m_state = State::Stopped;
    // Comes last because the mixer may hold the only reference to this channel.
    SoundMixer::release(this);
}

void SoundChannel::setSoundTransform(const SoundTransform& transform) {
    m_transform = transform;
    applyGains();
}

void SoundChannel::applyGains() {
    // Without a voice the change just stays in m_transform, and startPlayThrough() applies it
    // later.
    if (!m_voice) return;
    const SoundTransform& global = SoundMixer::soundTransform();
    SoundMixer::backend().setGains(m_voice, m_transform.leftGain() * global.leftGain(),
                                   m_transform.rightGain() * global.rightGain());
}

double SoundChannel::leftPeak() const {
    if (m_state != State::Playing) return 0;
    return m_pcm->peaks(position(), kPeakWindowMs).first * m_transform.leftGain() *
           SoundMixer::soundTransform().leftGain();
}

double SoundChannel::rightPeak() const {
    if (m_state != State::Playing) return 0;
    return m_pcm->peaks(position(), kPeakWindowMs).second * m_transform.rightGain() *
           SoundMixer::soundTransform().rightGain();
}

}  // namespace platform
