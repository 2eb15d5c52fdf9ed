#pragma once
// The contract of a second analytics engine beside the maker's own.
#include <limits>
#include <memory>
#include <optional>

#include "platform/core/String.hpp"

namespace platform {
class DisplayObject;
}

namespace pimora {

class IAnalytics {
public:
    // Engine settings: the stage the engine reports for and the engine's debug switch.
    struct Config {
        std::weak_ptr<platform::DisplayObject> stage;
        bool debug = false;
    };

    virtual ~IAnalytics() = default;

    // id: the engine's account identifier.
    virtual void init(const platform::String& id, const Config* config = nullptr) = 0;
    virtual void trackPageview(const platform::String& page) = 0;
    // No label: nullopt; no value: NaN.
    virtual void trackEvent(const platform::String& category, const platform::String& action,
                            const std::optional<platform::String>& label = std::nullopt,
                            double value = std::numeric_limits<double>::quiet_NaN()) = 0;
    virtual bool isReady() const = 0;
};

}  // namespace pimora
