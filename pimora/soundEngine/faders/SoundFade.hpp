#pragma once
// The volume fade of one sound: a linear tween of the sound's `volume`. The fade holds its
// sound weakly (the sound owns the fade).
#include <memory>

#include "platform/core/ClassInfo.hpp"

namespace pimora {

class SoundManager;

class SoundFade {
public:
    static const platform::ClassInfo& staticClassInfo();

    explicit SoundFade(const std::shared_ptr<SoundManager>& sound = nullptr) : m_sound(sound) {}

    std::shared_ptr<SoundManager> sound() const { return m_sound.lock(); }
    void setSound(const std::shared_ptr<SoundManager>& sound) { m_sound = sound; }

    // Ends the sound's running tweens at their end values, then tweens its volume to endVolume
    // over duration seconds.
    void fadeTo(double endVolume, double duration);
    // Removes the sound's running tweens, writing their end values first when complete.
    void killFade(bool complete = true);
    // Stops the tween where it is and forgets the sound.
    void destroy();

private:
    std::weak_ptr<SoundManager> m_sound;
};

}  // namespace pimora
