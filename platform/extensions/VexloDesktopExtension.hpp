#pragma once
// Stand-in for the device-analytics extension "com.pimora.vexlo" on this desktop. It answers
// getDeviceParams with what Linux can tell: the OS name and version (uname), the machine's
// model, maker and board from DMI, the screen size the host set, the battery level when there
// is a battery, the app's version, and the locale's language (an extra field the phone's
// record does not have). What the desktop does not have stays empty: no unique device id (the
// machine id is not handed out), no app package, no pixel density (NaN). Every other function
// (the extension's own event calls) is accepted and only recorded.
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/extensions/NativeExtension.hpp"

namespace platform {

class VexloDesktopExtension : public NativeExtension {
public:
    static constexpr char16_t EXTENSION_ID[] = u"com.pimora.vexlo";
    // The native class of the device record, as the extension names it.
    static constexpr char16_t DEVICE_PARAMS_CLASS[] = u"com.pimora.vexlo.descriptors::DeviceParams";

    ExtensionValue call(const String& functionName, const std::vector<ExtensionValue>& args) override;

    // The device record as getDeviceParams answers it.
    ExtensionValue deviceParams() const;
    // Every call received, in order.
    const std::vector<std::pair<String, std::vector<ExtensionValue>>>& calls() const { return m_calls; }

    // Tests: read DMI and the power supplies under this directory instead of "/" ("" = "/").
    static void setSystemRootForTests(const std::filesystem::path& root);

private:
    std::vector<std::pair<String, std::vector<ExtensionValue>>> m_calls;
};

}  // namespace platform
