#pragma once
// The device facts that the device-analytics extension reports. Values that are not
// available: empty texts, 0 for the sizes, NaN for the densities and the ratio, -1 for the
// battery level.
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/core/String.hpp"

namespace platform {
class ExtensionValue;
}

namespace pimora {

class DeviceParams {
public:
    // The native class of the extension's record.
    static constexpr char16_t NATIVE_CLASS[] = u"com.pimora.vexlo.descriptors::DeviceParams";

    DeviceParams() = default;
    DeviceParams(platform::String deviceModel, platform::String deviceBrand, platform::String deviceHardware,
                 platform::String deviceManufacturer, int32_t deviceWidth, int32_t deviceHeight, double deviceXPPI,
                 double deviceYPPI, double devicePixelRatio, int32_t batteryLevel, platform::String deviceUniqueID,
                 platform::String appVersion, platform::String appPackage, platform::String opSys);

    // The record in a value the extension returned; none unless it is a record of NATIVE_CLASS.
    static std::optional<DeviceParams> fromNative(const platform::ExtensionValue& value);

    platform::String deviceModel;
    platform::String deviceBrand;
    platform::String deviceHardware;
    platform::String deviceManufacturer;
    int32_t deviceWidth = 0;
    int32_t deviceHeight = 0;
    double deviceXPPI = std::numeric_limits<double>::quiet_NaN();
    double deviceYPPI = std::numeric_limits<double>::quiet_NaN();
    double devicePixelRatio = std::numeric_limits<double>::quiet_NaN();
    int32_t batteryLevel = -1;
    platform::String deviceUniqueID;
    platform::String appVersion;
    platform::String appPackage;
    platform::String opSys;
};

}  // namespace pimora
