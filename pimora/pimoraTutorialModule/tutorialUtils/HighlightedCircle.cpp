/*
 * Turns an object's box on the stage into a circle and has TutorialDims leave that circle open in
 * the dim.
 */
#include "pimora/pimoraTutorialModule/tutorialUtils/HighlightedCircle.hpp"

#include <cmath>

#include "pimora/pimoraTutorialModule/settings/TutorialSettings.hpp"
#include "pimora/pimoraTutorialModule/tutorialUtils/TutorialDims.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/display/Stage.hpp"

namespace pimora {

HighlightedCircle& HighlightedCircle::Istance() {
    return *platform::ProcessState::shared<HighlightedCircle>([] { return platform::make<HighlightedCircle>(Key{}); });
}

void HighlightedCircle::show(platform::DisplayObject& obj) {
    const platform::Rectangle box = obj.getBounds(TutorialSettings::STAGE_REF.get());
    TutorialDims::show(*this, m_picture, 10, [&](platform::Graphics& g) {
        // The circle passes through the box's four corners: a 30 by 40 box at (100, 60) gives
        // centre (115, 80), diagonal 50 and radius 25.
        g.drawCircle(box.x + box.width / 2, box.y + box.height / 2,
                     std::sqrt(box.width * box.width + box.height * box.height) / 2);
    });
}

void HighlightedCircle::destroy() { TutorialDims::destroy(*this, m_picture); }

}  // namespace pimora
