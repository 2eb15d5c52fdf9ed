#include "pimora/guiModule/settings/GuiModuleSettings.hpp"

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

void GuiModuleSettings::setSTAGE_REF(std::shared_ptr<platform::Stage> stage) {
    StageEventsManager::disposePrevStageEvents();
    s_stage = std::move(stage);
    StageEventsManager::resetStage();
}

void GuiModuleSettings::checkScalingFactor() {
    PimoraGuiModule::validateInitialization();
    if (std::isnan(s_scalingFactor)) PimoraGuiModule::logger()->exception(u"gui module not initiated!", u"GuiModuleSettings");
}

double GuiModuleSettings::SCALING_FACTOR() {
    checkScalingFactor();
    return s_scalingFactor;
}

void GuiModuleSettings::setSCALING_FACTOR(double value) {
    if (value == s_scalingFactor) return;
    ScalingFactors::reset();
    s_scalingFactor = value;
}

double GuiModuleSettings::W_SCALING_FACTOR() {
    checkScalingFactor();
    if (std::isnan(s_wScalingFactor)) s_wScalingFactor = double(STAGE_WIDTH) / double(STAGE_TARGET_WIDTH);
    return s_wScalingFactor;
}

double GuiModuleSettings::H_SCALING_FACTOR() {
    checkScalingFactor();
    if (std::isnan(s_hScalingFactor)) s_hScalingFactor = double(STAGE_HEIGHT) / double(STAGE_TARGET_HEIGHT);
    return s_hScalingFactor;
}

void GuiModuleSettings::TUTORIAL_LAYERS(std::shared_ptr<platform::DisplayObject> windowLayer,
                                        std::shared_ptr<platform::DisplayObject> utilityLayer) {
    s_tutorialWindowLayer = std::move(windowLayer);
    s_tutorialUtilityLayer = std::move(utilityLayer);
}

void GuiModuleSettings::disableTutorialLayer() {
    if (!s_tutorialWindowLayer || !s_tutorialUtilityLayer) return;
    s_tutorialWindowLayer->setVisible(false);
    s_tutorialUtilityLayer->setVisible(false);
}

void GuiModuleSettings::enableTutorialLayer() {
    if (!s_tutorialWindowLayer || !s_tutorialUtilityLayer) return;
    s_tutorialWindowLayer->setVisible(true);
    s_tutorialUtilityLayer->setVisible(true);
}

void GuiModuleSettings::resetForTests() {
    s_fields = Fields{};
    s_stage.reset();
    s_scalingFactor = NAN;
    s_wScalingFactor = NAN;
    s_hScalingFactor = NAN;
    s_tutorialWindowLayer.reset();
    s_tutorialUtilityLayer.reset();
}

}  // namespace pimora
