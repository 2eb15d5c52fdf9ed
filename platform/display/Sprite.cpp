#include "platform/display/Sprite.hpp"

#include "platform/display/RenderContext.hpp"
#include "platform/display/Stage.hpp"

namespace platform {

Sprite::Sprite(MakeKey makeKey) : DisplayObjectContainer(makeKey), m_graphics([this] { invalidate(); }) {}

std::optional<Rectangle> Sprite::contentBounds(bool withStrokes) const { return m_graphics.bounds(withStrokes); }

void Sprite::renderContent(cairo_t* cr, const RenderContext& ctx) { m_graphics.render(cr, ctx); }

bool Sprite::hitTestLocal(double x, double y) const { return m_graphics.hitTest(x, y); }

void Sprite::setHitArea(std::shared_ptr<Sprite> area) {
    if (area == m_hitArea) return;
    m_hitArea = std::move(area);
    invalidateChildren();  // nothing to draw, but the pointer's target may change
}

bool Sprite::ownHit(const Point& local, const Point& global) const {
    if (!m_hitArea) return hitTestLocal(local.x, local.y);
    // A hit area off this tree moves without this tree's version moving: the stage has to test
    // again each frame.
    if (m_hitArea->root() != root())
        if (Stage* s = stage()) s->hitTestedOffTree();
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
