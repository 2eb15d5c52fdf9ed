/*
 * Turns the extension's loosely typed record into a plain C++ value. fromNative() first checks the
 * record's class, then looks up each field by name through three small converters, one each for
 * text, integer and floating-point fields, which also supply the value for a missing field.
 */
#include "pimora/vexlo/descriptors/DeviceParams.hpp"

#include "platform/extensions/ExtensionValue.hpp"

namespace pimora {

using platform::ExtensionValue;
using platform::String;

// The parameters share the members' names: inside each initialiser's parentheses the name means
// the parameter, so the moves empty the arguments and not the members. Many neighbours have the
// same type, so swapped arguments, such as width and height, would still compile.
DeviceParams::DeviceParams(String deviceModel, String deviceBrand, String deviceHardware, String deviceManufacturer,
                           int32_t deviceWidth, int32_t deviceHeight, double deviceXPPI, double deviceYPPI,
                           double devicePixelRatio, int32_t batteryLevel, String deviceUniqueID, String appVersion,
                           String appPackage, String opSys)
    : deviceModel(std::move(deviceModel)),
      deviceBrand(std::move(deviceBrand)),
      deviceHardware(std::move(deviceHardware)),
      deviceManufacturer(std::move(deviceManufacturer)),
      deviceWidth(deviceWidth),
      deviceHeight(deviceHeight),
      deviceXPPI(deviceXPPI),
      deviceYPPI(deviceYPPI),
      devicePixelRatio(devicePixelRatio),
      batteryLevel(batteryLevel),
      deviceUniqueID(std::move(deviceUniqueID)),
      appVersion(std::move(appVersion)),
      appPackage(std::move(appPackage)),
      opSys(std::move(opSys)) {}

std::optional<DeviceParams> DeviceParams::fromNative(const ExtensionValue& value) {
    // Checked before any field is read, so a value of another class gives no result rather than a
    // record full of defaults.
    if (!value.isObjectOf(NATIVE_CLASS)) return std::nullopt;
    DeviceParams p;
    auto text = [&value](platform::StringView name) {
        const ExtensionValue* f = value.find(name);
        return f ? f->toText() : String();
    };
    // A field the record lacks keeps its "not available" value.
    auto integer = [&value](platform::StringView name, int32_t absent) {
        const ExtensionValue* f = value.find(name);
        // A field that is present but holds none counts as missing too. With batteryLevel none,
        // absent is -1 and the result is -1, without toInteger() being asked.
        return f && !f->isNone() ? f->toInteger() : absent;
    };
    auto number = [&value](platform::StringView name) {
        const ExtensionValue* f = value.find(name);
        // NaN compares unequal even to itself, so readers must test for a missing density with
        // std::isnan and not with ==.
        return f ? f->toNumber() : std::numeric_limits<double>::quiet_NaN();
    };
    p.deviceModel = text(u"deviceModel");
    p.deviceBrand = text(u"deviceBrand");
    p.deviceHardware = text(u"deviceHardware");
    p.deviceManufacturer = text(u"deviceManufacturer");
    p.deviceWidth = integer(u"deviceWidth", 0);
    p.deviceHeight = integer(u"deviceHeight", 0);
    p.deviceXPPI = number(u"deviceXPPI");
    p.deviceYPPI = number(u"deviceYPPI");
    p.devicePixelRatio = number(u"devicePixelRatio");
    // Uses -1 because 0 can be a real battery level, unlike a width or height of 0.
    p.batteryLevel = integer(u"batteryLevel", -1);
    p.deviceUniqueID = text(u"deviceUniqueID");
    p.appVersion = text(u"appVersion");
    p.appPackage = text(u"appPackage");
    p.opSys = text(u"opSys");
    return p;
}

}  // namespace pimora
