#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "platform/core/ProcessState.hpp"

#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/guiModule/gui/stageEvents/StageEventsManager.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/log/Logger.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/display/Stage.hpp"

namespace pimora {

const platform::ClassInfo& GuiModuleSettings::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.settings::GuiModuleSettings");
    return info;
}

GuiModuleSettings::References& GuiModuleSettings::references() {
    return platform::ProcessState::get<References>();
}

void GuiModuleSettings::setSTAGE_REF(std::shared_ptr<platform::Stage> stage) {
    StageEventsManager::disposePrevStageEvents();
    references().stage = std::move(stage);
    StageEventsManager::resetStage();
}

void GuiModuleSettings::checkScalingFactor() {
    PimoraGuiModule::validateInitialization();
    if (std::isnan(s_scaling->factor)) PimoraGuiModule::logger()->exception(u"gui module not initiated!", u"GuiModuleSettings");
}

double GuiModuleSettings::SCALING_FACTOR() {
    checkScalingFactor();
    return s_scaling->factor;
}

void GuiModuleSettings::setSCALING_FACTOR(double value) {
    if (value == s_scaling->factor) return;
    ScalingFactors::reset();
    s_scaling->factor = value;
}

double GuiModuleSettings::W_SCALING_FACTOR() {
    checkScalingFactor();
    if (std::isnan(s_scaling->w)) s_scaling->w = double(STAGE_WIDTH) / double(STAGE_TARGET_WIDTH);
    return s_scaling->w;
}

double GuiModuleSettings::H_SCALING_FACTOR() {
    checkScalingFactor();
    if (std::isnan(s_scaling->h)) s_scaling->h = double(STAGE_HEIGHT) / double(STAGE_TARGET_HEIGHT);
    return s_scaling->h;
}

void GuiModuleSettings::TUTORIAL_LAYERS(std::shared_ptr<platform::DisplayObject> windowLayer,
                                        std::shared_ptr<platform::DisplayObject> utilityLayer) {
    references().tutorialWindowLayer = std::move(windowLayer);
    references().tutorialUtilityLayer = std::move(utilityLayer);
}

void GuiModuleSettings::disableTutorialLayer() {
    References& r = references();
    if (!r.tutorialWindowLayer || !r.tutorialUtilityLayer) return;
    r.tutorialWindowLayer->setVisible(false);
    r.tutorialUtilityLayer->setVisible(false);
}

void GuiModuleSettings::enableTutorialLayer() {
    References& r = references();
    if (!r.tutorialWindowLayer || !r.tutorialUtilityLayer) return;
    r.tutorialWindowLayer->setVisible(true);
    r.tutorialUtilityLayer->setVisible(true);
}

}  // namespace pimora
