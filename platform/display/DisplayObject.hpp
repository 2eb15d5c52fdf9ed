#pragma once
// The base of everything on the display tree. Owned by shared_ptr and made with make<T>(),
// which runs postConstruct() once the object is owned (so it may use shared_from_this()).
// Children are held strongly by their container, the parent weakly. Events capture and bubble
// over eventParent(), which is the parent.
//
// Geometry follows the runtime: width and height are the bounds of the content as the parent
// sees it (setting them scales); a mask does not clip bounds; invisible children count;
// getRect leaves strokes out; an object with no content has bounds (0, 0, 0, 0).
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/core/PropertyTableHost.hpp"
#include "platform/core/String.hpp"
#include "platform/display/BitmapFilter.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/geom/ColorTransform.hpp"
#include "platform/geom/Matrix.hpp"
#include "platform/geom/Point.hpp"
#include "platform/geom/Rectangle.hpp"

namespace platform {

class DisplayObject;
class DisplayObjectContainer;
class RenderCache;
class Stage;
class Transform;
struct RenderContext;

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

template <class T, class... A>
requires std::is_base_of_v<DisplayObject, T> std::shared_ptr<T> make(A&&... args);

// The pass-key every display-object constructor takes first and hands to its base: only make<T>()
// can create one, so a display object cannot be made (make_shared, new, a local) without the
// post-construction step.
class MakeKey {
    MakeKey() = default;
    template <class T, class... A>
    requires std::is_base_of_v<DisplayObject, T>
    friend std::shared_ptr<T> make(A&&... args);
};
using FilterList = std::vector<BitmapFilterPtr>;

namespace BlendMode {
inline constexpr char16_t NORMAL[] = u"normal";
inline constexpr char16_t LAYER[] = u"layer";
inline constexpr char16_t ADD[] = u"add";
inline constexpr char16_t MULTIPLY[] = u"multiply";
inline constexpr char16_t SCREEN[] = u"screen";
inline constexpr char16_t ERASE[] = u"erase";
inline constexpr char16_t ALPHA[] = u"alpha";
}  // namespace BlendMode

class DisplayObject : public EventDispatcher, public PropertyTableHost {
public:
    explicit DisplayObject(MakeKey key);
    ~DisplayObject() override;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    // Runs once, right after make<T>() has given the object its owner.
    virtual void postConstruct() {}

    // --- identity and place
    const String& name() const { return m_name; }
    void setName(String name) { m_name = std::move(name); }
    DisplayObjectContainer* parent() const { return m_parent; }
    std::shared_ptr<DisplayObjectContainer> parentShared() const;
    // The stage when the object is on it, else null.
    Stage* stage() const;
    // The topmost ancestor (the stage when on stage; the object itself when it has no parent).
    DisplayObject* root() const;
    EventDispatcher* eventParent() const override;
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    const DisplayObjectContainer* asContainer() const { return const_cast<DisplayObject*>(this)->asContainer(); }

    // --- placement (x, y, width and height may be overridden; every path goes through them)
    virtual double x() const { return m_x; }
    virtual void setX(double v);
    virtual double y() const { return m_y; }
    virtual void setY(double v);
    virtual double width() const;
    virtual void setWidth(double v);
    virtual double height() const;
    virtual void setHeight(double v);
    double scaleX() const { return m_scaleX; }
    void setScaleX(double v);
    double scaleY() const { return m_scaleY; }
    void setScaleY(double v);
    // Degrees, kept in -180..180.
    double rotation() const { return m_rotation; }
    void setRotation(double v);
    // Rotation out of the plane, projected flat: the other axis shrinks by the cosine.
    double rotationX() const { return m_rotationX; }
    void setRotationX(double v);
    double rotationY() const { return m_rotationY; }
    void setRotationY(double v);

    double alpha() const { return m_colorTransform.alphaMultiplier; }
    void setAlpha(double v);
    bool visible() const { return m_visible; }
    void setVisible(bool v);

    // The local matrix (local space to the parent's).
    Matrix matrix() const;
    void setMatrix(const Matrix& m);
    const ColorTransform& colorTransform() const { return m_colorTransform; }
    void setColorTransform(const ColorTransform& ct);
    // Local space to the root's (the stage's) space.
    Matrix concatenatedMatrix() const;
    ColorTransform concatenatedColorTransform() const;
    Transform transform();

    bool cacheAsBitmap() const { return m_cacheAsBitmap; }
    void setCacheAsBitmap(bool v);
    const String& blendMode() const { return m_blendMode; }
    void setBlendMode(String mode);
    // The object whose shape cuts this one out (it is not drawn itself).
    const DisplayObjectPtr& mask() const { return m_mask; }
    void setMask(const DisplayObjectPtr& mask);
    // The object this one masks, if any.
    DisplayObject* maskOwner() const { return m_maskOwner; }
    // Copies: changing a filter after setting it has no effect until it is set again.
    FilterList filters() const;
    void setFilters(const FilterList& filters);
    const FilterList& filterList() const { return m_filters; }

    // --- geometry
    // Bounds in the space of targetSpace (null: this object's own space).
    Rectangle getBounds(const DisplayObject* targetSpace) const;
    // The same without strokes.
    Rectangle getRect(const DisplayObject* targetSpace) const;
    // Bounds in global coordinates (the root's space, its own placement included, as
    // localToGlobal maps points).
    Rectangle globalBounds() const;
    Point localToGlobal(const Point& p) const;
    Point globalToLocal(const Point& p) const;
    // The pointer in local coordinates (from the stage's pointer position).
    double mouseX() const;
    double mouseY() const;
    // A point in stage coordinates against the bounds, or (shapeFlag) against the drawn
    // shapes of this object and its descendants (masks honoured).
    bool hitTestPoint(double x, double y, bool shapeFlag = false) const;
    bool hitTestObject(const DisplayObject& other) const;

