#pragma once
// The GUI module's shared state: the initiated flag, the module's logger (through which most
// classes of the GUI layer write), the version, the assets-integrator slot and the writer of
// the global pointer switch. The module's start-up grows this class.
#include <memory>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"

namespace pimora {

class Logger;

class PimoraGuiModule {
public:
    static const platform::ClassInfo& staticClassInfo();
    PimoraGuiModule() = delete;

    static constexpr const char16_t* version = u"1.1.0";

    // True once the settings parse of the start-up has finished, for the rest of the process.
    static bool IsInitiated() { return s_initiated; }
    // The start-up's mark that the settings have been parsed.
    static void setInitiated() { s_initiated = true; }
    // Returns when initiated; otherwise raises the not-initialised error through the logger.
    static void validateInitialization();

    // The logger of this class, shared by the GUI layer's classes.
    static std::shared_ptr<Logger> logger();

    // The pointer switch: the write lands in GuiModuleSettings::ENABLE_MOUSE.
    static void setENABLE_MOUSE(bool value);

    // The class of the assets integrator, when the initiator started one (null otherwise).
    static const platform::ClassInfo* AssetIntegrator() { return s_assetIntegrator; }
    static void setAssetIntegrator(const platform::ClassInfo* clazz) { s_assetIntegrator = clazz; }

    // Tests only: not initiated, no integrator.
    static void resetForTests();

private:
    static inline bool s_initiated = false;
    static inline const platform::ClassInfo* s_assetIntegrator = nullptr;
};

}  // namespace pimora
