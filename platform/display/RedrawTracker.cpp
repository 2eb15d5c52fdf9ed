/*
 * Finds which parts of a stage need repainting by comparing its display tree with a snapshot from
 * the last frame. update() is the entry: it rebuilds the snapshot and returns the whole stage when
 * owner, size or colour changed, and otherwise walks old and new nodes together through
 * diffChildren() and diff(), which collect areas in m_dirty for merge() to reduce. For a shown
 * node, head() takes the placement, ownArea() the content and finish() the total, in that order. A
 * node keeps its last area, so the place of an object that is gone can still be repainted.
 */
#include "platform/display/RedrawTracker.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/display/DisplayObject.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Stage.hpp"

namespace platform {

namespace {

// Antialiased edges, hairlines and smoothed pictures reach a little past the bounds.
constexpr double kEdge = 2;
// Areas merge when their union wastes at most this share over their sum...
constexpr double kMergeWaste = 1.3;
// ...and a frame repaints at most this many rectangles.
constexpr size_t kMaxAreas = 8;

// Rounds outwards to whole pixels, then adds the margin: x 10.3 with width 5 and margin 2 covers 8
// to 18.
RedrawTracker::Area areaOf(const Rectangle& r, double margin) {
    RedrawTracker::Area a;
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height)) {
        // Reaching past any stage: clamped when the areas are put inside the stage.
        a.x0 = a.y0 = -(1 << 30);
        a.x1 = a.y1 = 1 << 30;
        return a;
    }
    // Limited before the cast, as converting a double outside int's range is undefined; 2^30 also
    // leaves room for filters to widen the area later.
    auto clampInt = [](double v) { return int(std::clamp(v, -1073741824.0, 1073741824.0)); };
    a.x0 = clampInt(std::floor(r.x) - margin);
    a.y0 = clampInt(std::floor(r.y) - margin);
    a.x1 = clampInt(std::ceil(r.right()) + margin);
    a.y1 = clampInt(std::ceil(r.bottom()) + margin);
    return a;
}

// Widens a subtree's area by what its filters reach beyond it.
void widenByFilters(RedrawTracker::Area& a, const DisplayObject& o) {
    // Widening would turn an area with nothing drawn into a real one. The extents of several
    // filters are added up.
    if (a.empty()) return;
    for (auto& f : o.filterList()) {
        auto e = f->extent();
        a.x0 -= e.left;
        a.y0 -= e.top;
        a.x1 += e.right;
        a.y1 += e.bottom;
    }
}

}  // namespace

// The result of such an object depends on more than its own pixels, so diff() repaints it whole
// after a change inside.
bool RedrawTracker::drawnApart(const DisplayObject& o) {
    return o.mask() || !o.filterList().empty() || o.cacheAsBitmap() ||
           (o.blendMode() != BlendMode::NORMAL && o.blendMode() != u"");
}

// Measures the live tree without the snapshot; m must already include o's own matrix. Hidden
// children and those used as masks are left out, while o itself is measured even when hidden.
RedrawTracker::Area RedrawTracker::drawnArea(const DisplayObject& o, const Matrix& m) {
    Area a;
    if (auto b = o.contentBounds(true)) a = areaOf(m.transformRect(*b), kEdge);
    if (auto* c = o.asContainer())
        for (const auto& kid : c->children())
            if (kid->visible() && !kid->maskOwner()) a.add(drawnArea(*kid, kid->matrix() * m));
    widenByFilters(a, o);
    return a;
}

void RedrawTracker::Area::add(const Area& o) {
    // An empty area must not take part, or its corners would stretch the union: nothing plus
    // 50..60 stays 50..60.
    if (o.empty()) return;
    if (empty()) {
        *this = o;
        return;
    }
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
}

void RedrawTracker::mark(const Area& a) {
    if (!a.empty()) m_dirty.push_back(a);
}

