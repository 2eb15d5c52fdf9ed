/*
 * Runs the fade as a tween on the sound object itself, locking the weak reference for each call,
 * so fading or killing does nothing once the sound is gone.
 */
#include "pimora/soundEngine/faders/SoundFade.hpp"

#include "pimora/animationUtils/TweenFactory.hpp"
#include "pimora/soundEngine/SoundManager.hpp"
#include "platform/core/Value.hpp"

namespace pimora {

const platform::ClassInfo& SoundFade::staticClassInfo() {
    static const platform::ClassInfo info(u"soundEngine.faders::SoundFade");
    return info;
}

void SoundFade::fadeTo(double endVolume, double duration) {
    auto sound = m_sound.lock();
    if (!sound) return;
    TweenFactory::removeTweensOf(sound.get(), true);
    TweenFactory::tweenTo(sound, duration, platform::Value::object({{u"volume", platform::Value(endVolume)}}));
}

void SoundFade::killFade(bool complete) {
    if (auto sound = m_sound.lock()) TweenFactory::removeTweensOf(sound.get(), complete);
}

void SoundFade::destroy() {
    // Has to come before the reset, as killFade finds the tweens through the sound.
    killFade(false);
    m_sound.reset();
}

}  // namespace pimora
