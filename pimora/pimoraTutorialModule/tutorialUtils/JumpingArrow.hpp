#pragma once
// A two-tone arrow (with an optional label on its far side) that points at an object from one
// of its four sides and bobs 6 pixels either way, one pixel per display frame, through the
// Animator. A life above 0 seconds destroys it after that time.
#include <cstdint>
#include <memory>

#include "pimora/guiModule/gui/interfaces/IDestroyable.hpp"
#include "pimora/interfaces/IAdvanceable.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/runtime/Runtime.hpp"

namespace pimora {

class JumpingArrow : public platform::Sprite, public IDestroyable, public IAdvanceable {
public:
    static constexpr int AMPLITUDE = 6;
    static constexpr int FULL_WIDTH = 41;
    static constexpr int FULL_HEIGHT = 31;
    static constexpr int MIDDLE_WIDTH = 22;
    static constexpr int MIDDLE_HEIGHT = 16;
    static constexpr int MIDDLE_DISPLACER = 1;
    static constexpr uint32_t LIGHT_COLOR = 0xFBD354;
    static constexpr uint32_t DARK_COLOR = 0xD29223;
    static constexpr uint32_t TEXT_COLOR = 0xEEEEEE;
    static constexpr const char16_t* TOP = u"TOP";
    static constexpr const char16_t* BOTTOM = u"BOTTOM";
    static constexpr const char16_t* LEFT = u"LEFT";
    static constexpr const char16_t* RIGHT = u"RIGHT";

    // Made with platform::make: the picture is drawn, the life armed and the arrow registered
    // with the Animator once it is owned.
    JumpingArrow(platform::MakeKey makeKey, std::shared_ptr<platform::DisplayObject> obj, double lifeSeconds = 0,
                 const platform::String& side = TOP, bool doubleSize = false, const platform::String& label = {});
    ~JumpingArrow() override;
    void postConstruct() override;

    // "ArrowBottom" "BOTTOM", "ArrowLeft" "LEFT", "ArrowRight" "RIGHT", "ArrowTop" "TOP";
    // anything else throws "unknown arrow location!".
    static platform::String parseLocation(const platform::String& visual);
    // Places the arrow beside the object; call it once the arrow is on a layer.
    void calcLocation();
    bool advance() override;
    // Idempotent.
    void destroy() override;

    const platform::BitmapPtr& picture() const { return m_picture; }
    double startX() const { return m_startX; }
    double startY() const { return m_startY; }

private:
    void draw();

    std::shared_ptr<platform::DisplayObject> m_obj;
    platform::String m_side;
    bool m_doubleSize;
    platform::String m_label;
    double m_life;
    platform::BitmapPtr m_picture;
    double m_startX = 0;
    double m_startY = 0;
    int m_direction = -1;
    platform::TimerId m_lifeTimer = 0;
    bool m_destroyed = false;
};

using JumpingArrowPtr = std::shared_ptr<JumpingArrow>;

}  // namespace pimora
