#pragma once
#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"

namespace pimora {

// One entry of a batch registration: where a locale file is and the id it is filed under.
class LocaleDesc {
public:
    static const platform::ClassInfo& staticClassInfo();

    platform::String xmlLocation;
    platform::String id;
};

}  // namespace pimora
