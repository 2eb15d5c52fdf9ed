/*
 * Measures an object on the stage and has TutorialDims draw the dim with that rectangle left open.
 */
#include "pimora/pimoraTutorialModule/tutorialUtils/HighlightSquere.hpp"

#include <cmath>

#include "pimora/pimoraTutorialModule/settings/TutorialSettings.hpp"
#include "pimora/pimoraTutorialModule/tutorialUtils/TutorialDims.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/display/Stage.hpp"

namespace pimora {

HighlightSquere& HighlightSquere::Istance() {
    return *platform::ProcessState::shared<HighlightSquere>([] { return platform::make<HighlightSquere>(Key{}); });
}

void HighlightSquere::show(platform::DisplayObject& obj, double offsetX, double offsetY) {
    const platform::Rectangle box = obj.getBounds(TutorialSettings::STAGE_REF.get());
    TutorialDims::show(*this, m_picture, 5, [&](platform::Graphics& g) {
        // Only the corner is cut to whole pixels, before the offset is added: x 12.7 with offset
        // -3 gives 9, while a width of 30.5 stays 30.5.
        g.drawRect(std::trunc(box.x) + offsetX, std::trunc(box.y) + offsetY, box.width, box.height);
    });
}

void HighlightSquere::destroy() { TutorialDims::destroy(*this, m_picture); }

}  // namespace pimora
