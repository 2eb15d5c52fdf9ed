/*
 * Draws a display tree into Cairo surfaces, either the stage's own frame or one subtree onto a
 * given context. Control passes from renderObject, which settles visibility and colour, to placed,
 * which draws content and children directly or goes through makeLayer and composite for an object
 * drawn apart; children lead back to renderObject. renderStage keeps the last frame and asks the
 * tracker what changed, and the tracker must be updated before it is asked which objects meet an
 * area. A RenderContext is copied and adjusted at each level, so siblings do not affect each
 * other.
 */
#include "platform/display/Renderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/display/BitmapFilter.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/FrameLayer.hpp"
#include "platform/display/PixelOps.hpp"
#include "platform/display/RenderCache.hpp"
#include "platform/display/RenderContext.hpp"
#include "platform/display/Stage.hpp"

namespace platform {

namespace {

// Largest side and area of a layer drawn apart (masks, filters, caches).
constexpr double kMaxLayerSide = 8192;
// Both limits apply together: a layer 8192 pixels wide can be at most 2048 high, since 8192 x 2048
// = 16777216.
constexpr double kMaxLayerPixels = 16777216;
// A cached layer's device position is kept in whole pixels; one farther out is not cached.
constexpr double kMaxLayerOrigin = 1e9;

// Replaces the context's matrix rather than multiplying into it, so m must be the full mapping
// from local space to the target's pixels.
void setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(cr, &cm);
}

// The offset is added after the matrix has acted, so it counts in target pixels whatever the scale
// or rotation.
Matrix translated(Matrix m, double dx, double dy) {
    m.tx += dx;
    m.ty += dy;
    return m;
}

// The extents of cr's clip in device pixels.
void deviceClipExtents(cairo_t* cr, double& x0, double& y0, double& x1, double& y1) {
    // Cairo reports clip extents in user space; under the identity matrix those are device pixels.
    // The restore brings the caller's matrix back.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    cairo_restore(cr);
}

// An alpha from 0 to 255 cannot rise above zero when neither part is positive. A multiplier of 0
// with an offset of 40 still shows, so both are tested.
bool invisibleUnder(const ColorTransform& ct) { return ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0; }

// When owned is false the surface belongs to the object's cache slot and must outlive this struct;
// a null surface means there is nothing to composite.
struct Layer {
    cairo_surface_t* surface = nullptr;  // owned unless cached
    bool owned = false;
    int x = 0, y = 0;  // device position of the top left
};

}  // namespace

// The renderer's passes over the tree.
class RenderPass {
public:
    // Content and children, placed by m (no layer of its own).
    static void drawDirect(cairo_t* cr, DisplayObject& o, const Matrix& m, const RenderContext& ctx) {
        RenderContext own = ctx;
        own.deviceMatrix = m;
        cairo_save(cr);
        setMatrix(cr, m);
        o.renderContent(cr, own);
        cairo_restore(cr);
        if (auto* c = o.asContainer()) {
            const auto& kids = c->children();
            if (kids.empty()) return;
            // A child's handler could change the list while it is drawn: the children to
            // draw are picked first.
            std::vector<DisplayObjectPtr> list;
            std::vector<bool> within;  // lies inside the clip (its own children need no test)
            for (const auto& child : kids) {
                // Culling uses the area recorded by the tracker, so it costs no walk of the
                // child's subtree, unlike the clip test below.
                if (ctx.cull && !inside(*child, ctx)) continue;
                if (ctx.clipped) {
                    const auto a = RedrawTracker::drawnArea(*child, child->matrix() * m);
                    if (!a.intersects(ctx.clip)) continue;
                    // Pushed in step with list, after both skips, so within[i] describes list[i].
                    // Without a clip it stays empty and must not be indexed.
                    within.push_back(ctx.clip.contains(a));
                }
                list.push_back(child);
            }
            if (list.empty()) return;
            // Children wholly inside the clip get this copy, so the levels below them do not
            // measure drawn areas again.
            RenderContext unclipped;
            if (ctx.clipped) {
                unclipped = own;
                unclipped.clipped = false;
            }
            for (size_t i = 0; i < list.size(); ++i)
                Renderer::renderObject(cr, *list[i], m, ctx.clipped && within[i] ? unclipped : own);
        }
    }

