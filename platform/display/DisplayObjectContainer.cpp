/*
 * Keeps a container's ordered child list and each child's parent pointer in step, and answers
 * bounds and hit questions by walking the tree. Adding and removing check their arguments first,
 * then go through attach and detach, which raise events synchronously. Handlers may rearrange the
 * tree during those events, so both look at the child's parent again after dispatching. Hit tests
 * run from the last child to the first, because later children lie on top, and carry the point
 * into each child's space on the way down.
 */
#include "platform/display/DisplayObjectContainer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Error.hpp"
#include "platform/display/Stage.hpp"

namespace platform {

namespace {

[[noreturn]] void outOfBounds() { throw RangeError(u"The index is outside the container's children."); }
[[noreturn]] void notAChild() {
    throw ArgumentError(u"The object is not a child of this container.");
}
void checkNonNull(const DisplayObjectPtr& child) {
    if (!child) throw TypeError(u"A child is needed, not null.");
}

// The object and its descendants, parents before children, bottom child first.
void collect(const DisplayObjectPtr& o, std::vector<DisplayObjectPtr>& out) {
    out.push_back(o);
    if (auto* c = o->asContainer())
        for (auto& child : c->children()) collect(child, out);
}

// Raised while the subtree is on the stage: "addedToStage" after it arrived, "removedFromStage"
// before it leaves. An object a handler has meanwhile taken off the stage is left out.
void dispatchStageEvent(const DisplayObjectPtr& root, const char16_t* type) {
    // The list is complete before the first handler runs, so handlers can change child lists
    // without upsetting the loop, and its pointers keep each object alive until its turn.
    std::vector<DisplayObjectPtr> all;
    collect(root, all);
    for (auto& o : all)
        if (o->stage()) o->dispatch<Event>(String(type), false, false);
}

// A point in a child's space; false when the child is squashed flat (nothing of it can be hit).
bool toChild(const DisplayObject& c, const Point& p, Point& out) {
    Matrix m = c.matrix();
    double det = m.determinant();
    // The inverse divides by the determinant, so zero, NaN and infinity are refused before it is
    // formed. For a child at (10, 20) with scale 2, the parent's point (14, 26) comes out as (2,
    // 3).
    if (det == 0 || !std::isfinite(det)) return false;
    out = m.inverted().transformPoint(p);
    return true;
}

// Climbs from `of` to the root, so the cost grows with depth and not with the size of the subtree.
// A null `of` gives false.
bool isAncestorOrSelf(const DisplayObject* candidate, const DisplayObject* of) {
    for (const DisplayObject* p = of; p; p = p->parent())
        if (p == candidate) return true;
    return false;
}

}  // namespace

// Children held elsewhere outlive the container; their parent pointers would dangle if they were
// not cleared. No removal events are raised here.
DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& c : m_children) c->m_parent = nullptr;
}

// Returns the child count when the object is not found, so callers test for that or check the
// parent first.
size_t DisplayObjectContainer::indexOf(const DisplayObject* child) const {
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == child) return i;
    return m_children.size();
}

// Runs before anything changes, so a refused child leaves both lists as they were. The ancestor
// test prevents cycles, which would make the recursive walks endless; it also matches the
// container itself, hence the separate test before it.
void DisplayObjectContainer::checkChild(const DisplayObjectPtr& child) const {
    checkNonNull(child);
    if (child.get() == this)
        throw ArgumentError(u"An object cannot be its own child.");
    if (isAncestorOrSelf(child.get(), this))
        throw ArgumentError(u"An object cannot be added inside its own descendants.");
    if (dynamic_cast<const Stage*>(child.get())) throw ArgumentError(u"The stage is the root; it cannot be a child.");
}

void DisplayObjectContainer::attach(const DisplayObjectPtr& childRef, int index) {
    DisplayObjectPtr child = childRef;  // keep it alive through the handlers
    if (child->m_parent == this) {
        m_children.erase(m_children.begin() + long(indexOf(child.get())));
        // The erase has shortened the list. With [A, B, C], moving A to index 3 gives min(3, 2) =
        // 2 and the order [B, C, A].
        index = std::min(index, int(m_children.size()));
        m_children.insert(m_children.begin() + index, child);
        invalidateChildren();
        child->dispatch<Event>(String(EventType::ADDED), true, false);
        return;
    }
    if (child->m_parent) child->m_parent->detach(child);
    // A removal handler may have put it somewhere else; it stays there.
    if (child->m_parent) return;
    // The index was checked before the old parent's removal handlers ran, and they may have
    // shortened this list: 3 becomes 2 if only two children are left.
    index = std::clamp(index, 0, int(m_children.size()));
    m_children.insert(m_children.begin() + index, child);
    // Set before the event, so that it can bubble through this container and handlers see the new
    // parent.
    child->m_parent = this;
    invalidateChildren();
    child->dispatch<Event>(String(EventType::ADDED), true, false);
    // A handler of "added" may have moved the child on, in which case the stage event is not
    // raised from here.
    if (child->m_parent == this && stage()) dispatchStageEvent(child, EventType::ADDED_TO_STAGE);
}

