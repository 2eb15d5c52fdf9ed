#pragma once
// Whether the GUI module has started, its logger, its version and the class of the assets
// integrator: what nearly every class of the module needs from the module, kept low so that they
// take it from here and not from the module's front (PimoraGuiModule, which sits above them all
// and forwards its own names to this record).
#include <memory>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/ProcessState.hpp"

namespace pimora {

class Logger;

class GuiModuleStatus {
public:
    GuiModuleStatus() = delete;

    static constexpr const char16_t* version = u"1.1.0";

    // The class of the module's front, PimoraGuiModule (its logger is named after it).
    static const platform::ClassInfo& moduleClassInfo();
    // The module's logger, shared by the GUI layer's classes.
    static std::shared_ptr<Logger> logger();

    // True once the settings parse of the start-up has finished, for the rest of the process.
    static bool IsInitiated() { return s_fields->initiated; }
    static void setInitiated() { s_fields->initiated = true; }
    // Returns when initiated; otherwise raises the not-initialised error through the logger.
    static void validateInitialization();

    // The class of the assets integrator, when the initiator started one (null otherwise).
    static const platform::ClassInfo* AssetIntegrator() { return s_fields->assetIntegrator; }
    static void setAssetIntegrator(const platform::ClassInfo* clazz) { s_fields->assetIntegrator = clazz; }

private:
    struct Fields {
        bool initiated = false;
        const platform::ClassInfo* assetIntegrator = nullptr;
    };
    static inline platform::ProcessFields<Fields> s_fields;
};

}  // namespace pimora
