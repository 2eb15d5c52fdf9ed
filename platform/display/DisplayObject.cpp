/*
 * Keeps an object's placement, works out its bounds and hit tests, and records changes for the
 * renderer. Setters store a value and then stamp a fresh number, from one counter shared by the
 * whole process, up the parent links; the hit-test cache compares these stamps to know when it is
 * stale. The local matrix is composed on demand from position, scales, rotations and skew, and
 * conversions between spaces chain those matrices towards the root. Bounds are contentBounds()
 * mapped by such a matrix, and the width and height setters work backwards from bounds to a scale.
 */
#include "platform/display/DisplayObject.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Error.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/RenderCache.hpp"
#include "platform/display/RenderContext.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Transform.hpp"

namespace platform {

namespace {

// static-exempt: versions are unique for the process's life, so an object kept across a state
// reset never meets its own stamp again
uint64_t g_versionCounter = 0;

// Exact values at the quarter turns, so rotated bounds come out exact.
void sinCosDeg(double deg, double& s, double& c) {
    double r = std::fmod(deg, 360.0);
    // fmod keeps the sign of its input, so -90 becomes 270 here and still meets the exact case
    // below.
    if (r < 0) r += 360;
    if (r == 0) { s = 0; c = 1; return; }
    if (r == 90) { s = 1; c = 0; return; }
    if (r == 180) { s = 0; c = -1; return; }
    if (r == 270) { s = -1; c = 0; return; }
    double rad = deg * std::numbers::pi / 180;
    s = std::sin(rad);
    c = std::cos(rad);
}

double normaliseDegrees(double v) {
    // After fmod the value lies strictly between -360 and 360, so one turn either way is enough:
    // 270 becomes -90, and 540 becomes 180. Both 180 and -180 are kept as they are.
    v = std::fmod(v, 360.0);
    if (v > 180) v -= 360;
    else if (v < -180) v += 360;
    return v;
}

}  // namespace

DisplayObject::DisplayObject(MakeKey) {}

DisplayObject::~DisplayObject() {
    // The link back to the owner is a raw pointer, so it is cleared here in case the mask outlives
    // this object.
    if (m_mask) m_mask->m_maskOwner = nullptr;
    if (m_maskOwner && m_maskOwner->m_mask.get() == this) m_maskOwner->m_mask.reset();
}

std::shared_ptr<DisplayObjectContainer> DisplayObject::parentShared() const {
    if (!m_parent) return nullptr;
    // lock() gives null once the parent's last owner is gone, so the result can be null while
    // m_parent is still set.
    auto w = m_parent->weak_from_this().lock();
    return std::dynamic_pointer_cast<DisplayObjectContainer>(w);
}

DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->m_parent) o = o->m_parent;
    return const_cast<DisplayObject*>(o);
}

Stage* DisplayObject::stage() const { return dynamic_cast<Stage*>(root()); }

EventDispatcher* DisplayObject::eventParent() const { return m_parent; }

// --- change tracking

void DisplayObject::stamp(DisplayObject* o, uint64_t v) {
    for (; o; o = o->m_parent) {
        // An object already carrying v has had its ancestors handled in this round. The check
        // keeps shared ancestors from being walked twice and ends the recursion when a mask and
        // its owner lead back to each other.
        if (o->m_version == v) return;
        o->m_version = v;
        if (o->m_maskOwner) stamp(o->m_maskOwner, v);
    }
}

void DisplayObject::invalidate() {
    // A whole redraw covers whatever smaller areas were pending, so they are dropped before the
    // content version moves.
    m_partial.any = false;
    m_contentVersion = ++g_versionCounter;
    stamp(this, m_contentVersion);
}

void DisplayObject::invalidateArea(const Rectangle& local) {
    if (!m_partial.any) {
        // The base is the content version before the first partial change, and later areas only
        // widen the union. With content version 7, two calls leave base at 7 and an area holding
        // both rectangles, so a picture taken at 7 needs just that area repainted.
        m_partial = {true, m_contentVersion, local};
    } else {
        m_partial.area = m_partial.area.unionWith(local);
    }
    m_contentVersion = ++g_versionCounter;
    stamp(this, m_contentVersion);
}

