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

GuiModuleSettings::References& GuiModuleSettings::references() {
    static References* const refs = new References();
    return *refs;
}

void GuiModuleSettings::setSTAGE_REF(std::shared_ptr<platform::Stage> stage) {
    StageEventsManager::disposePrevStageEvents();
    references().stage = std::move(stage);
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

void GuiModuleSettings::resetForTests() {
    s_fields = Fields{};
    references() = References{};
    s_scalingFactor = NAN;
    s_wScalingFactor = NAN;
    s_hScalingFactor = NAN;
}

}  // namespace pimora