    // The context for drawing onto a w x h layer whose origin is (x, y) of ctx's device space:
    // clipped to the layer, not culled, colours untransformed (applied when it is composited).
    static RenderContext onLayer(const RenderContext& ctx, int w, int h, double x, double y) {
        // With a layer origin of (100, 50), a global point at device (120, 60) lands on layer
        // pixel (20, 10). The cull list is dropped because its areas are in stage pixels, which no
        // longer match the layer's.
        RenderContext inner = ctx;
        inner.cull = nullptr;
        inner.clipped = true;
        inner.clip = {0, 0, w, h};
        inner.colorTransform = ColorTransform();
        inner.globalToDevice = translated(ctx.globalToDevice, -x, -y);
        return inner;
    }

    // Whether the object's tracked area meets an area being repainted (untracked ones do).
    static bool inside(const DisplayObject& o, const RenderContext& ctx) {
        const auto& d = o.m_drawn;
        // An area recorded for another renderer says nothing about this one, so the object is
        // drawn. The caller must have checked that ctx.cull is set.
        if (d.drawnBy != ctx.renderer) return true;
        const RedrawTracker::Area a{d.x0, d.y0, d.x1, d.y1};
        for (const auto& c : *ctx.cull)
            if (a.intersects(c)) return true;
        return false;
    }

    // Draws the object with its placement m already worked out (its colour transformation
    // is in ctx).
    static void placed(cairo_t* cr, DisplayObject& o, const Matrix& m, const RenderContext& ctx) {
        // A squashed object shows nothing, and Cairo refuses a matrix without an inverse
        // (it would stop drawing the rest of the frame).
        double det = m.determinant();
        // The translation is tested separately because it does not enter the determinant.
        if (det == 0 || !std::isfinite(det) || !std::isfinite(m.tx) || !std::isfinite(m.ty)) return;
        // In mask mode nested masks, filters and blend modes are passed over, since the shapes are
        // drawn straight onto the coverage surface.
        if (ctx.maskMode || !RedrawTracker::drawnApart(o)) {
            drawDirect(cr, o, m, ctx);
            return;
        }
        Layer layer = makeLayer(cr, o, m, ctx);
        if (!layer.surface) return;
        composite(cr, o, layer, ctx);
        // A cached surface stays with its slot; destroying it here would leave the slot pointing
        // at freed memory.
        if (layer.owned) cairo_surface_destroy(layer.surface);
    }

