#pragma once
// One screen ad as a screen's record keeps it: the key, the data and the manager that shows it.
#include <any>

#include "platform/core/String.hpp"

namespace pimora {

struct AdTempData {
    platform::String adKey;
    std::any data;
    platform::String managerID;
};

}  // namespace pimora
