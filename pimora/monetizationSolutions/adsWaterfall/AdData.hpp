#pragma once
// One entry of the ads waterfall: a provider, an ad type, a platform and the network's
// ad-unit id, each named after its member in the service's reply. A member the reply lacks
// (or gives as null) is none.
#include <memory>
#include <optional>

#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

namespace pimora {
// In its own namespace: the GUI module's ads hooks have an AdData of their own.
namespace adsWaterfall {

class AdData {
public:
    std::optional<platform::String> AdsProviderID;
    std::optional<platform::String> AdsProviderName;
    std::optional<platform::String> Type;
    std::optional<platform::String> Platform;
    std::optional<platform::String> AdID;

    // Copies the five members, each as text.
    static std::shared_ptr<AdData> fromObject(const platform::Value& object);
};

}  // namespace adsWaterfall
}  // namespace pimora