    // Renders the object untinted onto a surface of its own and runs its filters over it. A
    // cacheable layer covers the full bounds, because a later frame may show another part of it;
    // any other is cut to what the target can show. The result has no surface when the bounds are
    // missing or not finite, nothing can show, the size exceeds the limits or the surface cannot
    // be created.
    static Layer makeLayer(cairo_t* cr, DisplayObject& o, const Matrix& m, const RenderContext& ctx) {
        Layer out;
        Rectangle b;
        if (!o.subtreeBounds(m, true, b) || !std::isfinite(b.x) || !std::isfinite(b.y) ||
            !std::isfinite(b.width) || !std::isfinite(b.height))
            return out;
        BitmapFilter::Extent ext;
        // Reaches add up because each filter works on the output of the one before: reaches of 4
        // and 6 pixels to the left need 10.
        for (auto& f : o.filterList()) {
            auto e = f->extent();
            ext.left += e.left; ext.top += e.top; ext.right += e.right; ext.bottom += e.bottom;
        }
        // Antialiased edges and hairlines reach a little past the bounds.
        double x0 = std::floor(b.x) - 2 - ext.left, y0 = std::floor(b.y) - 2 - ext.top;
        // Bounds from 10.3 to 30.8 with a reach of 4 on both sides give 10 - 2 - 4 = 4 and 31 + 2
        // + 4 = 37, a layer 33 pixels wide.
        double x1 = std::ceil(b.right()) + 2 + ext.right, y1 = std::ceil(b.bottom()) + 2 + ext.bottom;
        // A mask or blend mode alone does not make a layer worth a slot, and drawing without a
        // renderer, as drawSubtree does, neither reads nor fills the cache.
        bool cacheable = ctx.renderer && (o.cacheAsBitmap() || !o.filterList().empty());
        auto tooBig = [](double w, double h) { return w > kMaxLayerSide || h > kMaxLayerSide || w * h > kMaxLayerPixels; };
        // An object too large to cache whole can still be drawn through the clipped path below.
        // The origin limit keeps the conversion to int in range.
        if (cacheable && (tooBig(x1 - x0, y1 - y0) || std::abs(x0) > kMaxLayerOrigin || std::abs(y0) > kMaxLayerOrigin))
            cacheable = false;
        if (cacheable) {
            auto& slot = o.m_cache;
            int dx = 0, dy = 0;
            // The colour transformation is not part of the match, because it is applied at
            // compositing; a fade by an ancestor can reuse the same pixels.
            if (slot && slot->matches(o.version(), m, dx, dy)) {
                out.surface = slot->surface;
                out.x = slot->originX + dx;
                out.y = slot->originY + dy;
                return out;
            }
        } else {
            // Only what can show: the target's clip, widened by what filters pull in.
            double cx0, cy0, cx1, cy1;
            deviceClipExtents(cr, cx0, cy0, cx1, cy1);
            // The sides are swapped on purpose: a filter reaching 10 pixels right carries in
            // content from the left, so a clip starting at 100 needs the layer from 100 - 10 - 2 =
            // 88.
            x0 = std::max(x0, std::floor(cx0) - ext.right - 2);
            y0 = std::max(y0, std::floor(cy0) - ext.bottom - 2);
            x1 = std::min(x1, std::ceil(cx1) + ext.left + 2);
            y1 = std::min(y1, std::ceil(cy1) + ext.top + 2);
            if (tooBig(x1 - x0, y1 - y0)) return out;
        }
        if (x1 <= x0 || y1 <= y0) return out;
        int w = int(x1 - x0), h = int(y1 - y0);
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        // Cairo returns an error surface rather than null on failure, and that too has to be
        // destroyed.
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            return out;
        }
        cairo_t* lc = cairo_create(s);
        const RenderContext inner = onLayer(ctx, w, h, x0, y0);
        // Calls drawDirect, not placed, which would find the object drawn apart again and recurse
        // without end.
        drawDirect(lc, o, translated(m, -x0, -y0), inner);
        cairo_destroy(lc);
        // Pending drawing must reach the pixel buffer before the filters work on the surface. They
        // run in list order, each on the previous result.
        cairo_surface_flush(s);
        for (auto& f : o.filterList()) f->apply(s);
        out.surface = s;
        out.x = int(x0);
        out.y = int(y0);
        if (cacheable) {
            auto& slot = o.m_cache;
            if (!slot) slot = std::make_unique<RenderCache>();
            // Frees the previous surface before the slot takes over the new one. The layer stays
            // marked as not owned, so placed leaves it alone.
            slot->reset();
            slot->surface = s;
            slot->version = o.version();
            slot->matrix = m;
            slot->originX = out.x;
            slot->originY = out.y;
        } else {
            out.owned = true;
        }
        return out;
    }

    static void composite(cairo_t* cr, DisplayObject& o, const Layer& layer, const RenderContext& ctx) {
        cairo_save(cr);
        // Layer pixels are already device pixels, so any matrix left on the context would place
        // them a second time.
        cairo_identity_matrix(cr);
        // Set inside the save, so the blend operator also holds within paintSurface but does not
        // leak to the next object.
        cairo_set_operator(cr, Renderer::blendOperator(o.blendMode()));
        if (!o.mask()) {
            Renderer::paintSurface(cr, layer.surface, layer.x, layer.y, ctx.colorTransform);
        } else {
            PixelOps::Tinted src(layer.surface, ctx.colorTransform);
            cairo_surface_t* maskSurface = renderMask(o, layer, ctx);
            const bool faded = src.alpha() < 1;
            // cairo_mask_surface takes no alpha, so the masked picture is first collected in a
            // group and the remaining alpha is applied when that group is painted.
            if (faded) cairo_push_group(cr);
            cairo_set_source_surface(cr, src.surface(), layer.x, layer.y);
            cairo_mask_surface(cr, maskSurface, layer.x, layer.y);
            if (faded) {
                cairo_pop_group_to_source(cr);
                cairo_paint_with_alpha(cr, src.alpha());
            }
            cairo_surface_destroy(maskSurface);
        }
        cairo_restore(cr);
    }

    // The mask's coverage over the layer's pixels: its shapes count fully whatever their
    // alpha, unless both objects are cached as bitmaps (then the mask's alpha counts).
    static cairo_surface_t* renderMask(DisplayObject& o, const Layer& layer, const RenderContext& ctx) {
        // The caller must have checked that a mask exists, and owns the returned surface. It has
        // the layer's size and origin, so both can be placed at the same position.
        DisplayObject& mask = *o.mask();
        int w = cairo_image_surface_get_width(layer.surface);
        int h = cairo_image_surface_get_height(layer.surface);
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* mc = cairo_create(s);
        RenderContext mctx = onLayer(ctx, w, h, layer.x, layer.y);
        mctx.maskMode = !(o.cacheAsBitmap() && mask.cacheAsBitmap());
        // The mask may sit in another branch, so its position goes through global space and then
        // into layer pixels, not through the masked object's matrix.
        Matrix mm = mask.concatenatedMatrix() * mctx.globalToDevice;
        double det = mm.determinant();
        // The new surface starts transparent, so leaving it untouched hides the masked object
        // completely.
        if (det == 0 || !std::isfinite(det)) {
            // A squashed mask covers nothing.
        } else if (mctx.maskMode) {
            drawDirect(mc, mask, mm, mctx);
        } else {
            RenderContext plain = mctx;
            plain.renderer = nullptr;  // no cache for this pass
            placed(mc, mask, mm, plain);
        }
        cairo_destroy(mc);
        cairo_surface_flush(s);
        return s;
    }

};

