#pragma once
// What a stage's renderer remembers of the last frame, to repaint only what changed: for every
// drawn object its device matrix, colour transformation, look (visibility, blend mode, mask)
// and the device-pixel area its subtree covered. Comparing the tree with it gives the areas a
// frame must repaint: those an object covered before and covers now, whole for an object drawn
// apart (filters, masks, cacheAsBitmap, blend modes) when anything inside it changed. The
// stage's underlay is tracked like a first child.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/String.hpp"
#include "platform/geom/ColorTransform.hpp"
#include "platform/geom/Matrix.hpp"
#include "platform/geom/Rectangle.hpp"

namespace platform {

class DisplayObject;
class Stage;

class RedrawTracker {
public:
    // A device-pixel rectangle, [x0, x1) x [y0, y1).
    struct Area {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        bool operator==(const Area&) const = default;
        long long pixels() const { return empty() ? 0 : (long long)(x1 - x0) * (y1 - y0); }
        bool contains(const Area& o) const { return x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1; }
        bool intersects(const Area& o) const {
            return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
        }
        void add(const Area& o);
    };

    // The areas of the stage that changed since the last call (all of it on the first call or
    // after forget()), merged into a few rectangles inside the stage. `owner` marks the objects'
    // drawn areas for culling.
    // `extra` areas (changed by layers outside the tree) join them.
    std::vector<Area> update(Stage& stage, const void* owner, const std::vector<Area>& extra = {});
    // Puts areas inside a w x h stage and merges them into a few.
    static std::vector<Area> merge(std::vector<Area> areas, int w, int h);
    // The area of a rectangle, rounded outward to whole pixels.
    static Area around(const Rectangle& r);
    // The device-pixel area a subtree draws under m (its own visibility aside): content,
    // shown children, what filters reach beyond them.
    static Area drawnArea(const DisplayObject& o, const Matrix& m);
    // Whether an object is drawn on a layer of its own (mask, filters, cacheAsBitmap, a blend
    // mode other than normal) and then composited.
    static bool drawnApart(const DisplayObject& o);
    // Appends the stage's underlay and children, as of the last update, whose drawn areas meet
    // `area`, in drawing order.
    void meeting(const Area& area, std::vector<std::shared_ptr<DisplayObject>>& out) const;
    // The next update reports the whole stage.
    void forget() { m_valid = false; }

private:
    struct Node {
        std::weak_ptr<DisplayObject> object;
        const DisplayObject* ptr = nullptr;
        uint64_t version = 0;
        uint64_t contentVersion = 0;
        Matrix matrix;
        ColorTransform colorTransform;
        bool shown = false;
        bool layered = false;
        bool masksBelow = false;  // this node or one below has a mask (always re-checked)
        String blendMode;
        const DisplayObject* mask = nullptr;
        Matrix maskMatrix;
        uint64_t maskVersion = 0;
        Area own;    // own content
        Area whole;  // the subtree as drawn
        std::vector<Node> children;
    };

    Node head(const std::shared_ptr<DisplayObject>& o, const Matrix& parentMatrix, const ColorTransform& parentCt);
    void ownArea(Node& n, DisplayObject& o);
    void finish(Node& n, DisplayObject& o);
    Node build(const std::shared_ptr<DisplayObject>& o, const Matrix& parentMatrix, const ColorTransform& parentCt);
    void diffChildren(std::vector<Node>& out, const std::vector<std::shared_ptr<DisplayObject>>& kids,
                      std::vector<Node>&& before, const Matrix& parentMatrix, const ColorTransform& parentCt);
    Node diff(Node&& before, const std::shared_ptr<DisplayObject>& o, const Matrix& parentMatrix,
              const ColorTransform& parentCt);
    void mark(const Area& a);
    void noteTop(const Stage& stage);

    bool m_valid = false;
    int m_width = 0, m_height = 0;
    uint32_t m_color = 0;
    const void* m_owner = nullptr;
    std::vector<Node> m_top;
    std::vector<Node> m_under;  // the stage's underlay, when it has one
    uint64_t m_stageVersion = 0;
    bool m_topMasks = false;  // a mask at or below a child of the stage
    std::vector<Area> m_dirty;
};

}  // namespace platform