    // --- hooks for content kinds (shapes, bitmaps, text)
    // Own content in local space (children not included); none when there is nothing.
    virtual std::optional<Rectangle> contentBounds(bool withStrokes) const;
    // Draws own content; cr maps local space to device pixels.
    virtual void renderContent(cairo_t* cr, const RenderContext& ctx);
    // Whether own content covers a local point, by geometry (an alpha-0 fill counts).
    virtual bool hitTestLocal(double x, double y) const;
    // Whether this object or a descendant covers a point given in local and root coordinates
    // (masks honoured; visibility too when honourVisible).
    virtual bool hitTestSubtree(const Point& local, const Point& global, bool honourVisible) const;

    // Bounds of this subtree (own content and descendants) mapped by toTarget; false when
    // there is no content at all.
    virtual bool subtreeBounds(const Matrix& toTarget, bool withStrokes, Rectangle& out) const;
    // Whether a point of the parent's space may fall on this subtree (or its hit area): false
    // only when the subtree's bounds, placed by its matrix, miss it, so a hit test can pass it
    // by without mapping the point inside. The bounds are kept for the subtree's version.
    bool boundsMayHold(const Point& inParent) const;

    // --- change tracking for the renderer
    // Own content changed (drawing, pixels, text, children): redraw it and every cache above.
    void invalidate();
    // Own content changed only inside `local` (a caret shown or hidden): a frame repaints
    // only that much of it.
    void invalidateArea(const Rectangle& local);
    // A counter that moves whenever anything in this subtree, or the placement of a child,
    // changes (not this object's own placement, which is its parent's business, unless it has
    // no parent).
    uint64_t version() const { return m_version; }
    // Moves when own content changes (invalidate), not for children or placement.
    uint64_t contentVersion() const { return m_contentVersion; }

    // --- properties by name (x, y, width, height, scaleX, scaleY, rotation, rotationX,
    // rotationY, alpha, visible, ...)
    // Properties by name: this class's and its bases', through the setters above.
    static const PropertyTable& properties();

protected:
    const PropertyTable& propertyTable() const override { return properties(); }

protected:
    // Own placement changed: the parent's content changes.
    void invalidatePlacement();
    // The list of children changed (own content did not).
    void invalidateChildren();
    // Whether pointer input may land outside the subtree's drawn bounds (a sprite's hit area).
    virtual bool hitsBeyondBounds() const { return false; }

private:
    friend class DisplayObjectContainer;
    friend class Renderer;
    friend class RenderPass;
    friend class RedrawTracker;

    // The matrix with a given x scale or y scale, for the width and height setters.
    Matrix composeMatrix(double scaleX, double scaleY) const;
    void placementChanged();
    // Gives an object, its ancestors and the objects masked by any of them a new version.
    static void stamp(DisplayObject* o, uint64_t v);
    // Matrix from this object's space to an ancestor's (or the root's when ancestor is null).
    Matrix matrixTo(const DisplayObject* ancestor) const;
    Matrix relativeMatrix(const DisplayObject* targetSpace) const;
    Rectangle boundsIn(const DisplayObject* targetSpace, bool withStrokes) const;
    static double setScaleFor(double target, double current, double at0, double at1);
    // The subtree's bounds in its own space for hit tests (strokes and a pixel of slack
    // included): none when nothing in it can be hit, unbounded when anything may be.
    struct HitBounds {
        uint64_t version = ~0ull;  // the subtree's version they were taken at
        bool any = false;
        bool unbounded = false;
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    HitBounds hitBounds() const;

    String m_name;
    DisplayObjectContainer* m_parent = nullptr;
    double m_x = 0, m_y = 0;
    double m_scaleX = 1, m_scaleY = 1;
    double m_rotation = 0;
    double m_skew = 0;  // radians between the axes beyond 90 degrees (from a set matrix)
    double m_rotationX = 0, m_rotationY = 0;
    mutable Matrix m_matrix;
    mutable bool m_matrixValid = true;
    ColorTransform m_colorTransform;
    bool m_visible = true;
    bool m_cacheAsBitmap = false;
    String m_blendMode = BlendMode::NORMAL;
    DisplayObjectPtr m_mask;
    DisplayObject* m_maskOwner = nullptr;
    FilterList m_filters;
    uint64_t m_version = 0;
    uint64_t m_contentVersion = 0;
    std::unique_ptr<RenderCache> m_cache;
    mutable HitBounds m_hitBounds;
    // The device-pixel area this subtree covered when the stage's renderer `drawnBy` last
    // tracked it (what culling tests against).
    struct DrawnArea {
        const void* drawnBy = nullptr;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    } m_drawn;
    // The areas given to invalidateArea since content version `base`, until the renderer's
    // records take them (a whole invalidate() drops them).
    struct PartialChange {
        bool any = false;
        uint64_t base = 0;
        Rectangle area;
    } m_partial;
};

// Makes a display object and runs its post-construction hook.
template <class T, class... A>
    requires std::is_base_of_v<DisplayObject, T>
std::shared_ptr<T> make(A&&... args) {
    auto p = std::make_shared<T>(MakeKey{}, std::forward<A>(args)...);
    static_cast<DisplayObject&>(*p).postConstruct();
    return p;
}

}  // namespace platform