// A layer cached at tx 10.25 fits tx 17.25 with dx = 7, but not 17.5, where antialiased edges
// would fall differently. The outputs are written only on success.
bool RenderCache::matches(uint64_t v, const Matrix& m, int& dx, int& dy) const {
    if (!surface || v != version) return false;
    if (m.a != matrix.a || m.b != matrix.b || m.c != matrix.c || m.d != matrix.d) return false;
    double fx = m.tx - matrix.tx, fy = m.ty - matrix.ty;
    double rx = std::round(fx), ry = std::round(fy);
    if (std::abs(fx - rx) > 1e-6 || std::abs(fy - ry) > 1e-6) return false;
    // The cached origin and the shift are each limited to 1e9, so their sum is at most 2e9 and
    // still fits an int.
    if (std::abs(rx) > 1e9 || std::abs(ry) > 1e9) return false;
    dx = int(rx);
    dy = int(ry);
    return true;
}

Renderer::~Renderer() {
    if (m_surface) cairo_surface_destroy(m_surface);
    if (m_scratch) cairo_surface_destroy(m_scratch);
}

// A mask is skipped here because renderMask draws it for its owner. The combined colour
// transformation travels down in ctx, while the matrix is worked out afresh at each level.
void Renderer::renderObject(cairo_t* cr, DisplayObject& o, const Matrix& parentToDevice,
                            const RenderContext& parent) {
    if (!o.visible() || o.maskOwner()) return;
    RenderContext ctx = parent;
    if (!o.colorTransform().isIdentity()) {
        ctx.colorTransform = parent.colorTransform;
        ctx.colorTransform.concat(o.colorTransform());
        // Mask mode ignores alpha, so a fully faded shape still counts there.
        if (!ctx.maskMode && invisibleUnder(ctx.colorTransform)) return;
    }
    RenderPass::placed(cr, o, o.matrix() * parentToDevice, ctx);
}

