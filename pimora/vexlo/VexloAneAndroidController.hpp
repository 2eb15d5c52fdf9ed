#pragma once
// The Android holder: it makes the extension's wrapper and is supported exactly when the
// wrapper got its context. The engine creates it by its class name (registerClass files it).
#include "pimora/vexlo/VexloANEController.hpp"

namespace pimora {

class VexloAneAndroidController : public VexloANEController {
public:
    PLATFORM_CLASS_INFO

    VexloAneAndroidController();

    std::optional<DeviceParams> getDeviceParams() override;

    // Files the class in the class registry under its name (idempotent).
    static void registerClass();
};

}  // namespace pimora
