#pragma once
// The id of the screen the user is on, for the elements that report it (the buttons' click
// analytics): the screen manager's current screen, or the GPU layer's when only that one runs;
// empty with neither, none while a manager has no current screen. The screen managers sit above
// the elements, so they answer it (ScreenManager.cpp defines id()) and an element asks here
// without depending on them.
#include <optional>

#include "platform/core/String.hpp"

namespace pimora {

class CurrentScreen {
public:
    static std::optional<platform::String> id();
};

}  // namespace pimora