// The source's own visibility, matrix and colour transformation are not consulted; the caller's
// matrix and ct stand in for them. Its descendants follow the usual rules.
void Renderer::drawSubtree(cairo_t* cr, DisplayObject& source, const Matrix& matrix, const ColorTransform& ct,
                           bool smoothing) {
    RenderContext ctx;
    ctx.colorTransform = ct;
    ctx.smoothing = smoothing;
    // Global positions (of masks elsewhere in the tree) relative to the source, then the matrix.
    ctx.globalToDevice = source.concatenatedMatrix().inverted() * matrix;
    if (invisibleUnder(ct)) return;
    // Only what lands on the target (its clip) is drawn.
    double x0, y0, x1, y1;
    deviceClipExtents(cr, x0, y0, x1, y1);
    ctx.clip = RedrawTracker::around(Rectangle(x0, y0, x1 - x0, y1 - y0));
    const auto area = RedrawTracker::drawnArea(source, matrix);
    if (!area.intersects(ctx.clip)) return;
    // When the whole subtree fits the clip, the test for each child is turned off from the start.
    ctx.clipped = !ctx.clip.contains(area);
    RenderPass::placed(cr, source, matrix, ctx);
}

void Renderer::paintSurface(cairo_t* cr, cairo_surface_t* surface, double x, double y, const ColorTransform& ct,
                            cairo_filter_t filter) {
    PixelOps::Tinted src(surface, ct);
    cairo_save(cr);
    cairo_set_source_surface(cr, src.surface(), x, y);
    // The filter belongs to the source pattern, so it has to be set after the source.
    cairo_pattern_set_filter(cairo_get_source(cr), filter);
    cairo_rectangle(cr, x, y, cairo_image_surface_get_width(src.surface()), cairo_image_surface_get_height(src.surface()));
    // Bounds the paint to the surface's rectangle; an operator such as DEST_IN would otherwise
    // clear the target everywhere outside it.
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, src.alpha());
    cairo_restore(cr);
}

void Renderer::paintStretched(cairo_t* cr, cairo_surface_t* surface, double width, double height,
                              const RenderContext& ctx, bool smooth) {
    if (!surface || width <= 0 || height <= 0) return;
    // As a mask the bitmap counts as a full rectangle, transparent pixels included.
    if (ctx.maskMode) {
        cairo_rectangle(cr, 0, 0, width, height);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_fill(cr);
        return;
    }
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    if (w <= 0 || h <= 0) return;
    PixelOps::Tinted src(surface, ctx.colorTransform);
    cairo_save(cr);
    // The clip is set before scaling, so it is in local units. An image 50 wide stretched to 200
    // is then scaled by 4.
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_clip(cr);
    cairo_scale(cr, width / w, height / h);
    cairo_set_source_surface(cr, src.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), smooth || ctx.smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    // Padding repeats the border pixels so smoothing does not blend the edges with transparency;
    // the clip keeps the repeats from spreading.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint_with_alpha(cr, src.alpha());
    cairo_restore(cr);
}

// DEST_OUT and DEST_IN use only the layer's alpha: the first removes what lies under it, the
// second keeps just that. Any name not listed is composited normally.
cairo_operator_t Renderer::blendOperator(StringView mode) {
    if (mode == u"add") return CAIRO_OPERATOR_ADD;
    if (mode == u"multiply") return CAIRO_OPERATOR_MULTIPLY;
    if (mode == u"screen") return CAIRO_OPERATOR_SCREEN;
    if (mode == u"lighten") return CAIRO_OPERATOR_LIGHTEN;
    if (mode == u"darken") return CAIRO_OPERATOR_DARKEN;
    if (mode == u"difference") return CAIRO_OPERATOR_DIFFERENCE;
    if (mode == u"overlay") return CAIRO_OPERATOR_OVERLAY;
    if (mode == u"hardlight") return CAIRO_OPERATOR_HARD_LIGHT;
    if (mode == u"erase") return CAIRO_OPERATOR_DEST_OUT;
    if (mode == u"alpha") return CAIRO_OPERATOR_DEST_IN;
    return CAIRO_OPERATOR_OVER;
}

// Appends to out and empties the record, so areas gathered over several renderStage calls are
// handed over once.
void Renderer::takeRepainted(std::vector<RedrawTracker::Area>& out) {
    out.insert(out.end(), m_repainted.begin(), m_repainted.end());
    m_repainted.clear();
}

// The layer is not owned here. Swapping it can change pixels anywhere, so the next frame is
// repainted whole.
void Renderer::setBeneath(FrameLayer* layer) {
    m_beneath = layer;
    m_forced = true;
}

