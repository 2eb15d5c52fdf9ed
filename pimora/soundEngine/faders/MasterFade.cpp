/*
 * Fades the master volume by tweening a small host object, because that volume is static and the
 * tween works on an object's named property. The host stores nothing: its reads and writes go
 * straight to the engine, so there is no second copy of the volume to keep in step.
 */
#include "pimora/soundEngine/faders/MasterFade.hpp"

#include "pimora/animationUtils/TweenFactory.hpp"
#include "pimora/soundEngine/PimoraSoundEngine.hpp"
#include "platform/core/Value.hpp"

namespace pimora {

namespace {

class MasterVolumeHost : public platform::PropertyTableHost {
public:
    double volume() const { return PimoraSoundEngine::masterVolume(); }
    void setVolume(double v) { PimoraSoundEngine::setMasterVolume(v); }

protected:
    const platform::PropertyTable& propertyTable() const override {
        static const platform::PropertyTable table =
            platform::PropertyTable().add(u"volume", &MasterVolumeHost::volume, &MasterVolumeHost::setVolume);
        return table;
    }
};

}  // namespace

const platform::ClassInfo& MasterFade::staticClassInfo() {
    static const platform::ClassInfo info(u"soundEngine.faders::MasterFade");
    return info;
}

MasterFade::MasterFade() : m_volumeHost(std::make_shared<MasterVolumeHost>()) {}

void MasterFade::fadeTo(double endVolume, double duration) {
    if (!m_volumeHost) return;
    // Keeps an earlier tween from writing the same volume alongside the new one.
    TweenFactory::removeTweensOf(m_volumeHost.get(), true);
    TweenFactory::tweenTo(m_volumeHost, duration, platform::Value::object({{u"volume", platform::Value(endVolume)}}));
}

void MasterFade::killFade(bool complete) {
    if (m_volumeHost) TweenFactory::removeTweensOf(m_volumeHost.get(), complete);
}

void MasterFade::destroy() {
    // Has to come before the reset, since the tween is found through the host's address.
    killFade(true);
    m_volumeHost.reset();
}

}  // namespace pimora
