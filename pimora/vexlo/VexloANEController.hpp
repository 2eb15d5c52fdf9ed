#pragma once
// The holder through which the analytics engine reaches the device-analytics extension. This
// base stands for a platform without the extension: no wrapper, unsupported, no device data.
#include <memory>
#include <optional>

#include "pimora/vexlo/VexloController.hpp"
#include "pimora/vexlo/descriptors/DeviceParams.hpp"
#include "platform/core/HasClassInfo.hpp"

namespace pimora {

class VexloANEController : public platform::HasClassInfo {
public:
    PLATFORM_CLASS_INFO

    virtual ~VexloANEController() = default;

    virtual std::optional<DeviceParams> getDeviceParams() { return std::nullopt; }

    std::shared_ptr<VexloController> vexloController;
    bool isSupported = false;
    // Set by the engine once the extension's data provider has been started.
    bool initiated = false;
};

}  // namespace pimora