void DisplayObject::invalidateChildren() { stamp(this, ++g_versionCounter); }

void DisplayObject::invalidatePlacement() {
    uint64_t v = ++g_versionCounter;
    // A root's placement has no parent to carry it (a stage's underlay moved must redraw).
    stamp(m_parent ? m_parent : this, v);
    // Stamping starts at the parent and so passes over this object's own mask link. The object it
    // masks has to be stamped separately, since moving a mask changes what that object shows.
    if (m_maskOwner) stamp(m_maskOwner, v);
}

void DisplayObject::placementChanged() {
    m_matrixValid = false;
    invalidatePlacement();
}

// --- placement

void DisplayObject::setX(double v) {
    // NaN and infinity are ignored because they would spread through the matrices of all
    // descendants, and an unchanged value returns early so that it causes no redraw.
    if (!std::isfinite(v) || v == m_x) return;
    m_x = v;
    placementChanged();
}

void DisplayObject::setY(double v) {
    if (!std::isfinite(v) || v == m_y) return;
    m_y = v;
    placementChanged();
}

void DisplayObject::setScaleX(double v) {
    if (!std::isfinite(v) || v == m_scaleX) return;
    m_scaleX = v;
    placementChanged();
}

void DisplayObject::setScaleY(double v) {
    if (!std::isfinite(v) || v == m_scaleY) return;
    m_scaleY = v;
    placementChanged();
}

void DisplayObject::setRotation(double v) {
    if (!std::isfinite(v)) return;
    // Normalising comes before the comparison, so setting 330 on an object already at -30 counts
    // as no change.
    v = normaliseDegrees(v);
    if (v == m_rotation) return;
    m_rotation = v;
    placementChanged();
}

void DisplayObject::setRotationX(double v) {
    if (!std::isfinite(v)) return;
    v = normaliseDegrees(v);
    if (v == m_rotationX) return;
    m_rotationX = v;
    placementChanged();
}

void DisplayObject::setRotationY(double v) {
    if (!std::isfinite(v)) return;
    v = normaliseDegrees(v);
    if (v == m_rotationY) return;
    m_rotationY = v;
    placementChanged();
}

void DisplayObject::setAlpha(double v) {
    // Only NaN is refused: infinity clamps to 1 or 0. The clamp applies to this setter alone, as
    // setColorTransform() stores its alpha multiplier as given.
    if (std::isnan(v)) return;
    v = std::clamp(v, 0.0, 1.0);
    if (v == m_colorTransform.alphaMultiplier) return;
    m_colorTransform.alphaMultiplier = v;
    invalidatePlacement();
}

void DisplayObject::setVisible(bool v) {
    if (v == m_visible) return;
    m_visible = v;
    invalidatePlacement();
}

void DisplayObject::setColorTransform(const ColorTransform& ct) {
    if (ct == m_colorTransform) return;
    m_colorTransform = ct;
    invalidatePlacement();
}

void DisplayObject::setCacheAsBitmap(bool v) {
    if (v == m_cacheAsBitmap) return;
    m_cacheAsBitmap = v;
    invalidate();
}

void DisplayObject::setBlendMode(String mode) {
    if (mode == m_blendMode) return;
    // The name is stored without being checked against the known modes.
    m_blendMode = std::move(mode);
    invalidatePlacement();
}

void DisplayObject::setMask(const DisplayObjectPtr& mask) {
    if (mask.get() == this || mask == m_mask) return;
    // A mask let go shows again where it is.
    DisplayObjectPtr released = m_mask;
    if (m_mask) m_mask->m_maskOwner = nullptr;
    if (mask && mask->m_maskOwner) {
        DisplayObject* other = mask->m_maskOwner;
        other->m_mask.reset();
        other->invalidate();
    }
    m_mask = mask;
    if (m_mask) m_mask->m_maskOwner = this;
    // The masked object needs its own content version moved, while the new and the released mask
    // only need their parents stamped, because whether they are drawn in place has changed. The
    // local copy keeps the released mask alive until then.
    invalidate();
    if (m_mask) m_mask->invalidatePlacement();
    if (released) released->invalidatePlacement();
}

