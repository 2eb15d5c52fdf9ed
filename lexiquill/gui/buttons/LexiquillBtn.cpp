/*
 * Connects the platform's click event to the virtual onClick, so that a subclass changes its
 * reaction by overriding one method, and builds the invisible touch areas that widen small
 * pictures.
 */
#include "lexiquill/gui/buttons/LexiquillBtn.hpp"

#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/utils/ShapeFactory.hpp"
#include "platform/events/MouseEvent.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(LexiquillBtn, u"lexiquill.gui.buttons::LexiquillBtn",
                           &pimora::GuiGeneralButton::staticClassInfo())

LexiquillBtn::LexiquillBtn(platform::MakeKey makeKey, const platform::String& id)
    : pimora::GuiGeneralButton(makeKey, id) {}

void LexiquillBtn::postConstruct() {
    pimora::GuiGeneralButton::postConstruct();
    // A bound listener holds the button weakly.
    addEventListener(platform::MouseEvent::CLICK, platform::bind(this, &LexiquillBtn::heardClick));
}

void LexiquillBtn::onClick(platform::MouseEvent&) { doClick(); }

platform::BitmapPtr LexiquillBtn::hitMargin(double x, double y, double w, double h, double margin) {
    const double m = pimora::ScalingFactors::getScaleNum(margin);
    auto hit = pimora::ShapeFactory::createRect(w + 2 * m, h + 2 * m, 0, 0);
    // The margin counts on both sides: a 100 x 60 picture with m = 20 gets a 140 x 100 rectangle,
    // moved 20 left and 20 up.
    hit->setX(x - m);
    hit->setY(y - m);
    return hit;
}

}  // namespace lexiquill
