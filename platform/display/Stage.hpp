#pragma once
// The root of what is shown. The host sets its size and the pointer position; the input layer
// routes events with objectUnderPoint() and keeps the focus here. Made with make<Stage>(), it
// gives the process's runtime a render hook, so every frame ends with a render of the stage
// when something changed since the last one.
#include <functional>
#include <memory>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/InteractiveObject.hpp"

namespace platform {

class Renderer;
class Runtime;

namespace StageScaleMode {
inline constexpr char16_t EXACT_FIT[] = u"exactFit";
inline constexpr char16_t NO_BORDER[] = u"noBorder";
inline constexpr char16_t NO_SCALE[] = u"noScale";
inline constexpr char16_t SHOW_ALL[] = u"showAll";
}  // namespace StageScaleMode
namespace StageAlign {
inline constexpr char16_t TOP_LEFT[] = u"TL";
inline constexpr char16_t TOP[] = u"T";
inline constexpr char16_t LEFT[] = u"L";
}  // namespace StageAlign

class Stage : public DisplayObjectContainer {
public:
    explicit Stage(MakeKey makeKey, int stageWidth = 450, int stageHeight = 800);
    ~Stage() override;
    void postConstruct() override;

    int stageWidth() const { return m_stageWidth; }
    int stageHeight() const { return m_stageHeight; }
    // For the host: a new size raises "resize".
    void setStageSize(int width, int height);
    const String& scaleMode() const { return m_scaleMode; }
    void setScaleMode(String mode) { m_scaleMode = std::move(mode); }
    const String& align() const { return m_align; }
    void setAlign(String align) { m_align = std::move(align); }
    // The runtime's frame rate (30 unless set).
    double frameRate() const;
    void setFrameRate(double fps);
    // The background colour (RGB).
    uint32_t color() const { return m_color; }
    void setColor(uint32_t rgb);

    // The focused object, held weakly (null once it is gone).
    std::shared_ptr<InteractiveObject> focus() const { return m_focus.lock(); }
    void setFocus(const std::shared_ptr<InteractiveObject>& object);
    // Told after every change of the focus (the input layer raises its events from here).
    using FocusHook = std::function<void(InteractiveObject* previous, InteractiveObject* next)>;
    void setFocusHook(FocusHook hook) { m_focusHook = std::move(hook); }
    // Opens the soft keyboard for an object of this stage (InteractiveObject::requestSoftKeyboard).
    // The input layer sets it; without it nothing opens.
    using SoftKeyboardHook = std::function<bool(InteractiveObject& object)>;
    void setSoftKeyboardHook(SoftKeyboardHook hook) { m_softKeyboardHook = std::move(hook); }
    bool requestSoftKeyboard(InteractiveObject& object) { return m_softKeyboardHook && m_softKeyboardHook(object); }
    const Rectangle& softKeyboardRect() const { return m_softKeyboardRect; }
    void setSoftKeyboardRect(const Rectangle& r) { m_softKeyboardRect = r; }

    // The pointer position in stage pixels, set by the host's input.
    void setPointer(double x, double y);
    double pointerX() const { return m_pointerX; }
    double pointerY() const { return m_pointerY; }
    // The position last given to any stage (what objects off the stage measure from).
    static Point lastPointer();

    // The GPU layer's root, drawn over the background colour and beneath the children in the
    // same pixel space (null when that layer was never started). A change in it renders a frame.
    const DisplayObjectPtr& underlay() const { return m_underlay; }
    void setUnderlay(DisplayObjectPtr root);
    // Told of every left-button pointer action the host routes here, after the display tree
    // has had it (the GPU layer turns them into touches).
    enum class PointerAction { Down, Move, Up };
    using PointerTap = std::function<void(PointerAction action, double x, double y, bool buttonHeld)>;
    void setPointerTap(PointerTap tap) { m_pointerTap = std::move(tap); }
    void tapPointer(PointerAction action, double x, double y, bool buttonHeld) {
        if (m_pointerTap) m_pointerTap(action, x, y, buttonHeld);
    }

    // The deepest display object under a stage point (see DisplayObjectContainer), or null.
    DisplayObject* objectUnderPoint(double x, double y);
    // Whether the answer of objectUnderPoint at a point can be kept while the stage's version
    // stays: not when it consulted a hit area off the stage's tree (which moves unseen).
    bool hitTestKeepable() const { return !m_hitOffTree; }
    void hitTestedOffTree() const { m_hitOffTree = true; }

    Renderer& renderer() { return *m_renderer; }
    // Renders now if anything changed since the last render; true when it drew.
    bool render();
    // The render hook (make<Stage>() attaches it to the process's runtime).
    void attachToRuntime(Runtime& runtime);
    void detachFromRuntime();

    double x() const override { return 0; }
    void setX(double) override {}
    double y() const override { return 0; }
    void setY(double) override {}

    // Properties by name: this class's and its bases', through the setters above.
    static const PropertyTable& properties();

protected:
    const PropertyTable& propertyTable() const override { return properties(); }

private:
    int m_stageWidth;
    int m_stageHeight;
    String m_scaleMode = StageScaleMode::SHOW_ALL;
    String m_align;
    uint32_t m_color = 0xFFFFFF;
    std::weak_ptr<InteractiveObject> m_focus;
    FocusHook m_focusHook;
    SoftKeyboardHook m_softKeyboardHook;
    Rectangle m_softKeyboardRect;
    double m_pointerX = 0;
    double m_pointerY = 0;
    DisplayObjectPtr m_underlay;
    PointerTap m_pointerTap;
    std::unique_ptr<Renderer> m_renderer;
    Runtime* m_runtime = nullptr;
    uint64_t m_hook = 0;
    mutable bool m_hitOffTree = false;
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace platform
