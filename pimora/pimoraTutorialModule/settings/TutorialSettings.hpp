#pragma once
// The tutorial module's process-wide settings and state, read by the module's classes at the
// moment they need a value: the values of the `tutorialSettings` section, the stage, the
// tutorial file to run, the GUI module's class (injected by the SDK initiator) and the two
// stage layers the module draws on. Everything lives in one record owned by ProcessState.
#include <cstdint>
#include <memory>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/String.hpp"
#include "platform/core/XmlElement.hpp"
#include "platform/display/Sprite.hpp"

namespace platform {
class Stage;
}

namespace pimora {

// The record behind TutorialSettings's statics (outside the class, so that its default member
// initialisers are complete where ProcessFields needs them).
struct TutorialSettingsFields {
    platform::String TEXT_FONT;  // "" is the GUI module's default font
    uint32_t TEXT_SIZE = 30;
    uint32_t TEXT_COLOR = 0x222222;
    uint32_t GLOW_COLOR = 0xFFFFFF;
    uint32_t GLOW_QUALITY = 1;
    platform::String TUTORIAL_WINDOW_ASSET;
    platform::String TUTORIAL_WINDOW_CLOSE_ASSET;
    platform::String TUTORIAL_WINDOW_OK_BTN_ASSET;
    platform::String TUTORIAL_CURSOR_ASSET;
    platform::String TUTORIAL_SPRITE_ATLAS_NAME;  // "" is the default atlas
    bool ENABLE_QUIT_TUTORIAL = false;
    bool USE_TYPE_WRITER_EFFECT = true;
    bool TUTORIAL_DONE = false;
    std::shared_ptr<platform::Stage> STAGE_REF;
    platform::XmlElement TUTORIALS_XML;  // null: none
    const platform::ClassInfo* GUI_MODULE = nullptr;
    bool musicOn = false;
    platform::String tutorialsXmlUrl;
    platform::SpritePtr effectsLayer;
    platform::SpritePtr windowLayer;
};

class TutorialSettings {
public:
    static const platform::ClassInfo& staticClassInfo();
    TutorialSettings() = delete;

    using Fields = TutorialSettingsFields;
    static inline platform::ProcessFields<Fields> s_fields;

    static inline platform::String& TEXT_FONT = s_fields->TEXT_FONT;
    static inline uint32_t& TEXT_SIZE = s_fields->TEXT_SIZE;
    static inline uint32_t& TEXT_COLOR = s_fields->TEXT_COLOR;
    static inline uint32_t& GLOW_COLOR = s_fields->GLOW_COLOR;
    // Stored only: the glow always renders at quality 1.
    static inline uint32_t& GLOW_QUALITY = s_fields->GLOW_QUALITY;
    static inline platform::String& TUTORIAL_WINDOW_ASSET = s_fields->TUTORIAL_WINDOW_ASSET;
    static inline platform::String& TUTORIAL_WINDOW_CLOSE_ASSET = s_fields->TUTORIAL_WINDOW_CLOSE_ASSET;
    static inline platform::String& TUTORIAL_WINDOW_OK_BTN_ASSET = s_fields->TUTORIAL_WINDOW_OK_BTN_ASSET;
    static inline platform::String& TUTORIAL_CURSOR_ASSET = s_fields->TUTORIAL_CURSOR_ASSET;
    static inline platform::String& TUTORIAL_SPRITE_ATLAS_NAME = s_fields->TUTORIAL_SPRITE_ATLAS_NAME;
    static inline bool& ENABLE_QUIT_TUTORIAL = s_fields->ENABLE_QUIT_TUTORIAL;
    // Stored only: the window always types its text.
    static inline bool& USE_TYPE_WRITER_EFFECT = s_fields->USE_TYPE_WRITER_EFFECT;
    // A public flag for the host app: the last run has ended.
    static inline bool& TUTORIAL_DONE = s_fields->TUTORIAL_DONE;
    static inline std::shared_ptr<platform::Stage>& STAGE_REF = s_fields->STAGE_REF;
    static inline platform::XmlElement& TUTORIALS_XML = s_fields->TUTORIALS_XML;
    // The GUI module's class, once the initiator has handed it over (null before).
    static inline const platform::ClassInfo*& GUI_MODULE = s_fields->GUI_MODULE;

    // Stored only: the module plays no sound.
    static bool MUSIC_ON() { return s_fields->musicOn; }
    static void setMUSIC_ON(bool value) { s_fields->musicOn = value; }
    static const platform::String& TUTORIALS_XML_URL() { return s_fields->tutorialsXmlUrl; }
    static void setTUTORIALS_XML_URL(const platform::String& value) { s_fields->tutorialsXmlUrl = value; }

    // The effects layer (highlights, dims, arrows, the fake cursor) and the window layer. The
    // first use of either makes both and registers them with the GUI module's settings; every
    // use puts the effects layer and then the window layer on top of the stage.
    static const platform::SpritePtr& TutorialLayer();
    static const platform::SpritePtr& TutorialWindowLayer();
    // Writes the GUI module's pointer switch, only when the injected class is the GUI module's.
    static void ENABLE_MOUSE(bool value);
    // Empties the layers, takes them off the stage, forgets and unregisters them.
    static void DISPOSE();

private:
    static void stackLayers();
};

}  // namespace pimora
