#pragma once
// The base of the app's popups: a screen of type "POPUP", shown by the screen manager over the
// current screen on its popup layer. Every popup of the app passes no transition. A popup closes
// itself: its own clear, then clearPopup of the screen manager (which never calls clear).
#include "pimora/guiModule/screens/GuiBasicScreen.hpp"
#include "pimora/guiModule/screens/transitions/TransitionValue.hpp"

namespace lexiquill {

class LexiquillPopup : public pimora::GuiBasicScreen {
public:
    PLATFORM_CLASS_INFO

    explicit LexiquillPopup(platform::MakeKey makeKey, const platform::String& id,
                            const pimora::TransitionValue& transition = {});

    void init() override;
    void reset() override;
    void clear() override;
    void destroy() override;
};

}  // namespace lexiquill
