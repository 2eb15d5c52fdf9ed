#pragma once
// A display object that is only vector drawing (it takes no input itself; its parent does).
#include "platform/display/DisplayObject.hpp"
#include "platform/display/Graphics.hpp"

namespace platform {

class Shape : public DisplayObject {
public:
    explicit Shape(MakeKey makeKey);

    Graphics& graphics() { return m_graphics; }
    const Graphics& graphics() const { return m_graphics; }

    std::optional<Rectangle> contentBounds(bool withStrokes) const override;
    void renderContent(cairo_t* cr, const RenderContext& ctx) override;
    bool hitTestLocal(double x, double y) const override;

private:
    Graphics m_graphics;
};

using ShapePtr = std::shared_ptr<Shape>;

}  // namespace platform
