/*
 * Keeps a stack of visited screen IDs and a background layer for the GPU side. Screen changes push
 * through recordScreen; back pops and asks the installed shower to display what is left on top.
 */
#include "pimora/guiModule/gpu/StrScreenManager.hpp"

#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/settings/GuiModuleStatus.hpp"
#include "pimora/log/Logger.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Number.hpp"
#include "platform/display/Stage.hpp"

namespace pimora {

const platform::ClassInfo& StrScreenManager::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.gpu::StrScreenManager");
    return info;
}

StrScreenManager::StrScreenManager() : m_backgroundLayer(platform::make<platform::Sprite>()) {}

StrScreenManager& StrScreenManager::Instance() {
    if (!statics().s_instance) {
        statics().s_instance.reset(new StrScreenManager());
        if (statics().s_firstUseHook) {
            // The instance is already stored, so the hook may call Instance itself. Running a copy
            // lets it replace the stored hook meanwhile.
            auto hook = statics().s_firstUseHook;
            hook();
        }
    }
    return *statics().s_instance;
}

void StrScreenManager::back() {
    if (m_history.size() < 2) {
        GuiModuleStatus::logger()->warn(u"Can't go back, there is no more screens in ScreenManager's history",
                                        u"StrScreenManager");
        return;
    }
    m_history.pop_back();
    // A copy, because the shower may record a screen and so move the vector's elements. From A, B,
    // C the history becomes A, B and B is shown.
    const platform::String id = m_history.back();
    m_currentScreenID = id;
    if (m_shower) m_shower(id);
}

void StrScreenManager::setBackground(const platform::gpu::ImagePtr& image) {
    if (!image) throw platform::TypeError(u"setBackground needs an image");
    const auto& stage = GuiModuleSettings::STAGE_REF();
    if (!stage) throw platform::TypeError(u"setBackground needs GuiModuleSettings.STAGE_REF to be set");
    const int32_t W = platform::Number::toInt32(stage->stageWidth());
    const int32_t H = platform::Number::toInt32(stage->stageHeight());
    // An 800 wide stage and a 600 wide image give x 100; a 1000 wide image gives -100 and
    // overhangs evenly.
    image->setX((W - image->width()) * 0.5);
    image->setY((H - image->height()) * 0.5);
    // Both checks come before this, so a failed call keeps the old background.
    m_backgroundLayer->removeChildren();
    m_backgroundLayer->addChild(image);
}

void StrScreenManager::recordScreen(const platform::String& screenID) {
    m_history.push_back(screenID);
    m_currentScreenID = screenID;
}

}  // namespace pimora
