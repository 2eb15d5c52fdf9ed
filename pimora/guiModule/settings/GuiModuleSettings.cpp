/*
 * Guards the GUI layer's settings that need more than a plain field read: the stage, the scale and
 * the tutorial layers. Every scale read first passes one check that raises unless the module has
 * started and the factor is a number. The per-axis ratios are then computed on first use and kept.
 * Writes to the stage and the factor tell other layers through hooks, which may be unset.
 */
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "platform/core/ProcessState.hpp"

#include "pimora/guiModule/settings/GuiModuleStatus.hpp"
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
    // Runs while STAGE_REF still returns the old stage, so the owner can detach from it; the
    // second hook runs once the new one is readable. Passing the same stage again still runs both.
    if (s_hooks->leavingStage) s_hooks->leavingStage();
    references().stage = std::move(stage);
    if (s_hooks->stageArrived) s_hooks->stageArrived();
}

void GuiModuleSettings::setStageHooks(void (*leaving)(), void (*arrived)()) {
    s_hooks->leavingStage = leaving;
    s_hooks->stageArrived = arrived;
}

void GuiModuleSettings::setScalingHook(void (*changed)()) { s_hooks->scalingChanged = changed; }

void GuiModuleSettings::checkScalingFactor() {
    GuiModuleStatus::validateInitialization();
    if (std::isnan(s_scaling->factor)) GuiModuleStatus::logger()->exception(u"gui module not initiated!", u"GuiModuleSettings");
}

double GuiModuleSettings::SCALING_FACTOR() {
    checkScalingFactor();
    return s_scaling->factor;
}

void GuiModuleSettings::setSCALING_FACTOR(double value) {
    // NaN equals nothing, not even itself, so the first real value gets past this test.
    if (value == s_scaling->factor) return;
    // Runs before the store, so a hook that read the factor would still get the old one.
    if (s_hooks->scalingChanged) s_hooks->scalingChanged();
    s_scaling->factor = value;
}

double GuiModuleSettings::W_SCALING_FACTOR() {
    checkScalingFactor();
    // NaN marks a ratio not yet computed. With a stage 1080 wide and the default target of 800
    // this gives 1.35; without the casts integer division would give 1. Both widths must be final
    // before the first read, because the result is kept.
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
