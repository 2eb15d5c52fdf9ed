#pragma once
// The GUI layer's static settings record. The settings parser fills it from the `guiSettings`
// section and the module's start-up writes the stage and its size; classes read it at the moment
// of use. Two writes have effects: a new stage moves the stage-event fan-out with it, and a
// changed scaling factor empties the scaled-number memo (both through hooks their owners set).
//
// The plain fields are references into one record of defaults (fixed storage of the process
// state), so that the defaults are written once (below) and a state reset puts every one back.
#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/core/ProcessState.hpp"

#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"

namespace platform {
class DisplayObject;
class Stage;
}  // namespace platform

namespace pimora {

// The plain fields of GuiModuleSettings and their defaults, in the record's order.
struct GuiModuleSettingsFields {
    uint32_t STAGE_WIDTH = 0;
    uint32_t STAGE_HEIGHT = 0;
    uint32_t STAGE_TARGET_WIDTH = 800;
    uint32_t STAGE_TARGET_HEIGHT = 1280;
    bool ENABLE_TOOL_TIPS = false;
    int32_t SPRITE_ATLAS_DEF_Y_PADDING = 0;
    int32_t SPRITE_ATLAS_DEF_X_PADDING = 0;
    bool AUTOSCALE_XY = true;
    bool AUTOSCALE_COMPONENTS_DIMENTIONS = true;
    uint32_t MOUSE_DELTA_MAX_FOR_CLICK = 23;
    uint32_t MOUSE_DELTA_X_MIN_FOR_SIDE_DRAG = 110;
    uint32_t MOUSE_DELTA_Y_MAX_FOR_SIDE_DRAG = 50;
    bool KEEP_TRACK_OF_COMPONNENTS = true;
    bool USE_MEMORY_TRACKER = false;
    uint32_t TOOLTIPS_DELAY = 0;
    bool USE_SMOOTHING = true;
    bool GOOGLE_ANALYTICS_ON = false;
    bool GOOGLE_ANALYTICS_TRACK_BUTTONS = true;
    bool GOOGLE_ANALYTICS_DEBUG = true;
    platform::String GOOGLE_ANALYTICS_ID;
    bool PIMORA_ANALYTICS_ON = false;
    bool PIMORA_ANALYTICS_DEBUG = true;
    platform::String PIMORA_ANALYTICS_ID;
    platform::String TEXT_FONT;
    uint32_t TEXT_SIZE = 25;
    uint32_t TEXT_COLOR = 0xCCCCCC;
    uint32_t SCROLLBAR_BAR_COLOR = 0xCCCCCC;
    uint32_t SCROLLBAR_SHADOW_COLOR = 0x999999;
    uint32_t SCROLLBAR_OUTLINE_COLOR = 0xDDDDDD;
    uint32_t SCROLLBAR_OUTLINE_INNER_COLOR = 0xCCCCCC;
    double SCROLLBAR_BAR_ALPHA = 1;
    double SCROLLBAR_SHADOW_ALPHA = 0.5;
    double SCROLLBAR_OUTLINE_INNER_ALPHA = 0;
    double SCROLLLIST_MIN_TWEEN_TIME = 0.3;
    double SCROLLLIST_MAX_TWEEN_TIME = 0.5;
    uint32_t COMBOBOX_TEXT_SIZE = 0xFFFFFFFF;
    uint32_t COMBOBOX_TEXT_COLOR = 0xFFFFFFFF;
    platform::String COMBOBOX_TEXT_FONT;
    uint32_t COMBOBOX_FILL_COLOR = 0x999999;
    uint32_t COMBOBOX_TEXT_FILL_COLOR = 0x999999;
    uint32_t COMBOBOX_ARROW_COLOR = 0;
    double COMBOBOX_TEXT_FILL_ALPHA = 1;
    bool ENABLE_MOUSE = true;
};

class GuiModuleSettings {
public:
    static const platform::ClassInfo& staticClassInfo();
    GuiModuleSettings() = delete;

