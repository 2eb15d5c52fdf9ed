#pragma once
// The GUI module's front: its start-up, the stage background and the forwarding of sprite-atlas
// creation; under its own names the module's status (the initiated flag, the logger through which
// most classes of the GUI layer write, the version, the assets-integrator slot), which lives in
// GuiModuleStatus so that the classes below the front take it from there, and the writer of the
// global pointer switch.
//
// Start-up: init stores its arguments and counts display frames; on the eleventh it records the
// stage and its size and runs the settings parse, marks the module initiated, applies the
// profile to the tooltips, and shows the splash on top of the stage (held opaque for about
// 2.4 s: two 0.7 s tweens to alpha 1 around a 1000 ms delay), then removes it at once and calls
// back. While it shows, the splash moves back to the top whenever something else is added
// directly to the stage.
#include <cstdint>
#include <functional>
#include <memory>

#include "pimora/guiModule/settings/GuiModuleStatus.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/String.hpp"
#include "platform/core/XmlElement.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/events/EventDispatcher.hpp"

namespace platform {
class DisplayObject;
class Stage;
namespace gpu {
class Image;
}
}  // namespace platform

namespace pimora {

class BitmapAtlas;
class Logger;
class SpSc;

class PimoraGuiModule {
public:
    static const platform::ClassInfo& staticClassInfo() { return GuiModuleStatus::moduleClassInfo(); }
    PimoraGuiModule() = delete;

    static constexpr const char16_t* version = GuiModuleStatus::version;

    // True once the settings parse of the start-up has finished, for the rest of the process.
    static bool IsInitiated() { return GuiModuleStatus::IsInitiated(); }
    // The start-up's mark that the settings have been parsed.
    static void setInitiated() { GuiModuleStatus::setInitiated(); }
    // Returns when initiated; otherwise raises the not-initialised error through the logger.
    static void validateInitialization() { GuiModuleStatus::validateInitialization(); }

    // The logger of this class, shared by the GUI layer's classes.
    static std::shared_ptr<Logger> logger() { return GuiModuleStatus::logger(); }

    // The pointer switch: the write lands in GuiModuleSettings::ENABLE_MOUSE.
    static void setENABLE_MOUSE(bool value);

    // The class of the assets integrator, when the initiator started one (null otherwise).
    static const platform::ClassInfo* AssetIntegrator() { return GuiModuleStatus::AssetIntegrator(); }
    static void setAssetIntegrator(const platform::ClassInfo* clazz) { GuiModuleStatus::setAssetIntegrator(clazz); }

    // --- the module front

    // Starts the module (see above). After start-up it only calls onComplete. Refused through
    // the logger, in this order: no stage, no settings element, no callback. Called again before
    // the eleventh frame it replaces the stored arguments and the count goes on. Profiles:
    // "SMARTPHONE_TOUCH" turns the tooltips off, "WEB" and "DESKTOP" on; any other text leaves
    // them as the settings say.
    static void init(const std::shared_ptr<platform::Stage>& stage, std::function<void()> onComplete,
                     const platform::XmlElement& settingsXML, const platform::String& profile = u"CUSTOM");
    // The profile given to init.
    static const platform::String& profiler() { return statics().s_profile; }
    // The display frames counted since the first init.
    static int32_t frameCount() { return statics().s_frameCounter; }
    // The splash while it is kept on top of the stage (null otherwise).
    static const std::shared_ptr<SpSc>& splash() { return statics().s_splash; }

    // Makes the picture the stage background: cover-scaled, centred, at index 0 of the stage's
    // children, replacing the previous one. Refused for no picture, and before the start-up.
    static void setBackgroundImage(const std::shared_ptr<platform::DisplayObject>& image);
    // The picture scaled to cover the stage (neither placed nor added). Needs the stage; does
    // not test initiation.
    static platform::BitmapPtr getAsBackgroundImage(const std::shared_ptr<platform::DisplayObject>& image);
    // Moves the display-tree background into the GPU display layer, once, when that layer's
    // screen manager exists (it is never made in this app); otherwise nothing.
    static void convertToGpu();
    static const std::shared_ptr<platform::gpu::Image>& gpuBackground() { return statics().s_gpuBackground; }
    // Takes the background off the stage (it stays remembered) / puts it back at index 0.
    static void disableBackground();
    static void enableBackground();
    static const platform::BitmapPtr& background() { return statics().s_background; }

    // AssetsManager.createSpriteAtlas with its defaults.
    static std::shared_ptr<BitmapAtlas> createSpriteAtlas(const platform::String& name,
                                                          const platform::BitmapPtr& spriteBitmap,
                                                          const platform::XmlElement& spriteXML);
    // An atlas whose sheet is downloaded from the URL; not made the default.
    static std::shared_ptr<BitmapAtlas> createAsyncSpriteAtlas(const platform::String& name,
                                                               const platform::String& bitmapURL,
                                                               const platform::XmlElement& spriteXML);

private:
    static void onFrame();
    static void onParsed();
    static void keepSplashOnTop(bool on);
    static void splashDone();

    // What the class keeps for the process, a slot of platform::ProcessState.
    struct Statics {
        std::shared_ptr<platform::Stage> s_stage;
        std::function<void()> s_onComplete;
        platform::XmlElement s_settings;
        platform::String s_profile = u"CUSTOM";
        int32_t s_frameCounter = 0;
        std::weak_ptr<platform::EventDispatcher> s_frameSource;
        platform::Listener s_frameListener;
        platform::Listener s_addedListener;
        std::shared_ptr<SpSc> s_splash;
        platform::BitmapPtr s_background;
        platform::BitmapPtr s_naturalBackground;
        std::shared_ptr<platform::gpu::Image> s_gpuBackground;
        void endOfSlot() { teardown(); }
    };
    static Statics& statics() { return platform::ProcessState::get<Statics>(); }
    // Stops what the class has running when its slot ends.
    static void teardown();
};

}  // namespace pimora
