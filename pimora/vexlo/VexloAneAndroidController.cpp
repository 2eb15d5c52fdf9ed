/*
 * Ties the Android holder to the extension wrapper and makes it creatable by name: registerClass()
 * files the record, whose factory builds a holder, and the constructor builds the wrapper at once.
 */
#include "pimora/vexlo/VexloAneAndroidController.hpp"

#include "platform/core/ClassRegistry.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(VexloAneAndroidController, u"vexlo::VexloAneAndroidController",
                           &VexloANEController::staticClassInfo(),
                           [] { return std::make_shared<VexloAneAndroidController>(); })

VexloAneAndroidController::VexloAneAndroidController() {
    vexloController = std::make_shared<VexloController>();
    // Copied once here; getDeviceParams() tests this field and does not ask the wrapper again.
    isSupported = vexloController->isSupported();
}

std::optional<DeviceParams> VexloAneAndroidController::getDeviceParams() {
    if (!isSupported) return std::nullopt;
    return vexloController->getDeviceParams();
}

void VexloAneAndroidController::registerClass() { platform::ClassRegistry::registerClass(staticClassInfo()); }

}  // namespace pimora