    using Fields = GuiModuleSettingsFields;

private:
    static inline platform::ProcessFields<Fields> s_fields;

public:
    // Stage size in pixels as it was when the module started (never updated afterwards).
    static inline uint32_t& STAGE_WIDTH = s_fields->STAGE_WIDTH;
    static inline uint32_t& STAGE_HEIGHT = s_fields->STAGE_HEIGHT;
    // The design stage, in design units.
    static inline uint32_t& STAGE_TARGET_WIDTH = s_fields->STAGE_TARGET_WIDTH;
    static inline uint32_t& STAGE_TARGET_HEIGHT = s_fields->STAGE_TARGET_HEIGHT;
    static inline bool& ENABLE_TOOL_TIPS = s_fields->ENABLE_TOOL_TIPS;
    static inline int32_t& SPRITE_ATLAS_DEF_Y_PADDING = s_fields->SPRITE_ATLAS_DEF_Y_PADDING;
    static inline int32_t& SPRITE_ATLAS_DEF_X_PADDING = s_fields->SPRITE_ATLAS_DEF_X_PADDING;
    // Element x and y are design units (each element copies this when it is made).
    static inline bool& AUTOSCALE_XY = s_fields->AUTOSCALE_XY;
    static inline bool& AUTOSCALE_COMPONENTS_DIMENTIONS = s_fields->AUTOSCALE_COMPONENTS_DIMENTIONS;
    // Pixels; DraggingParsers keeps the square of the click limit under the same name.
    static inline uint32_t& MOUSE_DELTA_MAX_FOR_CLICK = s_fields->MOUSE_DELTA_MAX_FOR_CLICK;
    static inline uint32_t& MOUSE_DELTA_X_MIN_FOR_SIDE_DRAG = s_fields->MOUSE_DELTA_X_MIN_FOR_SIDE_DRAG;
    static inline uint32_t& MOUSE_DELTA_Y_MAX_FOR_SIDE_DRAG = s_fields->MOUSE_DELTA_Y_MAX_FOR_SIDE_DRAG;
    static inline bool& KEEP_TRACK_OF_COMPONNENTS = s_fields->KEEP_TRACK_OF_COMPONNENTS;
    static inline bool& USE_MEMORY_TRACKER = s_fields->USE_MEMORY_TRACKER;
    static inline uint32_t& TOOLTIPS_DELAY = s_fields->TOOLTIPS_DELAY;
    static inline bool& USE_SMOOTHING = s_fields->USE_SMOOTHING;
    static inline bool& GOOGLE_ANALYTICS_ON = s_fields->GOOGLE_ANALYTICS_ON;
    static inline bool& GOOGLE_ANALYTICS_TRACK_BUTTONS = s_fields->GOOGLE_ANALYTICS_TRACK_BUTTONS;
    static inline bool& GOOGLE_ANALYTICS_DEBUG = s_fields->GOOGLE_ANALYTICS_DEBUG;
    static inline platform::String& GOOGLE_ANALYTICS_ID = s_fields->GOOGLE_ANALYTICS_ID;
    static inline bool& PIMORA_ANALYTICS_ON = s_fields->PIMORA_ANALYTICS_ON;
    static inline bool& PIMORA_ANALYTICS_DEBUG = s_fields->PIMORA_ANALYTICS_DEBUG;
    static inline platform::String& PIMORA_ANALYTICS_ID = s_fields->PIMORA_ANALYTICS_ID;
    static inline platform::String& TEXT_FONT = s_fields->TEXT_FONT;
    static inline uint32_t& TEXT_SIZE = s_fields->TEXT_SIZE;
    static inline uint32_t& TEXT_COLOR = s_fields->TEXT_COLOR;
    static inline uint32_t& SCROLLBAR_BAR_COLOR = s_fields->SCROLLBAR_BAR_COLOR;
    static inline uint32_t& SCROLLBAR_SHADOW_COLOR = s_fields->SCROLLBAR_SHADOW_COLOR;
    static inline uint32_t& SCROLLBAR_OUTLINE_COLOR = s_fields->SCROLLBAR_OUTLINE_COLOR;
    static inline uint32_t& SCROLLBAR_OUTLINE_INNER_COLOR = s_fields->SCROLLBAR_OUTLINE_INNER_COLOR;
    static inline double& SCROLLBAR_BAR_ALPHA = s_fields->SCROLLBAR_BAR_ALPHA;
    static inline double& SCROLLBAR_SHADOW_ALPHA = s_fields->SCROLLBAR_SHADOW_ALPHA;
    static inline double& SCROLLBAR_OUTLINE_INNER_ALPHA = s_fields->SCROLLBAR_OUTLINE_INNER_ALPHA;
    static inline double& SCROLLLIST_MIN_TWEEN_TIME = s_fields->SCROLLLIST_MIN_TWEEN_TIME;
    static inline double& SCROLLLIST_MAX_TWEEN_TIME = s_fields->SCROLLLIST_MAX_TWEEN_TIME;
    static inline uint32_t& COMBOBOX_TEXT_SIZE = s_fields->COMBOBOX_TEXT_SIZE;
    static inline uint32_t& COMBOBOX_TEXT_COLOR = s_fields->COMBOBOX_TEXT_COLOR;
    static inline platform::String& COMBOBOX_TEXT_FONT = s_fields->COMBOBOX_TEXT_FONT;
    static inline uint32_t& COMBOBOX_FILL_COLOR = s_fields->COMBOBOX_FILL_COLOR;
    static inline uint32_t& COMBOBOX_TEXT_FILL_COLOR = s_fields->COMBOBOX_TEXT_FILL_COLOR;
    static inline uint32_t& COMBOBOX_ARROW_COLOR = s_fields->COMBOBOX_ARROW_COLOR;
    static inline double& COMBOBOX_TEXT_FILL_ALPHA = s_fields->COMBOBOX_TEXT_FILL_ALPHA;
    // The global pointer switch: while off, elements and buttons ignore pointer input.
    static inline bool& ENABLE_MOUSE = s_fields->ENABLE_MOUSE;

