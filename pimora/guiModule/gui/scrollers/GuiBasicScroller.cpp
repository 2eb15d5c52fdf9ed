/*
 * Keeps a scroller's roll sound by its URL, which serves as both address and id in the sound
 * engine, and plays it on request.
 */
#include "pimora/guiModule/gui/scrollers/GuiBasicScroller.hpp"

#include "pimora/soundEngine/SorbeluneSoundsEngine.hpp"
#include "pimora/utils/PrimitivesTools.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(GuiBasicScroller, u"guiModule.gui.scrollers::GuiBasicScroller", &GuiElement::staticClassInfo())

void GuiBasicScroller::rollSound(const platform::String& url, double volume) {
    m_rollSoundLocation = url;
    m_rollVolume = PrimitivesTools::constrain(volume, 0, 1);
    if (m_rollSoundLocation.empty()) return;
    SorbeluneSoundsEngine::loadSound(m_rollSoundLocation, m_rollSoundLocation);
}

void GuiBasicScroller::playRoll() {
    if (m_rollSoundLocation.empty()) return;
    // The engine is asked again at each play, so a sound it cannot give is skipped without an
    // error.
    if (auto sound = SorbeluneSoundsEngine::getSound(m_rollSoundLocation)) sound->play(m_rollVolume);
}

}  // namespace pimora