FilterList DisplayObject::filters() const {
    FilterList out;
    for (auto& f : m_filters)
        if (f) out.push_back(f->clone());
    return out;
}

void DisplayObject::setFilters(const FilterList& filters) {
    m_filters.clear();
    for (auto& f : filters)
        if (f) m_filters.push_back(f->clone());
    invalidate();
}

Matrix DisplayObject::composeMatrix(double sx, double sy) const {
    double s, c;
    sinCosDeg(m_rotation, s, c);
    if (m_rotationY != 0) {
        double s2, c2;
        sinCosDeg(m_rotationY, s2, c2);
        // A turn out of the plane only shortens the axis: at 60 degrees the cosine is 0.5 and the
        // scale is halved, and past 90 degrees it turns negative and mirrors the content.
        sx *= c2;
    }
    if (m_rotationX != 0) {
        double s2, c2;
        sinCosDeg(m_rotationX, s2, c2);
        sy *= c2;
    }
    // The first pair is where the x axis lands and the second where the y axis lands. Rotation 90
    // with scales 2 and 3 gives (0, 2, -3, 0). With a skew, the y axis takes its own angle,
    // rotation plus skew.
    if (m_skew == 0) return Matrix(sx * c, sx * s, -sy * s, sy * c, m_x, m_y);
    double r2 = m_rotation * std::numbers::pi / 180 + m_skew;
    return Matrix(sx * c, sx * s, -sy * std::sin(r2), sy * std::cos(r2), m_x, m_y);
}

Matrix DisplayObject::matrix() const {
    if (!m_matrixValid) {
        // Composed only when a placement setter has cleared the flag; setMatrix() fills the cache
        // itself, so its exact values last until the next such change.
        m_matrix = composeMatrix(m_scaleX, m_scaleY);
        m_matrixValid = true;
    }
    return m_matrix;
}

void DisplayObject::setMatrix(const Matrix& m) {
    if (!std::isfinite(m.a) || !std::isfinite(m.b) || !std::isfinite(m.c) || !std::isfinite(m.d) ||
        !std::isfinite(m.tx) || !std::isfinite(m.ty))
        return;
    m_x = m.tx;
    m_y = m.ty;
    // Any shortening by these rotations is already part of the given matrix; leaving them set
    // would apply it a second time at the next compose.
    m_rotationX = m_rotationY = 0;
    double sx = std::hypot(m.a, m.b);
    double sy = std::hypot(m.c, m.d);
    // The rotation is read from the x axis, or from the y axis when the x axis has collapsed to
    // zero length. scaleX therefore never comes out negative: a matrix mirrored in x, (-1, 0, 0,
    // 1), reads as rotation 180 with scaleY -1.
    double r = sx != 0 ? std::atan2(m.b, m.a) : (sy != 0 ? std::atan2(-m.c, m.d) : 0);
    double r2 = sy != 0 ? std::atan2(-m.c, m.d) : r;
    double k = r2 - r;
    while (k > std::numbers::pi) k -= 2 * std::numbers::pi;
    while (k <= -std::numbers::pi) k += 2 * std::numbers::pi;
    // A mirrored y axis reads as a negative scaleY rather than a half-turn skew.
    if (std::abs(std::abs(k) - std::numbers::pi) < 1e-9) {
        sy = -sy;
        k = 0;
    }
    if (std::abs(k) < 1e-12) k = 0;
    m_scaleX = sx;
    m_scaleY = sy;
    m_rotation = normaliseDegrees(r * 180 / std::numbers::pi);
    m_skew = k;
    // Keep the exact matrix that was given.
    m_matrix = m;
    m_matrixValid = true;
    invalidatePlacement();
}

