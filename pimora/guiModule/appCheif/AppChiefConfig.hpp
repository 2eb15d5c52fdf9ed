#pragma once
// What the app lifecycle keeper does on the hardware back key and on the application's
// deactivation: one of three behaviours for each, an optional veto (answering false stops the
// handling) and an optional callback, all public and writable at any time; the keeper reads
// them at each event.
#include <functional>
#include <memory>

#include "pimora/guiModule/gui/interfaces/IDestroyable.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"

namespace pimora {

class AppChiefConfig : public IDestroyable {
public:
    static const platform::ClassInfo& staticClassInfo();

    // Go back in the screen history.
    static constexpr const char16_t* SCREEN_MANAGER = u"screenmanager";
    // Close the application.
    static constexpr const char16_t* APP_CLOSE = u"appclose";
    // No behaviour of the keeper's own.
    static constexpr const char16_t* IGNORE = u"ignore";

    using Callback = std::function<void()>;
    using Veto = std::function<bool()>;

    // A behaviour given as the empty text becomes "ignore"; any other text is kept as given.
    explicit AppChiefConfig(const platform::String& onBackBehaviour = IGNORE,
                            const platform::String& onDeactivateBehaviour = IGNORE, Callback onDeactivate = nullptr,
                            Callback onBack = nullptr, Veto onDeactivateException = nullptr,
                            Veto onBackException = nullptr);
    static std::shared_ptr<AppChiefConfig> create(const platform::String& onBackBehaviour = IGNORE,
                                                  const platform::String& onDeactivateBehaviour = IGNORE,
                                                  Callback onDeactivate = nullptr, Callback onBack = nullptr,
                                                  Veto onDeactivateException = nullptr, Veto onBackException = nullptr) {
        return std::make_shared<AppChiefConfig>(onBackBehaviour, onDeactivateBehaviour, std::move(onDeactivate),
                                                std::move(onBack), std::move(onDeactivateException),
                                                std::move(onBackException));
    }

    platform::String onBackBehaviour;
    platform::String onDeactivateBehaviour;
    Veto onDeactivateException;
    Veto onBackException;
    Callback onDeactivate;
    Callback onBack;

    // Drops the four functions; the behaviours stay.
    void destroy() override;
};

using AppChiefConfigPtr = std::shared_ptr<AppChiefConfig>;

}  // namespace pimora
