#pragma once
// The base of the app's full screens: a screen of type "SCREEN" with a transition given by name
// ("SWEEP_RIGHT" for the main menu, "SWEEP_LEFT" for the inner screens) or none. The life-cycle
// operations only forward to the SDK's screen.
#include <optional>

#include "pimora/guiModule/screens/GuiBasicScreen.hpp"

namespace lexiquill {

class LexiquillScreen : public pimora::GuiBasicScreen {
public:
    PLATFORM_CLASS_INFO

    explicit LexiquillScreen(platform::MakeKey makeKey, const platform::String& id,
                             const std::optional<platform::String>& transition = std::nullopt);

    void init() override;
    void reset() override;
    void clear() override;
    void destroy() override;
};

}  // namespace lexiquill