Matrix DisplayObject::matrixTo(const DisplayObject* ancestor) const {
    Matrix m = matrix();
    // Each parent's matrix is applied after those below it. The ancestor's own matrix is left out,
    // but with a null ancestor the root's is included.
    for (const DisplayObject* p = m_parent; p && p != ancestor; p = p->m_parent) m.concat(p->matrix());
    return m;
}

Matrix DisplayObject::concatenatedMatrix() const { return matrixTo(nullptr); }

ColorTransform DisplayObject::concatenatedColorTransform() const {
    ColorTransform ct = m_colorTransform;
    for (const DisplayObject* p = m_parent; p; p = p->m_parent) {
        ColorTransform outer = p->m_colorTransform;
        // The walk goes outwards, so the result so far is always the inner transformation and the
        // parent's the outer one; the order matters once offsets are involved.
        outer.concat(ct);
        ct = outer;
    }
    return ct;
}

Transform DisplayObject::transform() { return Transform(*this); }

// --- geometry

Matrix DisplayObject::relativeMatrix(const DisplayObject* target) const {
    if (!target || target == this) return Matrix();
    // For a target among the ancestors the matrices are simply chained, which needs no inverse and
    // so avoids its rounding.
    for (const DisplayObject* p = m_parent; p; p = p->m_parent)
        if (p == target) return matrixTo(target);
    // Otherwise the path runs up to the root and back down through the inverse of the target's
    // matrix. Two objects in separate trees are treated as if their roots shared one space.
    Matrix theirs = target->concatenatedMatrix();
    theirs.invert();
    return concatenatedMatrix() * theirs;
}

std::optional<Rectangle> DisplayObject::contentBounds(bool) const { return std::nullopt; }

void DisplayObject::renderContent(cairo_t*, const RenderContext&) {}

bool DisplayObject::hitTestLocal(double, double) const { return false; }

bool DisplayObject::subtreeBounds(const Matrix& toTarget, bool withStrokes, Rectangle& out) const {
    auto b = contentBounds(withStrokes);
    // The output is left untouched when there is no content, so callers start from an empty
    // rectangle.
    if (!b) return false;
    out = toTarget.transformRect(*b);
    return true;
}

Rectangle DisplayObject::boundsIn(const DisplayObject* target, bool withStrokes) const {
    Rectangle r;
    if (!subtreeBounds(relativeMatrix(target), withStrokes, r)) return {};
    return r;
}

Rectangle DisplayObject::getBounds(const DisplayObject* target) const { return boundsIn(target, true); }

Rectangle DisplayObject::getRect(const DisplayObject* target) const { return boundsIn(target, false); }

double DisplayObject::width() const {
    Rectangle r;
    // Measured through the local matrix, this is the width of the upright box in the parent's
    // space: content 100 by 50 turned 90 degrees has width 50.
    return subtreeBounds(matrix(), true, r) ? r.width : 0;
}

double DisplayObject::height() const {
    Rectangle r;
    return subtreeBounds(matrix(), true, r) ? r.height : 0;
}

double DisplayObject::setScaleFor(double target, double current, double at0, double at1) {
    // The extent grows linearly with the scale's size: extent = at0 + |scale| * (at1 - at0).
    double per = at1 - at0;
    // If the extent is 10 at scale 0 and 110 at scale 1, a target of 60 gives 0.5. A target below
    // 10 cannot be reached and gives 0. The sign of the current scale is kept, so a mirrored
    // object stays mirrored.
    double size = per > 1e-12 ? std::max(0.0, (target - at0) / per) : 0;
    return current < 0 ? -size : size;
}

