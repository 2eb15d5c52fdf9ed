/*
 * Plays one sound over a series of channels: play keeps the newest channel in _channel and, with
 * polyphony, moves one that still sounds to _channels. A repeat is a fresh play begun when the
 * current channel reports its end, with the remaining count carried in _numLoops, so resume goes
 * on with the repeats that are left. Volume, mute and fades all end in setVolume, which writes to
 * every held channel. Channels are let go through stopChannel, which removes the listener first,
 * so a deliberate stop cannot start a repeat.
 */
#include "pimora/soundEngine/SoundManager.hpp"

#include <cmath>

#include "pimora/soundEngine/PimoraSoundEngine.hpp"
#include "pimora/soundEngine/faders/SoundFade.hpp"
#include "platform/core/Error.hpp"

namespace pimora {

namespace {

double clampVolume(double v) {
    // NaN fails both comparisons and would pass through as a volume, hence the separate test.
    if (std::isnan(v) || v < 0) return 0;
    return v > 1 ? 1 : v;
}

}  // namespace

const platform::ClassInfo& SoundManager::staticClassInfo() {
    static const platform::ClassInfo info(u"soundEngine::SoundManager");
    return info;
}

std::shared_ptr<SoundManager> SoundManager::create(platform::SoundPtr sound, std::optional<platform::String> id) {
    return std::make_shared<SoundManager>(Key{}, std::move(sound), std::move(id));
}

SoundManager::SoundManager(Key, platform::SoundPtr sound, std::optional<platform::String> id)
    : m_id(std::move(id)), m_sound(std::move(sound)) {}

SoundManager::~SoundManager() = default;

const platform::PropertyTable& SoundManager::propertyTable() const {
    static const platform::PropertyTable table =
        platform::PropertyTable().add(u"volume", &SoundManager::volume, &SoundManager::setVolume);
    return table;
}

void SoundManager::play(double volume, double startTime, int32_t numLoops, bool allowPolyphony) {
    _numLoops = numLoops;
    // Endless play holds 0 here, as _numLoops == -1 alone decides that case.
    m_loopsRemaining = numLoops == -1 ? 0 : numLoops;
    _allowPolyphony = allowPolyphony;
    if (_channel) {
        // A channel that no longer sounds has nothing to overlap with: it is let go at once.
        if (allowPolyphony && _channel->active())
            _channels.push_back(_channel);
        else
            stopChannel(_channel);
        _channel.reset();
    }
    if (m_sound) {
        // Once: repeats are new plays, so that each play-through ends with its own event.
        _channel = m_sound->play(startTime, 0);
        if (_channel)
            _channel->addEventListener(platform::EventType::SOUND_COMPLETE,
                                       platform::bind(this, &SoundManager::onChannelComplete));
    }
    m_pausePosition = 0;
    setVolume(volume);
}

void SoundManager::onChannelComplete(platform::Event& e) {
    if (_channel && e.target() == static_cast<platform::EventDispatcher*>(_channel.get())) {
        if (_numLoops == -1) {
            play(m_volume, 0, -1, _allowPolyphony);
        } else {
            // With numLoops 2 the successive ends see 2, 1 and 0 here: three play-throughs sound,
            // and the count finishes at -1.
            const int32_t before = m_loopsRemaining;
            --m_loopsRemaining;
            if (before != 0) play(m_volume, 0, m_loopsRemaining, _allowPolyphony);
        }
        // Sent after the repeat has started, so a listener that calls stop() ends the new
        // play-through.
        dispatchEvent(std::make_shared<platform::Event>(platform::EventType::COMPLETE));
    }
    // Earlier overlapping channels report to this listener too but start no repeat; those that
    // have reached the sound's length are dropped here.
    const double length = m_sound ? m_sound->length() : 0;
    std::vector<platform::SoundChannelPtr> older;
    older.swap(_channels);
    for (auto& c : older) {
        if (c->position() == length)
            stopChannel(c);
        else
            _channels.push_back(std::move(c));
    }
}

void SoundManager::endFade() {
    if (m_fade) m_fade->killFade(true);
}

void SoundManager::stopChannel(const platform::SoundChannelPtr& channel) {
    if (!channel) return;
    channel->removeEventListener(platform::EventType::SOUND_COMPLETE,
                                 platform::bind(this, &SoundManager::onChannelComplete));
    channel->stop();
}

void SoundManager::stopOlderChannels() {
    std::vector<platform::SoundChannelPtr> older;
    older.swap(_channels);
    for (const auto& c : older) stopChannel(c);
}

void SoundManager::pause() {
    if (!_channel) return;
    // Writes the fade's end value into the volume, so a later resume plays at the fade's target.
    endFade();
    m_pausePosition = _channel->position();
    stopChannel(_channel);
    stopOlderChannels();
    m_paused = true;
}

void SoundManager::stop() {
    m_pausePosition = 0;
    endFade();
    m_paused = false;
    stopChannel(_channel);
    stopOlderChannels();
}

bool SoundManager::resume() {
    if (!m_paused) return false;
    m_paused = false;
    play(m_volume, m_pausePosition, _numLoops, _allowPolyphony);
    return true;
}

// Takes effect only when there is a channel to pause or the sound is already paused; otherwise
// resume returns false and the next play sets the position back to 0.
void SoundManager::jumpTo(double startTime) {
    pause();
    m_pausePosition = startTime;
    resume();
}

void SoundManager::applyVolume(platform::SoundChannel& channel) {
    m_transform.volume = m_volume * PimoraSoundEngine::masterVolume() * (m_mute ? 0 : 1);
    channel.setSoundTransform(m_transform);
}

void SoundManager::setVolume(double value) {
    m_volume = clampVolume(value);
    if (_channel) applyVolume(*_channel);
    for (const auto& c : _channels) applyVolume(*c);
}

void SoundManager::setMute(bool value) {
    if (value == m_mute) return;
    m_mute = value;
    setVolume(m_volume);
}

void SoundManager::fadeTo(double targetVolume, double duration) {
    const double target = clampVolume(targetVolume);
    if (m_volume == target) return;
    // A fade from 1 to 0 that is replaced halfway by one to 0.8 first jumps to 0, then rises to
    // 0.8.
    if (m_fade)
        m_fade->killFade(true);
    else
        m_fade = std::make_shared<SoundFade>(sharedAs<SoundManager>());
    m_fade->fadeTo(target, duration);
}

void SoundManager::destroy() {
    stopOlderChannels();
    stopChannel(_channel);
    if (m_sound && m_sound->loading()) m_sound->close();
    if (m_fade) {
        m_fade->destroy();
        m_fade.reset();
    }
    _channel.reset();
    _channels.clear();
    m_sound.reset();
    m_transform = platform::SoundTransform();
}

}  // namespace pimora
