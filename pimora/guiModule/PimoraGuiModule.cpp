/*
 * Carries the start-up from a frame listener through the settings parse and the splash to the
 * caller's callback, and keeps the stage background either as a child of the stage or as a GPU
 * image. Each start-up step is set off by the end of the one before it, and they hand their data
 * on through the Statics slot, which init has to fill before onFrame reads it. The background
 * functions take the stage from GuiModuleSettings, where onFrame puts it.
 */
#include "pimora/guiModule/PimoraGuiModule.hpp"

#include "pimora/animationUtils/TweenFactory.hpp"
#include "pimora/guiModule/assetManagment/AssetsManager.hpp"
#include "pimora/guiModule/gpu/screens/StrScreenManager.hpp"
#include "pimora/guiModule/gui/SpSc.hpp"
#include "pimora/guiModule/parsers/SettingsParser.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/utils/DrawingTools.hpp"
#include "pimora/log/Logger.hpp"
#include "pimora/utils/BitmapTools.hpp"
#include "pimora/utils/TimerUtils.hpp"
#include "platform/core/Number.hpp"
#include "platform/core/Value.hpp"
#include "platform/display/Stage.hpp"
#include "platform/gpu/Image.hpp"
#include "platform/gpu/Texture.hpp"

namespace pimora {

void PimoraGuiModule::setENABLE_MOUSE(bool value) { GuiModuleSettings::ENABLE_MOUSE = value; }

// Runs from Statics::endOfSlot. The frame source is held weakly, so one that is already gone is
// skipped, and the splash must still be in its slot here because keepSplashOnTop finds the
// listener's dispatcher through it.
void PimoraGuiModule::teardown() {
    if (auto source = statics().s_frameSource.lock()) source->removeEventListener(platform::EventType::ENTER_FRAME, statics().s_frameListener);
    keepSplashOnTop(false);
}

// --- start-up

void PimoraGuiModule::init(const std::shared_ptr<platform::Stage>& stage, std::function<void()> onComplete,
                           const platform::XmlElement& settingsXML, const platform::String& profile) {
    // Once initiated, a null callback is tolerated, and the stage, settings and profile handed in
    // are neither checked nor stored.
    if (IsInitiated()) {
        if (onComplete) onComplete();
        return;
    }
    if (!stage)
        logger()->exception(u"stage reference was null. Pimora must have a stage reference!", u"PimoraGuiModule");
    if (settingsXML.isNull()) logger()->exception(u"Gui Module settings XML was not found!", u"PimoraGuiModule");
    if (!onComplete)
        logger()->exception(u"onComplete method is null. Pimora must have a on complete method reference!",
                            u"PimoraGuiModule");
    statics().s_stage = stage;
    statics().s_onComplete = std::move(onComplete);
    statics().s_settings = settingsXML;
    statics().s_profile = profile;
    // The GPU layer's manager, should it ever be made, takes the stage background over.
    StrScreenManager::setFirstUseHook(&PimoraGuiModule::convertToGpu);
    // A second init during the count finds the listener set and adds no other; with two of them
    // each frame would count twice.
    if (!statics().s_frameListener) {
        statics().s_frameListener = platform::Listener([](platform::Event&) { onFrame(); });
        // Remembered apart from s_stage: a repeated init may store another stage while the
        // listener still sits on the first, and it has to be removed from that one.
        statics().s_frameSource = stage;
        stage->addEventListener(platform::EventType::ENTER_FRAME, statics().s_frameListener);
    }
}

void PimoraGuiModule::onFrame() {
    ++statics().s_frameCounter;
    // The counter is raised before the test, so 10 still returns and 11 is the first value that
    // goes on.
    if (statics().s_frameCounter <= 10) return;
    // The listener comes off before the parse starts, so no later frame can start a second parse.
    if (auto source = statics().s_frameSource.lock()) source->removeEventListener(platform::EventType::ENTER_FRAME, statics().s_frameListener);
    statics().s_frameSource.reset();
    statics().s_frameListener = platform::Listener();
    GuiModuleSettings::setSTAGE_REF(statics().s_stage);
    GuiModuleSettings::STAGE_HEIGHT = static_cast<uint32_t>(statics().s_stage->stageHeight());
    GuiModuleSettings::STAGE_WIDTH = static_cast<uint32_t>(statics().s_stage->stageWidth());
    SettingsParser::SettingsParse(statics().s_settings, &PimoraGuiModule::onParsed);
}

void PimoraGuiModule::onParsed() {
    GuiModuleStatus::setInitiated();
    // Applied after the parse, so that the profile has the last word over the tooltip switch.
    if (statics().s_profile == u"SMARTPHONE_TOUCH")
        GuiModuleSettings::ENABLE_TOOL_TIPS = false;
    else if (statics().s_profile == u"WEB" || statics().s_profile == u"DESKTOP")
        GuiModuleSettings::ENABLE_TOOL_TIPS = true;

    // The splash reads the scaling factor, so it comes after the module is initiated.
    statics().s_splash = platform::make<SpSc>();
    // The splash needs its parent before the next call: keepSplashOnTop returns without doing
    // anything for a splash that is on no stage.
    statics().s_stage->addChild(statics().s_splash);
    keepSplashOnTop(true);
    logger()->info(u"Completed Liquid UI configuration.");

    // Both tweens go to alpha 1: the splash stays opaque and then goes at once.
    auto tweenToOpaque = [](std::function<void()> then) {
        platform::Value vars = platform::Value::object();
        vars.set(u"alpha", platform::Value(1.0));
        // The tween calls back through a Value function, so the plain callback is wrapped: the
        // arguments are ignored and a default Value is returned.
        vars.set(u"onComplete", platform::Value::function([then = std::move(then)](const std::vector<platform::Value>&) {
                     then();
                     return platform::Value();
                 }));
        TweenFactory::tweenTo(statics().s_splash, SpSc::FADE, vars);
    };
    // The inner functions hold tweenToOpaque by copy because they run after onParsed has returned,
    // when a reference to the local would dangle.
    tweenToOpaque([tweenToOpaque] {
        TimerUtils::setTimeOut([tweenToOpaque] { tweenToOpaque(&PimoraGuiModule::splashDone); }, SpSc::TIME);
    });
}

void PimoraGuiModule::splashDone() {
    // The listener has to go before the splash leaves the stage. Afterwards the splash has no
    // parent, keepSplashOnTop would return early and the listener would stay on the stage.
    keepSplashOnTop(false);
    if (statics().s_splash && statics().s_splash->parent()) statics().s_splash->parent()->removeChild(statics().s_splash);
    statics().s_splash.reset();
    logger()->info(u"Completed");
    // The splash is off the stage and its slot empty before the caller hears of it. The call goes
    // through a copy, so the function stays alive whatever happens to the slot meanwhile.
    auto onComplete = statics().s_onComplete;
    if (onComplete) onComplete();
}

// Switches the listener on the splash's parent on or off. Both ways need a splash that has a
// parent; otherwise nothing changes. A listener in the slot doubles as the mark that it is already
// on, so switching on twice adds one listener.
void PimoraGuiModule::keepSplashOnTop(bool on) {
    auto* parent = statics().s_splash ? statics().s_splash->parent() : nullptr;
    if (!parent) return;
    if (!on) {
        if (statics().s_addedListener) parent->removeEventListener(platform::EventType::ADDED, statics().s_addedListener);
        statics().s_addedListener = platform::Listener();
        return;
    }
    if (statics().s_addedListener) return;
    statics().s_addedListener = platform::Listener([](platform::Event& e) {
        auto* added = dynamic_cast<platform::DisplayObject*>(e.target());
        if (!statics().s_splash || !added || added == statics().s_splash.get()) return;
        auto* stage = statics().s_splash->parent();
        // An object added deeper in the tree leaves the order of the stage's own children as it
        // was, so only a direct child moves the splash.
        if (!stage || added->parent() != stage) return;
        // Moved without a new "added", so that another object that keeps itself on top the same
        // way (the debug overlay) cannot start an endless exchange.
        stage->setChildIndex(statics().s_splash, stage->numChildren() - 1);
    });
    parent->addEventListener(platform::EventType::ADDED, statics().s_addedListener, false, 0, true);
}

// --- the stage background

platform::BitmapPtr PimoraGuiModule::getAsBackgroundImage(const std::shared_ptr<platform::DisplayObject>& image) {
    if (!image) logger()->exception(u"Image canot be null!", u"PimoraGuiModule");
    return DrawingTools::coverStage(*image);
}

// Keeps two pictures: the scaled one, which goes on the stage, and one at its natural size, from
// which convertToGpu makes its texture. The stage reference is used without a test further down,
// which is why initiation is validated first.
void PimoraGuiModule::setBackgroundImage(const std::shared_ptr<platform::DisplayObject>& image) {
    if (!image) logger()->exception(u"Background image canot be null!", u"PimoraGuiModule");
    validateInitialization();
    const auto& stage = GuiModuleSettings::STAGE_REF();
    // The old background may already be off the stage through disableBackground, so it is removed
    // only while it is this stage's child.
    if (statics().s_background && stage && statics().s_background->parent() == stage.get()) stage->removeChild(statics().s_background);
    statics().s_background.reset();
    statics().s_naturalBackground = BitmapTools::createBitmap(*image);
    platform::BitmapPtr scaled = DrawingTools::coverStage(*image);
    const double W = platform::Number::toInt32(stage->stageWidth());
    const double H = platform::Number::toInt32(stage->stageHeight());
    // Half the difference goes to each side, and it is negative where the picture is larger: 1000
    // wide on a stage 800 wide gives x = (800 - 1000) * 0.5 = -100, so 100 hang over on the left
    // and on the right.
    scaled->setX((W - scaled->width()) * 0.5);
    scaled->setY((H - scaled->height()) * 0.5);
    statics().s_background = scaled;
    stage->addChildAt(statics().s_background, 0);
    StrScreenManager::setFirstUseHook(&PimoraGuiModule::convertToGpu);
    convertToGpu();
}

// A set s_gpuBackground marks the move as done, so a second call returns at once. Without GPU
// support, or before setBackgroundImage has stored both pictures, nothing is touched, and the
// function can therefore be called directly as well as from the first-use hook.
void PimoraGuiModule::convertToGpu() {
    if (!StrScreenManager::isSupported() || statics().s_gpuBackground || !statics().s_background || !statics().s_naturalBackground) return;
    const auto& stage = GuiModuleSettings::STAGE_REF();
    if (stage && statics().s_background->parent() == stage.get()) stage->removeChild(statics().s_background);
    const platform::BitmapDataPtr& natural = statics().s_naturalBackground->bitmapData();
    if (!natural) return;
    auto image = platform::make<platform::gpu::Image>(platform::gpu::Texture::fromBitmapData(*natural->clone()));
    // The size of the display-tree background it replaces.
    const double scale = statics().s_background->width() / natural->width();
    // One factor, taken from the widths, serves both axes: a natural width of 400 shown at 1000
    // gives 2.5, and a natural height of 300 then becomes 750. It has to be read before
    // s_background is released below.
    image->setScaleX(scale);
    image->setScaleY(scale);
    statics().s_gpuBackground = image;
    // With this slot empty, disableBackground and enableBackground do nothing, as they know only
    // the display-tree picture.
    statics().s_background.reset();
    StrScreenManager::Instance().setBackground(image);
}

void PimoraGuiModule::disableBackground() {
    const auto& stage = GuiModuleSettings::STAGE_REF();
    if (statics().s_background && stage && statics().s_background->parent() == stage.get()) stage->removeChild(statics().s_background);
}

// Works from the remembered picture, so it does nothing when no background was set or when it has
// moved to the GPU layer.
void PimoraGuiModule::enableBackground() {
    const auto& stage = GuiModuleSettings::STAGE_REF();
    if (statics().s_background && stage) stage->addChildAt(statics().s_background, 0);
}

// --- sprite atlases

std::shared_ptr<BitmapAtlas> PimoraGuiModule::createSpriteAtlas(const platform::String& name,
                                                                const platform::BitmapPtr& spriteBitmap,
                                                                const platform::XmlElement& spriteXML) {
    return AssetsManager::createSpriteAtlas(name, spriteBitmap, spriteXML);
}

std::shared_ptr<BitmapAtlas> PimoraGuiModule::createAsyncSpriteAtlas(const platform::String& name,
                                                                     const platform::String& bitmapURL,
                                                                     const platform::XmlElement& spriteXML) {
    // The null stands where createSpriteAtlas passes its bitmap; the URL at the end takes its
    // place as the source of the sheet.
    return AssetsManager::createSpriteAtlas(name, nullptr, spriteXML, false, bitmapURL);
}

}  // namespace pimora
