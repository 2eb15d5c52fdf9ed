/*
 * Makes, stacks and drops the two drawing layers. Both getters go through stackLayers(), so the
 * layers appear on first use and again after DISPOSE(); the references they return point into the
 * shared record, which DISPOSE() resets.
 */
#include "pimora/pimoraTutorialModule/settings/TutorialSettings.hpp"

#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "platform/display/Stage.hpp"

namespace pimora {

const platform::ClassInfo& TutorialSettings::staticClassInfo() {
    static const platform::ClassInfo info(u"pimoraTutorialModule.settings::TutorialSettings");
    return info;
}

void TutorialSettings::stackLayers() {
    Fields& f = *s_fields;
    // Both are replaced when either is missing, so the registered pair is the pair kept here.
    if (!f.effectsLayer || !f.windowLayer) {
        f.effectsLayer = platform::make<platform::Sprite>();
        f.windowLayer = platform::make<platform::Sprite>();
        GuiModuleSettings::TUTORIAL_LAYERS(f.windowLayer, f.effectsLayer);
    }
    // Without a stage the layers exist unattached, and a later call adds them.
    if (f.STAGE_REF) {
        f.STAGE_REF->addChild(f.effectsLayer);
        f.STAGE_REF->addChild(f.windowLayer);
    }
}

const platform::SpritePtr& TutorialSettings::TutorialLayer() {
    stackLayers();
    return s_fields->effectsLayer;
}

const platform::SpritePtr& TutorialSettings::TutorialWindowLayer() {
    stackLayers();
    return s_fields->windowLayer;
}

void TutorialSettings::ENABLE_MOUSE(bool value) {
    if (GUI_MODULE == &PimoraGuiModule::staticClassInfo()) PimoraGuiModule::setENABLE_MOUSE(value);
}

void TutorialSettings::DISPOSE() {
    Fields& f = *s_fields;
    for (platform::SpritePtr* layer : {&f.effectsLayer, &f.windowLayer}) {
        if (!*layer) continue;
        (*layer)->removeChildren();
        // A layer under a parent other than the current stage is emptied but left there.
        if (auto parent = (*layer)->parent(); parent && parent == f.STAGE_REF.get()) parent->removeChild(*layer);
        layer->reset();
    }
    GuiModuleSettings::TUTORIAL_LAYERS(nullptr, nullptr);
}

}  // namespace pimora
