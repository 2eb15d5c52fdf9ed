#pragma once
// A container with its own vector drawing, drawn beneath its children.
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/display/Drag.hpp"

namespace platform {

class Sprite : public DisplayObjectContainer {
public:
    explicit Sprite(MakeKey makeKey);

    Graphics& graphics() { return m_graphics; }
    const Graphics& graphics() const { return m_graphics; }
    bool buttonMode() const { return m_buttonMode; }
    void setButtonMode(bool v) { m_buttonMode = v; }
    bool useHandCursor() const { return m_useHandCursor; }
    void setUseHandCursor(bool v) { m_useHandCursor = v; }
    // Another sprite whose shapes take this sprite's pointer input instead of its own drawing.
    const std::shared_ptr<Sprite>& hitArea() const { return m_hitArea; }
    void setHitArea(std::shared_ptr<Sprite> area);
    // Follows the pointer until stopDrag (the input layer moves it; see Drag). stopDrag ends
    // only this sprite's drag.
    void startDrag(bool lockCenter = false, const std::optional<Rectangle>& bounds = std::nullopt) {
        Drag::start(*this, lockCenter, bounds);
    }
    void stopDrag() {
        if (Drag::dragged() == this) Drag::stop();
    }

    std::optional<Rectangle> contentBounds(bool withStrokes) const override;
    void renderContent(cairo_t* cr, const RenderContext& ctx) override;
    bool hitTestLocal(double x, double y) const override;

    // Properties by name: this class's and its bases', through the setters above.
    static const PropertyTable& properties();

protected:
    const PropertyTable& propertyTable() const override { return properties(); }

protected:
    bool ownHit(const Point& local, const Point& global) const override;
    bool hitAreaReplacesChildren() const override { return m_hitArea != nullptr; }
    bool hitsBeyondBounds() const override { return m_hitArea != nullptr; }

private:
    Graphics m_graphics;
    bool m_buttonMode = false;
    bool m_useHandCursor = true;
    std::shared_ptr<Sprite> m_hitArea;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace platform