void DisplayObject::setWidth(double v) {
    if (!std::isfinite(v)) return;
    Rectangle r0, r1, own;
    // The width is measured at x scales 0 and 1 with everything else as it stands. The first
    // measurement is what the other axis contributes once the object is turned; without content
    // there is nothing to scale.
    if (!subtreeBounds(composeMatrix(0, m_scaleY), true, r0)) return;
    subtreeBounds(composeMatrix(1, m_scaleY), true, r1);
    if (r1.width - r0.width > 1e-9 * std::max(1.0, r1.width)) {
        setScaleX(setScaleFor(v, m_scaleX, r0.width, r1.width));
        return;
    }
    // Turned a quarter turn, scaleX no longer reaches the width: the runtime then scaled by
    // the content's own height.
    double s, c;
    sinCosDeg(m_rotation, s, c);
    // When scaleX has no effect for another reason, such as content without any width, the scale
    // is left alone.
    if (std::abs(c) > 1e-9) return;
    subtreeBounds(Matrix(), true, own);
    if (own.height > 0) setScaleX(m_scaleX < 0 ? -v / own.height : v / own.height);
}

void DisplayObject::setHeight(double v) {
    if (!std::isfinite(v)) return;
    Rectangle r0, r1, own;
    // The same steps as in setWidth() with the axes exchanged, so at a quarter turn the content's
    // own width is the divisor.
    if (!subtreeBounds(composeMatrix(m_scaleX, 0), true, r0)) return;
    subtreeBounds(composeMatrix(m_scaleX, 1), true, r1);
    if (r1.height - r0.height > 1e-9 * std::max(1.0, r1.height)) {
        setScaleY(setScaleFor(v, m_scaleY, r0.height, r1.height));
        return;
    }
    double s, c;
    sinCosDeg(m_rotation, s, c);
    if (std::abs(c) > 1e-9) return;
    subtreeBounds(Matrix(), true, own);
    if (own.width > 0) setScaleY(m_scaleY < 0 ? -v / own.width : v / own.width);
}

Rectangle DisplayObject::globalBounds() const {
    Rectangle r;
    if (!subtreeBounds(concatenatedMatrix(), true, r)) return {};
    return r;
}

Point DisplayObject::localToGlobal(const Point& p) const { return concatenatedMatrix().transformPoint(p); }

Point DisplayObject::globalToLocal(const Point& p) const {
    return concatenatedMatrix().inverted().transformPoint(p);
}

double DisplayObject::mouseX() const {
    Stage* s = stage();
    // Off the stage there is no stage to ask, so the last known pointer position is used.
    Point g = s ? Point(s->pointerX(), s->pointerY()) : Stage::lastPointer();
    return globalToLocal(g).x;
}

double DisplayObject::mouseY() const {
    Stage* s = stage();
    Point g = s ? Point(s->pointerX(), s->pointerY()) : Stage::lastPointer();
    return globalToLocal(g).y;
}

bool DisplayObject::hitTestSubtree(const Point& local, const Point& global, bool honourVisible) const {
    if (honourVisible && !m_visible) return false;
    // The mask may sit elsewhere in the tree, so the global point is mapped into its own space.
    // Its visibility is ignored, because a hidden mask still cuts.
    if (m_mask && !m_mask->hitTestSubtree(m_mask->globalToLocal(global), global, false)) return false;
    return hitTestLocal(local.x, local.y);
}

DisplayObject::HitBounds DisplayObject::hitBounds() const {
    // These bounds are in the object's own space, so moving the object itself does not spoil them,
    // while moving a child stamps this object and does.
    if (m_hitBounds.version == m_version) return m_hitBounds;
    const uint64_t version = m_version;
    HitBounds b;
    b.version = version;
    auto add = [&b](const Rectangle& r) {
        if (!b.any) {
            b.x0 = r.x, b.y0 = r.y, b.x1 = r.right(), b.y1 = r.bottom();
            b.any = true;
            return;
        }
        b.x0 = std::min(b.x0, r.x), b.y0 = std::min(b.y0, r.y);
        b.x1 = std::max(b.x1, r.right()), b.y1 = std::max(b.y1, r.bottom());
    };
    if (hitsBeyondBounds()) {
        b.unbounded = true;
    } else {
        // A pixel of slack: a shape's hit test reaches that far past its bounds.
        if (auto own = contentBounds(true)) add(Rectangle(own->x - 1, own->y - 1, own->width + 2, own->height + 2));
        if (const DisplayObjectContainer* c = asContainer()) {
            for (const auto& child : c->children()) {
                // Hidden children and masks are not taken into account, which can only make the
                // box too large. That costs an extra hit test but never loses a hit.
                const HitBounds cb = child->hitBounds();
                if (cb.unbounded) {
                    b.unbounded = true;
                    break;
                }
                // The child's slack is scaled along with it: content from 0 to 10 is kept as -1 to
                // 11, and a child at scale 2 adds -2 to 22.
                if (cb.any) add(child->matrix().transformRect(Rectangle(cb.x0, cb.y0, cb.x1 - cb.x0, cb.y1 - cb.y0)));
            }
        }
    }
    // Content that laid itself out meanwhile (a text field) has a new version: asked again next time.
    if (m_version == version) m_hitBounds = b;
    return b;
}

