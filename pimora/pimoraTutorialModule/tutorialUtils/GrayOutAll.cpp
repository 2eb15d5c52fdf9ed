/*
 * Paints a translucent black picture of the stage once, then puts it on the tutorial layer or
 * takes it off again. The drawing is done in postConstruct, so show and hide only move the
 * finished sprite in and out of the display list, and destroy passes the picture to TutorialDims
 * to be dropped.
 */
#include "pimora/pimoraTutorialModule/tutorialUtils/GrayOutAll.hpp"

#include "pimora/guiModule/utils/DrawingTools.hpp"
#include "pimora/pimoraTutorialModule/settings/TutorialSettings.hpp"
#include "pimora/pimoraTutorialModule/tutorialUtils/TutorialDims.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Stage.hpp"

namespace pimora {

GrayOutAll::GrayOutAll(platform::MakeKey makeKey, Key) : platform::Sprite(makeKey) {}

void GrayOutAll::postConstruct() {
    platform::Sprite::postConstruct();
    auto dim = platform::make<platform::Shape>();
    const auto& stage = TutorialSettings::STAGE_REF;
    dim->graphics().beginFill(0x000000, 0.7);
    // Without a stage the rectangle is 0 by 0, and a later change of stage size is not picked up
    // because nothing here draws again.
    dim->graphics().drawRect(0, 0, stage ? stage->stageWidth() : 0, stage ? stage->stageHeight() : 0);
    dim->graphics().endFill();
    m_picture = DrawingTools::CreateBitmap(*dim);
    addChild(m_picture);
}

GrayOutAll& GrayOutAll::Istance() {
    return *platform::ProcessState::shared<GrayOutAll>([] { return platform::make<GrayOutAll>(Key{}); });
}

void GrayOutAll::show() { TutorialSettings::TutorialLayer()->addChild(sharedAs<GrayOutAll>()); }

void GrayOutAll::hide() {
    if (auto* p = parent()) p->removeChild(sharedAs<GrayOutAll>());
}

void GrayOutAll::destroy() { TutorialDims::destroy(*this, m_picture); }

}  // namespace pimora
