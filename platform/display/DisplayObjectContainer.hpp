#pragma once
// A display object with children, bottom (index 0) to top. One parent per object: adding a
// child that has another parent takes it from there first; re-adding a child moves it to the
// top and raises "added" again. "added" (bubbling) and "removed" reach the child, and
// "addedToStage" / "removedFromStage" the child and every descendant, synchronously inside the
// change. The child operations are virtual; the library's own paths never call them, so an
// override sees only its callers' calls.
#include <vector>

#include "platform/display/InteractiveObject.hpp"

namespace platform {

class DisplayObjectContainer : public InteractiveObject {
public:
    explicit DisplayObjectContainer(MakeKey makeKey) : InteractiveObject(makeKey) {}
    ~DisplayObjectContainer() override;

    DisplayObjectContainer* asContainer() override { return this; }

    virtual DisplayObjectPtr addChild(const DisplayObjectPtr& child);
    virtual DisplayObjectPtr addChildAt(const DisplayObjectPtr& child, int index);
    virtual DisplayObjectPtr removeChild(const DisplayObjectPtr& child);
    virtual DisplayObjectPtr removeChildAt(int index);
    // Removes the children from begin to end, both included (end clamps to the last child).
    virtual void removeChildren(int beginIndex = 0, int endIndex = 0x7fffffff);
    virtual void setChildIndex(const DisplayObjectPtr& child, int index);
    DisplayObjectPtr getChildAt(int index) const;
    DisplayObjectPtr getChildByName(StringView name) const;
    int getChildIndex(const DisplayObjectPtr& child) const;
    void swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b);
    void swapChildrenAt(int a, int b);
    // The object itself or a descendant.
    bool contains(const DisplayObject* object) const;
    bool contains(const DisplayObjectPtr& object) const { return contains(object.get()); }
    int numChildren() const { return int(m_children.size()); }
    const std::vector<DisplayObjectPtr>& children() const { return m_children; }

    bool mouseChildren() const { return m_mouseChildren; }
    void setMouseChildren(bool v);
    bool tabChildren() const { return m_tabChildren; }
    void setTabChildren(bool v) { m_tabChildren = v; }

    // The deepest object under a point given in this container's space, for pointer input:
    // invisible objects and what masks cut away are skipped; a container whose mouseChildren
    // is off answers for its whole subtree; an interactive object whose mouseEnabled is off
    // (and, for shapes and bitmaps, a parent whose mouseEnabled is off) lets the point through
    // to what lies below. Null when nothing takes it.
    DisplayObject* objectUnderPoint(const Point& local, const Point& global);

    bool subtreeBounds(const Matrix& toTarget, bool withStrokes, Rectangle& out) const override;
    bool hitTestSubtree(const Point& local, const Point& global, bool honourVisible) const override;

    // Properties by name: this class's and its bases', through the setters above.
    static const PropertyTable& properties();

protected:
    const PropertyTable& propertyTable() const override { return properties(); }

protected:
    // The region that takes pointer input for this container itself (its own content unless a
    // Sprite sets a hitArea).
    virtual bool ownHit(const Point& local, const Point& global) const;
    // A hit area stands for the whole container when its children take no input of their own.
    virtual bool hitAreaReplacesChildren() const { return false; }
    // Whether the container or (unless a hit area replaces them) its visible descendants cover
    // the point.
    bool wholeHit(const Point& local, const Point& global) const;

private:
    friend class DisplayObject;
    void checkChild(const DisplayObjectPtr& child) const;
    void attach(const DisplayObjectPtr& child, int index);
    // Takes the child out, raising "removed" and (on stage) "removedFromStage" first.
    void detach(const DisplayObjectPtr& child);
    size_t indexOf(const DisplayObject* child) const;

    std::vector<DisplayObjectPtr> m_children;
    bool m_mouseChildren = true;
    bool m_tabChildren = true;
};

}  // namespace platform
