#pragma once
// The engine's master fade: a tween of a private object whose `volume` reads and writes
// PimoraSoundEngine's master volume, so every step re-applies every sound's volume.
#include <memory>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/PropertyTableHost.hpp"

namespace pimora {

class MasterFade {
public:
    static const platform::ClassInfo& staticClassInfo();

    MasterFade();

    // Ends a running master tween at its end value, then tweens the master volume to
    // endVolume over duration seconds. Nothing after destroy.
    void fadeTo(double endVolume, double duration);
    // Removes the running tween, at its end value when complete.
    void killFade(bool complete = true);
    // Ends the tween at its end value and drops the private object.
    void destroy();

private:
    std::shared_ptr<platform::PropertyTableHost> m_volumeHost;
};

}  // namespace pimora