bool DisplayObject::boundsMayHold(const Point& p) const {
    const HitBounds b = hitBounds();
    if (b.unbounded) return true;
    if (!b.any) return false;
    const Rectangle r = matrix().transformRect(Rectangle(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0));
    // Edges count as inside, and a turned subtree is tested by its upright box, so true means only
    // that a full hit test is needed.
    return p.x >= r.x && p.y >= r.y && p.x <= r.right() && p.y <= r.bottom();
}

bool DisplayObject::hitTestPoint(double x, double y, bool shapeFlag) const {
    if (!shapeFlag) return globalBounds().contains(x, y);
    Point g(x, y);
    // Visibility is not honoured here, so a hidden object can still be hit by this query.
    return hitTestSubtree(globalToLocal(g), g, false);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    // Upright boxes are compared, so two turned shapes can count as hitting without touching.
    return globalBounds().intersects(other.globalBounds());
}

// --- properties by name

const PropertyTable& DisplayObject::properties() {
    static const PropertyTable t = [] {
        PropertyTable p;
        // The table is built once, on first use. Pointers to virtual members still reach
        // overrides, so a subclass with its own x or width needs no new entry. The two pointer
        // positions are given a getter only.
        p.add(u"x", &DisplayObject::x, &DisplayObject::setX)
            .add(u"y", &DisplayObject::y, &DisplayObject::setY)
            .add(u"width", &DisplayObject::width, &DisplayObject::setWidth)
            .add(u"height", &DisplayObject::height, &DisplayObject::setHeight)
            .add(u"scaleX", &DisplayObject::scaleX, &DisplayObject::setScaleX)
            .add(u"scaleY", &DisplayObject::scaleY, &DisplayObject::setScaleY)
            .add(u"rotation", &DisplayObject::rotation, &DisplayObject::setRotation)
            .add(u"rotationX", &DisplayObject::rotationX, &DisplayObject::setRotationX)
            .add(u"rotationY", &DisplayObject::rotationY, &DisplayObject::setRotationY)
            .add(u"alpha", &DisplayObject::alpha, &DisplayObject::setAlpha)
            .add(u"visible", &DisplayObject::visible, &DisplayObject::setVisible)
            .add(u"cacheAsBitmap", &DisplayObject::cacheAsBitmap, &DisplayObject::setCacheAsBitmap)
            .add(u"mouseX", &DisplayObject::mouseX)
            .add(u"mouseY", &DisplayObject::mouseY);
        // The casts are unchecked, so this table must only be used with hosts that really are
        // display objects.
        p.add(
            u"name", [](const PropertyHost& h) { return Value(static_cast<const DisplayObject&>(h).name()); },
            [](PropertyHost& h, const Value& v) { static_cast<DisplayObject&>(h).setName(v.toString()); });
        p.add(
            u"blendMode", [](const PropertyHost& h) { return Value(static_cast<const DisplayObject&>(h).blendMode()); },
            [](PropertyHost& h, const Value& v) { static_cast<DisplayObject&>(h).setBlendMode(v.toString()); });
        return p;
    }();
    return t;
}

}  // namespace platform