// Everything of the node but its children and areas.
RedrawTracker::Node RedrawTracker::head(const std::shared_ptr<DisplayObject>& o, const Matrix& parentMatrix,
                                        const ColorTransform& parentCt) {
    Node n;
    n.ptr = o.get();
    n.version = o->version();
    n.contentVersion = o->contentVersion();
    n.matrix = o->matrix() * parentMatrix;
    n.colorTransform = parentCt;
    if (!o->colorTransform().isIdentity()) n.colorTransform.concat(o->colorTransform());
    n.layered = drawnApart(*o);
    if (n.layered) n.blendMode = o->blendMode();  // the others all draw over
    if (const auto& m = o->mask()) {
        n.mask = m.get();
        // The mask may sit elsewhere in the tree, so its full placement and version are kept here;
        // this object's own version need not move with them.
        n.maskMatrix = m->concatenatedMatrix();
        n.maskVersion = m->version();
    }
    const ColorTransform& ct = n.colorTransform;
    const double det = n.matrix.determinant();
    // Not shown means that no pixel can result: hidden, used as a mask, alpha that cannot rise
    // above 0, or a matrix that flattens or is not finite. Multiplier 0 with alpha offset 40 still
    // counts as shown.
    n.shown = o->visible() && !o->maskOwner() && !(ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0) && det != 0 &&
              std::isfinite(det) && std::isfinite(n.matrix.tx) && std::isfinite(n.matrix.ty);
    return n;
}

// Clears the pending partial area, so diff() must copy that before calling this.
void RedrawTracker::ownArea(Node& n, DisplayObject& o) {
    n.own = Area();
    if (auto b = o.contentBounds(true)) n.own = areaOf(n.matrix.transformRect(*b), kEdge);
    o.m_partial.any = false;  // taken in with the whole content
}

// Needs own and children filled in. own stays free of filters and children so that diff() can
// compare the content's bounds alone; whole is what gets repainted when the node changes place or
// goes.
void RedrawTracker::finish(Node& n, DisplayObject& o) {
    n.whole = n.own;
    n.masksBelow = n.mask != nullptr;
    for (const Node& c : n.children) {
        n.whole.add(c.whole);
        n.masksBelow = n.masksBelow || c.masksBelow;
    }
    widenByFilters(n.whole, o);
    if (!n.shown) n.whole = Area();
    o.m_drawn = {m_owner, n.whole.x0, n.whole.y0, n.whole.x1, n.whole.y1};
}

RedrawTracker::Node RedrawTracker::build(const std::shared_ptr<DisplayObject>& o, const Matrix& parentMatrix,
                                         const ColorTransform& parentCt) {
    Node n = head(o, parentMatrix, parentCt);
    n.object = o;
    // Children of a node that is not shown are not recorded; when it appears, diff() sees shown
    // change and builds them.
    if (n.shown) {
        ownArea(n, *o);
        if (auto* c = o->asContainer()) {
            n.children.reserve(c->children().size());
            for (const auto& kid : c->children()) n.children.push_back(build(kid, n.matrix, n.colorTransform));
        }
    }
    finish(n, *o);
    return n;
}