// Returns false when the kept frame is still right and nothing was drawn.
bool Renderer::renderStage(Stage& stage) {
    int w = std::max(1, stage.stageWidth()), h = std::max(1, stage.stageHeight());
    if (!m_surface || cairo_image_surface_get_width(m_surface) != w || cairo_image_surface_get_height(m_surface) != h) {
        if (m_surface) cairo_surface_destroy(m_surface);
        m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        // A new surface is blank, so repainting just the changed areas would leave holes.
        m_forced = true;
    }
    std::vector<RedrawTracker::Area> beneath;
    if (m_beneath) {
        std::vector<Rectangle> changed;
        if (!m_beneath->takeChangedAreas(changed)) m_forced = true;
        for (const Rectangle& r : changed) beneath.push_back(RedrawTracker::around(r));
    }
    const DisplayObjectPtr underlay = stage.underlay();
    const uint64_t underlayVersion = underlay ? underlay->version() : 0;
    if (!m_forced && stage.version() == m_lastVersion && underlayVersion == m_lastUnderlayVersion && beneath.empty())
        return false;
    // Runs even for a forced repaint, because meeting() below answers from the state of the last
    // update.
    m_areas = m_tracker.update(stage, this, beneath);
    if (m_forced) m_areas.assign(1, RedrawTracker::Area{0, 0, w, h});
    m_repainted.insert(m_repainted.end(), m_areas.begin(), m_areas.end());
    // Keeps the record short when nobody collects it for many frames.
    if (m_repainted.size() > 16) m_repainted = RedrawTracker::merge(std::move(m_repainted), w, h);
    m_lastVersion = stage.version();
    m_lastUnderlayVersion = underlayVersion;
    m_forced = false;
    ++m_draws;
    // Each area is repainted with every object that meets it drawn whole, on a scratch frame
    // of the stage's size, and only the area is copied: Cairo cuts paths to a clip by moving
    // their end points, which would shift slanted edges a little away from a full repaint.
    const bool whole = m_areas.size() == 1 && m_areas[0].x0 == 0 && m_areas[0].y0 == 0 && m_areas[0].x1 == w &&
                       m_areas[0].y1 == h;
    if (!whole && (!m_scratch || cairo_image_surface_get_width(m_scratch) != w ||
                   cairo_image_surface_get_height(m_scratch) != h)) {
        if (m_scratch) cairo_surface_destroy(m_scratch);
        m_scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    }
    // A full repaint has no outside to protect, so it can skip the scratch frame and the copy.
    cairo_surface_t* target = whole ? m_surface : m_scratch;
    uint32_t c = stage.color();
    // The objects meeting an area, picked before any is drawn (a handler could change the list).
    std::vector<DisplayObjectPtr> list;
    for (const auto& a : m_areas) {
        const std::vector<RedrawTracker::Area> one{a};
        cairo_t* cr = cairo_create(target);
        cairo_rectangle(cr, a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0);
        // SOURCE overwrites whatever an earlier frame or area left on the target, instead of
        // blending with it.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        if (m_beneath) {
            // The clip holds for the layer beneath alone; it is dropped again so that the objects
            // are drawn whole.
            cairo_save(cr);
            cairo_rectangle(cr, a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0);
            cairo_clip(cr);
            m_beneath->paint(cr);
            cairo_restore(cr);
        }
        RenderContext ctx;
        ctx.renderer = this;
        // Holds just this area, so deeper children that meet only another area are skipped until
        // that area's turn.
        ctx.cull = &one;
        list.clear();
        m_tracker.meeting(a, list);
        // The stage's coordinates are device pixels, hence the identity matrix. The list's shared
        // pointers keep the objects alive if a handler removes one.
        for (auto& child : list) renderObject(cr, *child, Matrix(), ctx);
        cairo_destroy(cr);
        if (whole) continue;
        cairo_surface_flush(m_scratch);
        cairo_t* out = cairo_create(m_surface);
        cairo_set_operator(out, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(out, m_scratch, 0, 0);
        // Objects spill past the area on the scratch frame, where the picture is incomplete, so
        // nothing outside the rectangle may be copied.
        cairo_rectangle(out, a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0);
        cairo_fill(out);
        cairo_destroy(out);
    }
    cairo_surface_flush(m_surface);
    return true;
}

}  // namespace platform
