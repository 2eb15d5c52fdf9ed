#pragma once
// Draws display trees with Cairo. A stage is drawn into an ARGB32 surface of its size, and only
// when something in it changed since the last frame (a frame with no change draws nothing);
// then only the areas that changed are repainted, clipped, and objects outside them are skipped.
// Colour transformations are applied to each primitive; masks, filters, cacheAsBitmap and
// blend modes other than "normal" render the object apart first.
#include <cairo.h>

#include <cstdint>
#include <vector>

#include "platform/display/RedrawTracker.hpp"

#include "platform/core/String.hpp"
#include "platform/geom/ColorTransform.hpp"
#include "platform/geom/Matrix.hpp"
#include "platform/geom/Rectangle.hpp"

namespace platform {

class DisplayObject;
class FrameLayer;
class Stage;
struct RenderContext;

class Renderer {
public:
    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the stage when anything changed since the last time (or its size did); true when
    // it drew.
    bool renderStage(Stage& stage);
    // The next renderStage draws even without a change.
    void invalidate() { m_forced = true; }
    // The last frame (null before the first).
    cairo_surface_t* surface() const { return m_surface; }
    // How many frames were drawn.
    uint64_t drawCount() const { return m_draws; }
    // The stage areas the last drawn frame repainted (the whole stage after a full repaint).
    const std::vector<RedrawTracker::Area>& lastAreas() const { return m_areas; }
    // Moves the areas repainted since the last call into out (what a host copies to the screen).
    void takeRepainted(std::vector<RedrawTracker::Area>& out);
    // What paints beneath the tree, over the background (null: nothing). Its areas join the
    // areas a frame repaints. Not owned: the caller clears it before the layer goes.
    void setBeneath(FrameLayer* layer);

    // Draws `source` into cr under matrix: its own placement, colour transformation and
    // visibility are ignored; its mask, filters, children and content are drawn (the stage's
    // and BitmapData.draw's path). smoothing smooths every bitmap drawn.
    static void drawSubtree(cairo_t* cr, DisplayObject& source, const Matrix& matrix, const ColorTransform& ct,
                            bool smoothing);
    // Draws one object placed by its own matrix under parentToDevice (skipping it when
    // invisible or a mask).
    static void renderObject(cairo_t* cr, DisplayObject& object, const Matrix& parentToDevice,
                             const RenderContext& parent);
    // Paints a premultiplied surface at (x, y) of cr's current space with a colour
    // transformation, sampled with `filter`, through cr's current operator.
    static void paintSurface(cairo_t* cr, cairo_surface_t* surface, double x, double y, const ColorTransform& ct,
                             cairo_filter_t filter = CAIRO_FILTER_GOOD);
    // Paints a premultiplied surface stretched over (0, 0, width, height) under ctx's colour
    // transformation, edges padded so a stretched picture has no faded border; in mask mode it
    // fills the box. Bitmap-like content (video pictures, GPU images) draws through it.
    static void paintStretched(cairo_t* cr, cairo_surface_t* surface, double width, double height,
                               const RenderContext& ctx, bool smooth);
    // Cairo's operator for a blend mode ("add", "multiply", ..., "erase", "alpha"); "normal",
    // "layer" and unknown modes draw over.
    static cairo_operator_t blendOperator(StringView mode);

private:
    cairo_surface_t* m_surface = nullptr;
    cairo_surface_t* m_scratch = nullptr;  // where areas are painted before they are copied
    uint64_t m_lastVersion = 0;
    uint64_t m_lastUnderlayVersion = 0;
    bool m_forced = true;
    uint64_t m_draws = 0;
    RedrawTracker m_tracker;
    std::vector<RedrawTracker::Area> m_areas;
    std::vector<RedrawTracker::Area> m_repainted;
    FrameLayer* m_beneath = nullptr;
};

}  // namespace platform
