/*
 * Renders every glow frame up front, then lets a timer swap the finished bitmaps. The constructor
 * starts the first round, tick() shows the next frame, and the timer's completion calls
 * startRound() again until destroy() or the destructor stops it.
 */
#include "pimora/pimoraTutorialModule/tutorialUtils/DimmingGlow.hpp"

#include "pimora/guiModule/gui/basic/GuiElement.hpp"
#include "pimora/guiModule/utils/DrawingTools.hpp"
#include "pimora/utils/BitmapTools.hpp"
#include "platform/display/GlowFilter.hpp"
#include "platform/events/TimerEvent.hpp"

namespace pimora {

double DimmingGlow::frameAlpha(int k) {
    // Mirrors the second half onto the first: k 15 becomes 5, and both give 0.1 + 0.09 * 5 = 0.55.
    // The last frame, 19, gives 0.19.
    if (k > GLOW_INTERVAL_NUMBER / 2) k = GLOW_INTERVAL_NUMBER - k;
    if (k == GLOW_INTERVAL_NUMBER / 2) return MAX_ALPHA;
    return MIN_ALPHA + 0.09 * k;
}

DimmingGlow::DimmingGlow(std::shared_ptr<GuiElement> element, uint32_t color)
    : m_element(std::move(element)), m_color(color) {
    // Taken before the glow layer joins the element, so the layer is not part of the picture.
    m_snapshot = DrawingTools::CreateBitmap(*m_element);
    m_layer = platform::make<platform::Sprite>();
    m_element->addChildAt(m_layer, 0);
    for (int k = 0; k < GLOW_INTERVAL_NUMBER; ++k) {
        auto copy = platform::make<platform::Bitmap>(m_snapshot->bitmapData());
        copy->setFilters({std::make_shared<platform::GlowFilter>(m_color, frameAlpha(k), 10, 10, 2, 1, false, true)});
        m_frames.push_back(BitmapTools::ReturnFilteredBitmap(*copy, 20, true));
    }
    startRound();
}

DimmingGlow::~DimmingGlow() {
    // The timer's handlers hold a bare this, so it must not fire once the object is gone.
    if (m_timer) m_timer->stop();
}

void DimmingGlow::startRound() {
    if (m_timer) m_timer->stop();
    m_counter = 0;
    // The repeat count equals the number of frames, which keeps the index in tick() between 0 and
    // 19.
    m_timer = std::make_shared<platform::Timer>(m_frameDelay, GLOW_INTERVAL_NUMBER);
    m_timer->addEventListener(platform::TimerEvent::TIMER, [this](platform::Event&) { tick(); });
    m_timer->addEventListener(platform::TimerEvent::TIMER_COMPLETE, [this](platform::Event&) { startRound(); });
    m_timer->start();
}

void DimmingGlow::tick() {
    if (!m_layer) return;
    const int previous = m_counter - 1;  // shown at the previous tick (-1: none in this round)
    ++m_counter;
    const platform::BitmapPtr& frame = m_frames[m_counter - 1];
    // Centres the frame on the snapshot: a frame 40 wider gets x -20.
    frame->setX((m_snapshot->width() - frame->width()) / 2);
    frame->setY((m_snapshot->height() - frame->height()) / 2);
    m_layer->addChild(frame);
    // Frames 1 to 18 go once their successor is up; 0 and 19 fail the range test and stay.
    if (previous >= 1 && previous <= GLOW_INTERVAL_NUMBER - 2 && m_frames[previous]->parent() == m_layer.get())
        m_layer->removeChild(m_frames[previous]);
}

void DimmingGlow::destroy() {
    // After the first call the layer is null, so a second call finds nothing to undo and tick()
    // returns early.
    if (m_layer) {
        m_layer->removeChildren();
        if (auto* p = m_layer->parent()) p->removeChild(m_layer);
    }
    if (m_timer) m_timer->stop();
    m_timer.reset();
    m_frames.clear();
    m_snapshot.reset();
    m_element.reset();
    m_layer.reset();
}

}  // namespace pimora
