/*
 * Redraws a dim from scratch for each show and takes it down again, on behalf of sprites that own
 * the picture and pass it in by reference.
 */
#include "pimora/pimoraTutorialModule/tutorialUtils/TutorialDims.hpp"

#include "pimora/pimoraTutorialModule/settings/TutorialSettings.hpp"
#include "pimora/utils/BitmapTools.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Stage.hpp"

namespace pimora {

void TutorialDims::destroy(platform::Sprite& dim, platform::BitmapPtr& picture) {
    if (picture) {
        if (picture->parent() == &dim) dim.removeChild(picture);
        picture.reset();
    }
    if (auto* p = dim.parent()) p->removeChild(dim.sharedAs<platform::DisplayObject>());
}

void TutorialDims::show(platform::Sprite& dim, platform::BitmapPtr& picture, double margin,
                        const std::function<void(platform::Graphics&)>& drawHole) {
    // Takes the old picture and the dim itself off first, so repeated calls do not stack pictures.
    destroy(dim, picture);
    const auto& stage = TutorialSettings::STAGE_REF;
    const double w = (stage ? stage->stageWidth() : 0) + margin;
    const double h = (stage ? stage->stageHeight() : 0) + margin;
    auto shape = platform::make<platform::Shape>();
    platform::Graphics& g = shape->graphics();
    g.beginFill(0x000000, 0.7);
    g.drawRect(0, 0, w, h);
    // The hole has to be added before endFill, since it cuts through the rectangle only as part of
    // the same fill.
    drawHole(g);
    g.endFill();
    picture = BitmapTools::CreateSubBitmap(*shape, platform::Rectangle(0, 0, w, h));
    dim.addChild(picture);
    TutorialSettings::TutorialLayer()->addChild(dim.sharedAs<platform::DisplayObject>());
}

}  // namespace pimora