void DisplayObjectContainer::detach(const DisplayObjectPtr& childRef) {
    // The argument may refer to the very slot erased below; the copy keeps the object alive until
    // its parent pointer is cleared.
    DisplayObjectPtr child = childRef;
    child->dispatch<Event>(String(EventType::REMOVED), true, false);
    // A handler that removed or moved the child has already completed the change, so there is
    // nothing left to take out.
    if (child->m_parent != this) return;
    if (Stage* s = stage()) {
        dispatchStageEvent(child, EventType::REMOVED_FROM_STAGE);
        // The focus cannot stay on something that leaves the stage.
        auto f = s->focus();
        bool inside = f && (f.get() == child.get() || (child->asContainer() && child->asContainer()->contains(f.get())));
        if (inside) s->setFocus(nullptr);
    }
    // The stage handlers get the same chance to move the child, so its parent is tested once more
    // before the list is touched.
    if (child->m_parent != this) return;
    size_t i = indexOf(child.get());
    if (i < m_children.size()) m_children.erase(m_children.begin() + long(i));
    child->m_parent = nullptr;
    invalidateChildren();
}

DisplayObjectPtr DisplayObjectContainer::addChild(const DisplayObjectPtr& child) {
    checkChild(child);
    // A child already here takes the last existing slot, a new one the slot after it: with three
    // children, 2 or 3.
    attach(child, child->m_parent == this ? int(m_children.size()) - 1 : int(m_children.size()));
    return child;
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(const DisplayObjectPtr& child, int index) {
    checkChild(child);
    // An index equal to the child count is allowed and appends.
    if (index < 0 || index > int(m_children.size())) outOfBounds();
    attach(child, index);
    return child;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObjectPtr& child) {
    checkNonNull(child);
    if (child->m_parent != this) notAChild();
    detach(child);
    return child;
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= int(m_children.size())) outOfBounds();
    DisplayObjectPtr child = m_children[size_t(index)];
    detach(child);
    return child;
}

void DisplayObjectContainer::removeChildren(int begin, int end) {
    int n = int(m_children.size());
    // An empty container accepts the default range quietly; without this, end would become -1 and
    // throw.
    if (n == 0 && begin == 0) return;
    // Only this default value stands for the last child; another end at or past the count throws.
    if (end == 0x7fffffff) end = n - 1;
    if (begin < 0 || end < 0 || begin > end || end >= n) outOfBounds();
    // Take the range as it is now; handlers may change the list meanwhile.
    std::vector<DisplayObjectPtr> doomed(m_children.begin() + begin, m_children.begin() + end + 1);
    for (auto& c : doomed)
        if (c->m_parent == this) detach(c);
}

// The index is the child's final position, because it is taken out before it is put back: moving A
// to 2 in [A, B, C, D] gives [B, C, A, D]. No event is raised.
void DisplayObjectContainer::setChildIndex(const DisplayObjectPtr& child, int index) {
    checkNonNull(child);
    if (child->m_parent != this) notAChild();
    if (index < 0 || index >= int(m_children.size())) outOfBounds();
    size_t cur = indexOf(child.get());
    if (int(cur) == index) return;
    DisplayObjectPtr keep = child;
    m_children.erase(m_children.begin() + long(cur));
    m_children.insert(m_children.begin() + index, keep);
    invalidateChildren();
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= int(m_children.size())) outOfBounds();
    return m_children[size_t(index)];
}

// Looks at direct children only; when names repeat, the lowest child wins.
DisplayObjectPtr DisplayObjectContainer::getChildByName(StringView name) const {
    for (auto& c : m_children)
        if (c->name() == name) return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObjectPtr& child) const {
    checkNonNull(child);
    if (child->m_parent != this) notAChild();
    return int(indexOf(child.get()));
}

void DisplayObjectContainer::swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b) {
    swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    int n = int(m_children.size());
    if (a < 0 || b < 0 || a >= n || b >= n) outOfBounds();
    if (a == b) return;
    std::swap(m_children[size_t(a)], m_children[size_t(b)]);
    invalidateChildren();
}

