/*
 * Ties a display tree to the runtime's frames: postConstruct registers a render hook that hands
 * the stage to its Renderer, and the destructor takes the hook away. Size, colour and focus
 * setters return early on an equal value, so only a real change invalidates or notifies. The
 * pointer position is kept both in the stage and in process-wide fields.
 */
#include "platform/display/Stage.hpp"
#include "platform/core/ProcessState.hpp"

#include <algorithm>

#include "platform/display/Renderer.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

namespace {
struct LastPointer {
    Point at;
};
ProcessFields<LastPointer> g_lastPointer;
}  // namespace

Stage::Stage(MakeKey makeKey, int stageWidth, int stageHeight)
    : DisplayObjectContainer(makeKey),
      m_stageWidth(std::max(0, stageWidth)),
      m_stageHeight(std::max(0, stageHeight)),
      m_renderer(std::make_unique<Renderer>()) {}

Stage::~Stage() { detachFromRuntime(); }

// Attaching needs shared_from_this(), which has no owner yet inside the constructor, so it waits
// until here.
void Stage::postConstruct() {
    DisplayObjectContainer::postConstruct();
    attachToRuntime(Runtime::instance());
}

// Detaching first keeps a stage to one hook at most, even when it is attached twice.
void Stage::attachToRuntime(Runtime& runtime) {
    detachFromRuntime();
    m_runtime = &runtime;
    // Held weakly, so the hook does not keep the stage alive; a call after its end does nothing.
    std::weak_ptr<Stage> self = std::dynamic_pointer_cast<Stage>(shared_from_this());
    m_hook = runtime.addRenderHook([self] {
        if (auto s = self.lock()) s->render();
    });
}

void Stage::detachFromRuntime() {
    // The runtime may have been replaced (tests) since: only the live one is told.
    if (m_runtime && m_runtime == Runtime::existing()) m_runtime->removeRenderHook(m_hook);
    // Clearing both makes a second detach harmless, as when the destructor follows an explicit
    // one.
    m_runtime = nullptr;
    m_hook = 0;
}

// Negative sizes become 0, so (-5, 600) is stored as 0 by 600. The new size is in place before the
// event goes out, so listeners read it.
void Stage::setStageSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == m_stageWidth && height == m_stageHeight) return;
    m_stageWidth = width;
    m_stageHeight = height;
    invalidate();
    dispatch<Event>(String(EventType::RESIZE), false, false);
}

double Stage::frameRate() const { return Runtime::instance().frameRate(); }

void Stage::setFrameRate(double fps) { Runtime::instance().setFrameRate(fps); }

void Stage::setColor(uint32_t rgb) {
    // Drops the top byte before comparing: 0xFF112233 equals a stored 0x112233 and causes no
    // redraw.
    rgb &= 0xFFFFFF;
    if (rgb == m_color) return;
    m_color = rgb;
    invalidate();
}

void Stage::setFocus(const std::shared_ptr<InteractiveObject>& object) {
    // The locked pointer keeps the old object alive through the hook. If it is already gone, this
    // is null, and setting null returns without a call.
    auto previous = m_focus.lock();
    if (previous == object) return;
    m_focus = object;
    if (m_focusHook) m_focusHook(previous.get(), object.get());
}

void Stage::setPointer(double x, double y) {
    m_pointerX = x;
    m_pointerY = y;
    g_lastPointer->at = Point(x, y);
}

Point Stage::lastPointer() { return g_lastPointer->at; }

DisplayObject* Stage::objectUnderPoint(double x, double y) {
    // Cleared before each test because Sprite::ownHit may set it on the way; hitTestKeepable()
    // therefore speaks of the latest call only.
    m_hitOffTree = false;
    Point p(x, y);
    return DisplayObjectContainer::objectUnderPoint(p, p);
}

bool Stage::render() { return m_renderer->renderStage(*this); }

const PropertyTable& Stage::properties() {
    static const PropertyTable t = [] {
        PropertyTable p(&DisplayObjectContainer::properties());
        p.add(
            u"stageWidth", [](const PropertyHost& h) { return Value(static_cast<const Stage&>(h).stageWidth()); },
            [](PropertyHost& h, const Value& v) {
                auto& s = static_cast<Stage&>(h);
                s.setStageSize(v.toInt32(), s.stageHeight());
            });
        p.add(
            u"stageHeight", [](const PropertyHost& h) { return Value(static_cast<const Stage&>(h).stageHeight()); },
            [](PropertyHost& h, const Value& v) {
                auto& s = static_cast<Stage&>(h);
                s.setStageSize(s.stageWidth(), v.toInt32());
            });
        p.add(u"frameRate", &Stage::frameRate, &Stage::setFrameRate).add(u"color", &Stage::color, &Stage::setColor);
        return p;
    }();
    return t;
}

// There is no equality check: even the same root set again forces the next render.
void Stage::setUnderlay(DisplayObjectPtr root) {
    m_underlay = std::move(root);
    m_renderer->invalidate();
}

}  // namespace platform
