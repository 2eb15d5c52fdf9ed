/*
 * Turns one item of the parsed service reply into a waterfall entry, reading its members by name.
 */
#include "pimora/monetizationSolutions/adsWaterfall/AdData.hpp"

namespace pimora::adsWaterfall {

std::shared_ptr<AdData> AdData::fromObject(const platform::Value& object) {
    auto member = [&object](platform::StringView name) -> std::optional<platform::String> {
        // Tested before get, so a null item still yields an entry, with its five members left
        // unset, and not a null pointer.
        if (object.isNullish()) return std::nullopt;
        platform::Value v = object.get(name);
        if (v.isNullish()) return std::nullopt;
        return v.toString();
    };
    auto entry = std::make_shared<AdData>();
    entry->AdsProviderID = member(u"AdsProviderID");
    entry->AdsProviderName = member(u"AdsProviderName");
    entry->Type = member(u"Type");
    entry->Platform = member(u"Platform");
    entry->AdID = member(u"AdID");
    return entry;
}

}  // namespace pimora::adsWaterfall