void RedrawTracker::diffChildren(std::vector<Node>& out, const std::vector<DisplayObjectPtr>& kids,
                                 std::vector<Node>&& before, const Matrix& parentMatrix,
                                 const ColorTransform& parentCt) {
    out.reserve(kids.size());
    // The children that kept their places (most often all of them) are compared in turn.
    size_t same = 0;
    for (; same < kids.size() && same < before.size(); ++same) {
        // A freed object's address may be reused by a new one, so equal pointers count only while
        // the old object lives.
        if (kids[same].get() != before[same].ptr || before[same].object.expired()) break;
        out.push_back(diff(std::move(before[same]), kids[same], parentMatrix, parentCt));
    }
    if (same == kids.size() && same == before.size()) return;
    std::unordered_map<const DisplayObject*, size_t> index;
    index.reserve(before.size() - same);
    for (size_t i = same; i < before.size(); ++i)
        if (!before[i].object.expired()) index.emplace(before[i].ptr, i);
    std::vector<bool> used(before.size(), false);
    std::fill(used.begin(), used.begin() + long(same), true);
    // Of the others, those kept in their order are compared; one that moved in front of or
    // behind others repaints where it was and where it is.
    size_t last = same ? same - 1 : 0;
    // Needed beside last, because last = 0 can mean that nothing is kept yet or that child 0 is.
    bool any = same > 0;
    for (size_t k = same; k < kids.size(); ++k) {
        const auto& kid = kids[k];
        auto it = index.find(kid.get());
        // Old [A, B, C] and new [B, A, C]: B is kept and last becomes 1, A at 0 is not past it and
        // repaints at both places, C at 2 is kept.
        if (it != index.end() && !used[it->second] && (!any || it->second > last)) {
            used[it->second] = true;
            last = it->second;
            any = true;
            out.push_back(diff(std::move(before[it->second]), kid, parentMatrix, parentCt));
            continue;
        }
        if (it != index.end() && !used[it->second]) {
            used[it->second] = true;
            mark(before[it->second].whole);
        }
        out.push_back(build(kid, parentMatrix, parentCt));
        mark(out.back().whole);
    }
    // What is left was removed or destroyed; its stored area is enough to repaint the place.
    for (size_t i = 0; i < before.size(); ++i)
        if (!used[i]) mark(before[i].whole);
}

RedrawTracker::Node RedrawTracker::diff(Node&& before, const std::shared_ptr<DisplayObject>& o,
                                        const Matrix& parentMatrix, const ColorTransform& parentCt) {
    Node n = head(o, parentMatrix, parentCt);
    // Compares what decides where and how the whole subtree appears. A difference here reaches the
    // descendants too, so the old and the new place are both repainted.
    const bool same = !before.object.expired() && before.ptr == n.ptr && before.matrix == n.matrix &&
                      before.colorTransform == n.colorTransform && before.shown == n.shown &&
                      before.layered == n.layered && before.blendMode == n.blendMode && before.mask == n.mask &&
                      (!n.mask || (before.maskMatrix == n.maskMatrix && before.maskVersion == n.maskVersion));
    if (!same) {
        mark(before.whole);
        n = build(o, parentMatrix, parentCt);
        mark(n.whole);
        return n;
    }
    // With equal versions the old subtree is reused as it is. A mask's placement does not move the
    // versions above it, so masksBelow forces the walk.
    if (before.version == n.version && !before.masksBelow) return std::move(before);
    n.object = std::move(before.object);
    if (!n.shown) {
        finish(n, *o);
        return n;
    }
    if (n.layered && before.version != n.version) {
        mark(before.whole);
        n = build(o, parentMatrix, parentCt);
        mark(n.whole);
        return n;
    }
    const size_t marked = m_dirty.size();
    if (before.contentVersion != n.contentVersion) {
        // Only the areas given to invalidateArea, when nothing else changed since and the
        // content keeps its bounds.
        const auto partial = o->m_partial;
        ownArea(n, *o);
        if (partial.any && partial.base == before.contentVersion && before.own == n.own) {
            mark(areaOf(n.matrix.transformRect(partial.area), kEdge));
        } else {
            mark(before.own);
            mark(n.own);
        }
    } else {
        n.own = before.own;
    }
    if (auto* c = o->asContainer())
        diffChildren(n.children, c->children(), std::move(before.children), n.matrix, n.colorTransform);
    finish(n, *o);
    // Inside an object drawn apart, any change redraws all of it.
    if (n.layered && m_dirty.size() != marked) {
        // Filters or blending can carry a child's change past the child's own area.
        mark(before.whole);
        mark(n.whole);
    }
    return n;
}

void RedrawTracker::noteTop(const Stage& stage) {
    m_stageVersion = stage.version();
    m_topMasks = std::any_of(m_top.begin(), m_top.end(), [](const Node& n) { return n.masksBelow; });
}

// Uses the areas of the last update(), the underlay first and then the stage's children in order;
// objects that are gone are skipped.
void RedrawTracker::meeting(const Area& area, std::vector<DisplayObjectPtr>& out) const {
    for (const auto* nodes : {&m_under, &m_top})
        for (const Node& n : *nodes)
            if (n.whole.intersects(area))
                if (auto o = n.object.lock()) out.push_back(std::move(o));
}