void DisplayObjectContainer::setMouseChildren(bool v) {
    if (v == m_mouseChildren) return;
    m_mouseChildren = v;
    invalidateChildren();  // nothing to draw, but the pointer's target may change
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    return object && isAncestorOrSelf(this, object);
}

bool DisplayObjectContainer::subtreeBounds(const Matrix& toTarget, bool withStrokes, Rectangle& out) const {
    bool any = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    auto add = [&](const Rectangle& r) {
        // The first rectangle sets the edges, so the origin is not drawn into the union. (10, 10,
        // 20, 20) and (25, 5, 10, 10) give (10, 5, 25, 25). With no rectangle at all, `out` is
        // left untouched.
        if (!any) {
            x0 = r.x; y0 = r.y; x1 = r.right(); y1 = r.bottom();
            any = true;
            return;
        }
        x0 = std::min(x0, r.x); y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.right()); y1 = std::max(y1, r.bottom());
    };
    if (auto own = contentBounds(withStrokes)) add(toTarget.transformRect(*own));
    Rectangle r;
    for (auto& c : m_children)
        if (c->subtreeBounds(c->matrix() * toTarget, withStrokes, r)) add(r);
    if (!any) return false;
    out = Rectangle(x0, y0, x1 - x0, y1 - y0);
    return true;
}

bool DisplayObjectContainer::hitTestSubtree(const Point& local, const Point& global, bool honourVisible) const {
    if (honourVisible && !visible()) return false;
    // The mask is tested from the global point, since it may sit elsewhere in the tree, and its
    // visibility is ignored.
    if (mask() && !mask()->hitTestSubtree(mask()->globalToLocal(global), global, false)) return false;
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        const auto& c = *it;
        Point cl;
        if (c->maskOwner() || !c->boundsMayHold(local) || !toChild(*c, local, cl)) continue;
        if (c->hitTestSubtree(cl, global, honourVisible)) return true;
    }
    return hitTestLocal(local.x, local.y);
}

bool DisplayObjectContainer::ownHit(const Point& local, const Point&) const { return hitTestLocal(local.x, local.y); }

// Tests visibility and masks for the children but not for this container itself; the recursion
// relies on the level above having done so.
DisplayObject* DisplayObjectContainer::objectUnderPoint(const Point& local, const Point& global) {
    for (size_t i = m_children.size(); i-- > 0;) {
        if (i >= m_children.size()) continue;
        DisplayObject* c = m_children[i].get();
        if (!c->visible() || c->maskOwner() || !c->boundsMayHold(local)) continue;
        if (c->mask() && !c->mask()->hitTestSubtree(c->mask()->globalToLocal(global), global, false)) continue;
        Point cl;
        if (!toChild(*c, local, cl)) continue;
        // Containers must be recognised first: they are interactive objects too, and the next
        // branch would test only their own content. A null answer from a subtree lets the search
        // go on to the child below.
        if (auto* sub = c->asContainer()) {
            if (sub->mouseChildren()) {
                if (DisplayObject* r = sub->objectUnderPoint(cl, global)) return r;
            } else if (sub->mouseEnabled() && sub->wholeHit(cl, global)) {
                return sub;
            }
        } else if (auto* io = dynamic_cast<InteractiveObject*>(c)) {
            if (io->mouseEnabled() && io->hitTestLocal(cl.x, cl.y)) return io;
        } else if (mouseEnabled() && c->hitTestLocal(cl.x, cl.y)) {
            return c;
        }
    }
    // The container's own content lies beneath its children, so it is tried last.
    if (mouseEnabled() && ownHit(local, global)) return this;
    return nullptr;
}

// Does not test this container's own visibility or mask; objectUnderPoint has done that before
// calling.
bool DisplayObjectContainer::wholeHit(const Point& local, const Point& global) const {
    if (ownHit(local, global)) return true;
    if (hitAreaReplacesChildren()) return false;
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        const auto& c = *it;
        Point cl;
        if (c->maskOwner() || !c->boundsMayHold(local) || !toChild(*c, local, cl)) continue;
        if (c->hitTestSubtree(cl, global, true)) return true;
    }
    return false;
}

const PropertyTable& DisplayObjectContainer::properties() {
    // Built once, on first use, and linked to the base class's table. numChildren is given no
    // setter.
    static const PropertyTable t = [] {
        PropertyTable p(&InteractiveObject::properties());
        p.add(u"mouseChildren", &DisplayObjectContainer::mouseChildren, &DisplayObjectContainer::setMouseChildren)
            .add(u"tabChildren", &DisplayObjectContainer::tabChildren, &DisplayObjectContainer::setTabChildren)
            .add(u"numChildren", &DisplayObjectContainer::numChildren);
        return p;
    }();
    return t;
}

}  // namespace platform
