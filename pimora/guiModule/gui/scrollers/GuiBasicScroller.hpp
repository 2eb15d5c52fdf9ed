#pragma once
// The base of the scrollers: an element with an optional roll sound, played as items come in
// at the top of the view.
#include <cmath>

#include "pimora/guiModule/gui/basic/GuiElement.hpp"

namespace pimora {

class GuiBasicScroller : public GuiElement {
public:
    PLATFORM_CLASS_INFO

    explicit GuiBasicScroller(platform::MakeKey makeKey, const platform::String& id = {}) : GuiElement(makeKey, id) {}

    // The URL is also the sound's id in the sound engine, which loads it now (an empty URL
    // loads nothing). The volume is clamped to 0..1.
    void rollSound(const platform::String& url, double volume = 1);
    const platform::String& rollSoundLocation() const { return m_rollSoundLocation; }
    double rollVolume() const { return m_rollVolume; }

protected:
    void playRoll();

private:
    platform::String m_rollSoundLocation;
    double m_rollVolume = NAN;
};

}  // namespace pimora
