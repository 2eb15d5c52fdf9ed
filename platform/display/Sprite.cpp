#include "platform/display/Sprite.hpp"

#include "platform/display/RenderContext.hpp"

namespace platform {

Sprite::Sprite(MakeKey makeKey) : DisplayObjectContainer(makeKey), m_graphics([this] { invalidate(); }) {}

std::optional<Rectangle> Sprite::contentBounds(bool withStrokes) const { return m_graphics.bounds(withStrokes); }

void Sprite::renderContent(cairo_t* cr, const RenderContext& ctx) { m_graphics.render(cr, ctx); }

bool Sprite::hitTestLocal(double x, double y) const { return m_graphics.hitTest(x, y); }

bool Sprite::ownHit(const Point& local, const Point& global) const {
    if (!m_hitArea) return hitTestLocal(local.x, local.y);
    return m_hitArea->hitTestSubtree(m_hitArea->globalToLocal(global), global, false);
}

const PropertyTable& Sprite::properties() {
    static const PropertyTable t = [] {
        PropertyTable p(&DisplayObjectContainer::properties());
        p.add(u"buttonMode", &Sprite::buttonMode, &Sprite::setButtonMode)
            .add(u"useHandCursor", &Sprite::useHandCursor, &Sprite::setUseHandCursor);
        return p;
    }();
    return t;
}

}  // namespace platform