RedrawTracker::Area RedrawTracker::around(const Rectangle& r) { return areaOf(r, 0); }

std::vector<RedrawTracker::Area> RedrawTracker::update(Stage& stage, const void* owner, const std::vector<Area>& extra) {
    m_dirty.clear();
    const int w = std::max(1, stage.stageWidth()), h = std::max(1, stage.stageHeight());
    const Area all{0, 0, w, h};
    // Taken out first, since diffChildren() consumes the old nodes while appending the new ones to
    // an emptied list.
    std::vector<Node> before = std::move(m_top);
    m_top.clear();
    std::vector<Node> underBefore = std::move(m_under);
    m_under.clear();
    const DisplayObjectPtr& under = stage.underlay();
    if (!m_valid || owner != m_owner || w != m_width || h != m_height || stage.color() != m_color) {
        // Set before building, because finish() writes it into the m_drawn of the objects.
        m_owner = owner;
        if (under) m_under.push_back(build(under, Matrix(), ColorTransform()));
        m_top.reserve(stage.children().size());
        for (const auto& kid : stage.children()) m_top.push_back(build(kid, Matrix(), ColorTransform()));
        m_valid = true;
        m_width = w;
        m_height = h;
        m_color = stage.color();
        noteTop(stage);
        return {all};
    }
    if (under) {
        // Treated as a list of one, so a swapped underlay repaints the areas of both.
        diffChildren(m_under, {under}, std::move(underBefore), Matrix(), ColorTransform());
    } else {
        for (const Node& n : underBefore) mark(n.whole);
    }
    // The stage's version moves with any change below it but a mask's own placement.
    if (stage.version() == m_stageVersion && !m_topMasks)
        m_top = std::move(before);
    else
        diffChildren(m_top, stage.children(), std::move(before), Matrix(), ColorTransform());
    noteTop(stage);
    for (const Area& a : extra) mark(a);
    return merge(std::move(m_dirty), w, h);
}

std::vector<RedrawTracker::Area> RedrawTracker::merge(std::vector<Area> dirty, int w, int h) {
    // Inside the stage, then merged where little is wasted, then down to a few.
    std::vector<Area> areas;
    for (Area a : dirty) {
        a.x0 = std::max(a.x0, 0);
        a.y0 = std::max(a.y0, 0);
        a.x1 = std::min(a.x1, w);
        a.y1 = std::min(a.y1, h);
        if (!a.empty()) areas.push_back(a);
    }
    auto merged = [](const Area& a, const Area& b) {
        Area u = a;
        u.add(b);
        return u;
    };
    // Starts over after each merge, since a grown area may now pair with an earlier one. Two 10 x
    // 10 squares 2 apart have a union of 220 <= 1.3 * 200 and merge; 10 apart it is 300 > 260 and
    // they stay separate.
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < areas.size() && !again; ++i)
            for (size_t j = i + 1; j < areas.size() && !again; ++j) {
                Area u = merged(areas[i], areas[j]);
                if (double(u.pixels()) <= kMergeWaste * double(areas[i].pixels() + areas[j].pixels())) {
                    areas[i] = u;
                    areas.erase(areas.begin() + long(j));
                    again = true;
                }
            }
    }
    // The limit outweighs waste here: each round joins one pair, even a wasteful one, until few
    // enough are left.
    while (areas.size() > kMaxAreas) {
        size_t bi = 0, bj = 1;
        long long best = -1;
        for (size_t i = 0; i < areas.size(); ++i)
            for (size_t j = i + 1; j < areas.size(); ++j) {
                long long grow = merged(areas[i], areas[j]).pixels() - areas[i].pixels() - areas[j].pixels();
                if (best < 0 || grow < best) {
                    best = grow;
                    bi = i;
                    bj = j;
                }
            }
        areas[bi] = merged(areas[bi], areas[bj]);
        areas.erase(areas.begin() + long(bj));
    }
    return areas;
}

}  // namespace platform
