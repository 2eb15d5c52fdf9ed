/*
 * Forwards bounds, drawing and hit tests to one Graphics object, whose callback invalidates the
 * shape so that an edit to the drawing counts as a change.
 */
#include "platform/display/Shape.hpp"

#include "platform/display/RenderContext.hpp"

namespace platform {

Shape::Shape(MakeKey makeKey) : DisplayObject(makeKey), m_graphics([this] { invalidate(); }) {}

std::optional<Rectangle> Shape::contentBounds(bool withStrokes) const { return m_graphics.bounds(withStrokes); }

void Shape::renderContent(cairo_t* cr, const RenderContext& ctx) { m_graphics.render(cr, ctx); }

bool Shape::hitTestLocal(double x, double y) const { return m_graphics.hitTest(x, y); }

}  // namespace platform
