#pragma once
// One ad as the GUI module hands it to an ads manager: its key and the caller's data.
#include <any>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"

namespace pimora {

class AdData {
public:
    static const platform::ClassInfo& staticClassInfo();
    explicit AdData(platform::String adKey, std::any meta = {}) : adID(std::move(adKey)), metaData(std::move(meta)) {}

    platform::String adID;
    // Whatever the ad was submitted with (empty for none); only the manager reads it.
    std::any metaData;
};

}  // namespace pimora