    // The stage that elements align to and overlays go on (null until the start-up sets it).
    static const std::shared_ptr<platform::Stage>& STAGE_REF() { return references().stage; }
    // Lets the stage-event fan-out go of the previous stage, stores the new one and registers
    // the fan-out on it again.
    static void setSTAGE_REF(std::shared_ptr<platform::Stage> stage);
    // The fan-out's two steps around a change of stage. The stage-event layer sits above the
    // settings, so it sets them when its sets are made (before that there is nothing to move).
    static void setStageHooks(void (*leaving)(), void (*arrived)());

    // The design-to-pixel scale. Reading raises the module's not-initialised error before the
    // start-up's parse, and "gui module not initiated!" while it is still NaN.
    static double SCALING_FACTOR();
    // A different value empties the scaled-number memo; the same value changes nothing.
    static void setSCALING_FACTOR(double value);
    // How the memo is emptied: set by ScalingFactors when its memo's slot is made (it sits above
    // the settings; before that there is no memo).
    static void setScalingHook(void (*changed)());
    // STAGE_WIDTH / STAGE_TARGET_WIDTH (and the height twin), computed at the first read after
    // start-up and kept from then on.
    static double W_SCALING_FACTOR();
    static double H_SCALING_FACTOR();

    // The tutorial module's two overlay layers; (null, null) forgets them.
    static void TUTORIAL_LAYERS(std::shared_ptr<platform::DisplayObject> windowLayer,
                                std::shared_ptr<platform::DisplayObject> utilityLayer);
    // Both layers invisible (or visible again); nothing unless both are set.
    static void disableTutorialLayer();
    static void enableTutorialLayer();

private:
    static void checkScalingFactor();

    // The display objects the record holds, a slot of the process state.
    struct References {
        std::shared_ptr<platform::Stage> stage;
        std::shared_ptr<platform::DisplayObject> tutorialWindowLayer;
        std::shared_ptr<platform::DisplayObject> tutorialUtilityLayer;
    };
    static References& references();

    struct Scaling {
        double factor = NAN;
        double w = NAN;
        double h = NAN;
    };
    static inline platform::ProcessFields<Scaling> s_scaling;

    struct Hooks {
        void (*leavingStage)() = nullptr;
        void (*stageArrived)() = nullptr;
        void (*scalingChanged)() = nullptr;
    };
    static inline platform::ProcessFields<Hooks> s_hooks;
};

}  // namespace pimora
