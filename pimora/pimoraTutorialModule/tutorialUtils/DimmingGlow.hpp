#pragma once
// A glow pulsing around a GUI element: 20 frames of the element's outline glow (alpha rising
// from 0.1 to 1 and falling again) rendered once, shown one every 50 ms in a layer inserted as
// the element's bottom-most child, the round repeating every second. The first and the last
// frame stay in the layer once shown, under the current one.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Bitmap.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/runtime/Timer.hpp"

namespace pimora {

class GuiElement;

class DimmingGlow {
public:
    static constexpr double GLOW_PERIOD_TIME = 1000;
    static constexpr int GLOW_INTERVAL_NUMBER = 20;
    static constexpr double MIN_ALPHA = 0.1;
    static constexpr double MAX_ALPHA = 1;

    DimmingGlow(std::shared_ptr<GuiElement> element, uint32_t color);
    ~DimmingGlow();
    DimmingGlow(const DimmingGlow&) = delete;
    DimmingGlow& operator=(const DimmingGlow&) = delete;

    // The alpha of frame k (0 to 19).
    static double frameAlpha(int k);
    void destroy();

    const platform::SpritePtr& glowLayer() const { return m_layer; }
    const std::vector<platform::BitmapPtr>& frames() const { return m_frames; }

private:
    void startRound();
    void tick();

    std::shared_ptr<GuiElement> m_element;
    platform::BitmapPtr m_snapshot;
    uint32_t m_color;
    std::vector<platform::BitmapPtr> m_frames;
    std::shared_ptr<platform::Timer> m_timer;
    double m_frameDelay = GLOW_PERIOD_TIME / GLOW_INTERVAL_NUMBER;
    platform::SpritePtr m_layer;
    int m_counter = 0;
};

using DimmingGlowPtr = std::shared_ptr<DimmingGlow>;

}  // namespace pimora
