/*
 * Records drawing commands as fills and strokes, then replays them through Cairo to paint or
 * hit-test. Shape calls break down into segment(), which grows the bounds and appends to the open
 * fill path, the open line path or both. Style changes and endFill() flush open paths into
 * finished items, with a fill placed before the strokes drawn over it. forEachItem() walks
 * finished and still open work in paint order, so render() and hitTest() agree on the stacking.
 * Bitmaps used by fills stay observed until clear(), copyFrom() or destruction, and their changes
 * reach the owner through the same callback as drawing changes.
 */
#include "platform/display/Graphics.hpp"

#include <algorithm>
#include <cmath>

#include "platform/display/BitmapData.hpp"
#include "platform/display/PixelOps.hpp"
#include "platform/display/RenderContext.hpp"

namespace platform {

namespace {

constexpr double kKappa = 0.5522847498307936;  // cubic control distance for a quarter ellipse

// Extremes of one coordinate of a quadratic or cubic Bezier (t in (0, 1)), besides the ends.
template <class Fn>
void quadExtrema(double p0, double c, double p1, Fn&& at) {
    // The derivative is zero at t = (p0 - c) / den. For 0, 10, 0 that is -10 / -20 = 0.5, where
    // the curve reaches 5, so the bounds stop at 5 and not at the control point's 10. A zero den
    // means the coordinate moves at constant speed and has no turning point.
    double den = p0 - 2 * c + p1;
    if (den == 0) return;
    double t = (p0 - c) / den;
    if (t > 0 && t < 1) at(t);
}

// Solves a*t*t + b*t + c = 0, the derivative divided by 3, and passes on the roots strictly
// between the ends.
template <class Fn>
void cubicExtrema(double p0, double c1, double c2, double p1, Fn&& at) {
    double a = -p0 + 3 * c1 - 3 * c2 + p1;
    double b = 2 * (p0 - 2 * c1 + c2);
    double c = c1 - p0;
    // Without a square term the equation is linear, and the general formula would divide by nearly
    // zero. For 0, 10, 10, 0: a = 0, b = -20, c = 10, so t = 0.5 and the curve peaks at 7.5.
    if (std::abs(a) < 1e-12) {
        if (std::abs(b) < 1e-12) return;
        double t = -c / b;
        if (t > 0 && t < 1) at(t);
        return;
    }
    double disc = b * b - 4 * a * c;
    // No real root: the coordinate runs one way from start to end, so the end points already bound
    // it.
    if (disc < 0) return;
    double s = std::sqrt(disc);
    for (double t : {(-b + s) / (2 * a), (-b - s) / (2 * a)})
        if (t > 0 && t < 1) at(t);
}

// Adds to whatever path cr already holds, so callers must start from an empty one. Points go
// through the current matrix of cr.
void appendPath(cairo_t* cr, const Graphics::Path& path) {
    // The current point is tracked here because a quadratic segment does not store its own start,
    // which the conversion to a cubic needs.
    double cx = 0, cy = 0;
    for (const auto& o : path) {
        switch (o.op) {
        case Graphics::Op::Move:
            cairo_move_to(cr, o.p[0], o.p[1]);
            cx = o.p[0]; cy = o.p[1];
            break;
        case Graphics::Op::Line:
            cairo_line_to(cr, o.p[0], o.p[1]);
            cx = o.p[0]; cy = o.p[1];
            break;
        case Graphics::Op::Quad: {
            // Cairo has only cubics. The same curve has its control points two thirds of the way
            // from each end to the quadratic's control: from 0 by 3 to 6 gives controls at 2 and
            // 4.
            double qx = o.p[0], qy = o.p[1], x = o.p[2], y = o.p[3];
            cairo_curve_to(cr, cx + 2.0 / 3 * (qx - cx), cy + 2.0 / 3 * (qy - cy), x + 2.0 / 3 * (qx - x),
                           y + 2.0 / 3 * (qy - y), x, y);
            cx = x; cy = y;
            break;
        }
        case Graphics::Op::Cubic:
            cairo_curve_to(cr, o.p[0], o.p[1], o.p[2], o.p[3], o.p[4], o.p[5]);
            cx = o.p[4]; cy = o.p[5];
            break;
        case Graphics::Op::Close:
            // cx and cy stay as they are: recorded paths have a Move between a Close and the next
            // segment, put there by moveTo() or ensureStart(), and that sets them again.
            cairo_close_path(cr);
            break;
        }
    }
}

// The path in device pixels, each point snapped to the pixel grid (pixel hinting).
void appendHintedPath(cairo_t* cr, const Graphics::Path& path, const Matrix& m, bool oddWidth) {
    // An odd width must be centred on a pixel middle and an even one on a pixel edge to cover
    // whole pixels. At 3.2, width 1 snaps to 3.5 and covers 3 to 4; width 2 snaps to 3 and covers
    // 2 to 4.
    auto snap = [oddWidth](double v) { return oddWidth ? std::floor(v) + 0.5 : std::round(v); };
    auto pt = [&](double x, double y, double& dx, double& dy) {
        Point p = m.transformPoint({x, y});
        dx = snap(p.x);
        dy = snap(p.y);
    };
    Graphics::Path device;
    device.reserve(path.size());
    for (const auto& o : path) {
        Graphics::PathOp d = o;
        // Number of points held in p for this operation, control points included; Close has none.
        int n = o.op == Graphics::Op::Move || o.op == Graphics::Op::Line ? 1
                : o.op == Graphics::Op::Quad                               ? 2
                : o.op == Graphics::Op::Cubic                              ? 3
                                                                           : 0;
        for (int i = 0; i < n; ++i) pt(o.p[2 * i], o.p[2 * i + 1], d.p[2 * i], d.p[2 * i + 1]);
        device.push_back(d);
    }
    // The points are already in device pixels, so the matrix must go before they are added or they
    // would be transformed twice. It stays identity afterwards, which makes the caller's line
    // width count in pixels; the caller saves and restores the context.
    cairo_identity_matrix(cr);
    appendPath(cr, device);
}

bool invertible(const Matrix& m) {
    double det = m.determinant();
    // A NaN determinant passes the test against zero, so finiteness is checked as well. Gradient
    // and bitmap fills ask this before calling inverted().
    return det != 0 && std::isfinite(det) && std::isfinite(m.tx) && std::isfinite(m.ty);
}

// Returns a new pattern that the caller must destroy. Stops are paired by index up to the shorter
// of colours and alphas, and the colour transform is applied to the stops, not to painted pixels.
cairo_pattern_t* makeGradient(const Graphics::Gradient& g, const RenderContext& ctx) {
    const double h = Matrix::kGradientHalf;
    if (!invertible(g.matrix)) {
        // A gradient squashed to nothing: everything lies past its end.
        size_t n = std::min(g.colors.size(), g.alphas.size());
        // With no usable stop the result is fully transparent paint, which also keeps the n - 1
        // index below in range.
        if (n == 0) return cairo_pattern_create_rgba(0, 0, 0, 0);
        auto c = ctx.transform(g.colors[n - 1], std::clamp(g.alphas[n - 1], 0.0, 1.0));
        return cairo_pattern_create_rgba(c.r, c.g, c.b, c.a);
    }
    // The radial form runs from a point on the x axis, at focal times the half size, out to the
    // full circle around the origin. A focal of 0.5 puts the start halfway to the right edge.
    cairo_pattern_t* pat = g.radial ? cairo_pattern_create_radial(g.focal * h, 0, 0, 0, 0, h)
                                    : cairo_pattern_create_linear(-h, 0, h, 0);
    size_t n = std::min(g.colors.size(), g.alphas.size());
    for (size_t i = 0; i < n; ++i) {
        // Ratios count only when there is exactly one for each usable stop; otherwise the stops
        // are spread evenly. Three colours get 0, 127.5 and 255, which become offsets 0, 0.5 and
        // 1. A single colour sits at 0, avoiding a division by zero.
        double ratio = g.ratios.size() == n ? g.ratios[i] : (n > 1 ? 255.0 * i / (n - 1) : 0);
        ratio = std::clamp(ratio, 0.0, 255.0) / 255.0;
        auto c = ctx.transform(g.colors[i], std::clamp(g.alphas[i], 0.0, 1.0));
        cairo_pattern_add_color_stop_rgba(pat, ratio, c.r, c.g, c.b, c.a);
    }
    cairo_pattern_set_extend(pat, g.spread == 1   ? CAIRO_EXTEND_REFLECT
                                  : g.spread == 2 ? CAIRO_EXTEND_REPEAT
                                                  : CAIRO_EXTEND_PAD);
    // Cairo's pattern matrix maps drawing space to pattern space, the reverse of the stored
    // matrix, hence the inverse.
    Matrix inv = g.matrix.inverted();
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, inv.a, inv.b, inv.c, inv.d, inv.tx, inv.ty);
    cairo_pattern_set_matrix(pat, &cm);
    return pat;
}

Graphics::Gradient gradientOf(StringView type, std::vector<uint32_t> colors, std::vector<double> alphas,
                              std::vector<double> ratios, const std::optional<Matrix>& matrix,
                              StringView spread, double focal) {
    Graphics::Gradient g;
    // Names are matched exactly, and one that is not recognised falls back: the type to linear,
    // the spread to pad.
    g.radial = type == GradientType::RADIAL;
    g.colors = std::move(colors);
    g.alphas = std::move(alphas);
    g.ratios = std::move(ratios);
    if (matrix) g.matrix = *matrix;
    g.spread = spread == SpreadMethod::REFLECT ? 1 : spread == SpreadMethod::REPEAT ? 2 : 0;
    // The focal point is kept within the outer circle; NaN or infinity puts it at the centre.
    g.focal = std::clamp(std::isfinite(focal) ? focal : 0.0, -1.0, 1.0);
    return g;
}

// A measuring context: every use clears its path and matrix first.
cairo_t* scratchContext() {
    // static-exempt: a scratch context for measuring paths, cleared before every use
    static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    static cairo_t* cr = cairo_create(surface);  // static-exempt: as above
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    return cr;
}

void applyLine(cairo_t* cr, const Graphics::LineStyle& l) {
    cairo_set_line_cap(cr, l.cap);
    cairo_set_line_join(cr, l.join);
    cairo_set_miter_limit(cr, std::max(1.0, l.miterLimit));
}

// Expects the shape as the current path of cr and uses it up on every way out, even when nothing
// is painted, so that it cannot join the next item's path.
void fillWithBitmap(cairo_t* cr, const Graphics::FillStyle& f, const RenderContext& ctx) {
    cairo_surface_t* surface = f.bitmap ? f.bitmap->surface() : nullptr;
    if (!surface) {
        cairo_new_path(cr);
        return;
    }
    // A mask takes the whole shape as opaque and ignores the bitmap's pixels, so the matrix does
    // not matter here either.
    if (ctx.maskMode) {
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_fill(cr);
        return;
    }
    if (!invertible(f.matrix)) {
        cairo_new_path(cr);
        return;
    }
    PixelOps::Tinted tinted(surface, ctx.colorTransform);
    cairo_pattern_t* pat = cairo_pattern_create_for_surface(tinted.surface());
    Matrix inv = f.matrix.inverted();
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, inv.a, inv.b, inv.c, inv.d, inv.tx, inv.ty);
    cairo_pattern_set_matrix(pat, &cm);
    cairo_pattern_set_extend(pat, f.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pat, f.smooth || ctx.smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_set_source(cr, pat);
    // cairo_fill takes no overall alpha, so the path becomes a clip and the pattern is painted
    // through it. The save and restore keep that clip from cutting off later items.
    if (tinted.alpha() < 1) {
        cairo_save(cr);
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, tinted.alpha());
        cairo_restore(cr);
    } else {
        cairo_fill(cr);
    }
    cairo_pattern_destroy(pat);
}

}  // namespace

Graphics::Graphics(std::function<void()> onChange) : m_onChange(std::move(onChange)) {}

// Bitmaps are shared and can outlive this drawing, so they must not keep it as an observer.
Graphics::~Graphics() { unwatchAll(); }

void Graphics::bitmapDataChanged(BitmapData&) {
    if (m_onChange) m_onChange();
}

void Graphics::changed() {
    if (m_onChange) m_onChange();
}

// Registers once per bitmap, however many fills use it, so that the single removeObserver() in
// unwatchAll() balances it. Fills of other kinds and null bitmaps are ignored.
void Graphics::watch(const FillStyle& f) {
    if (f.kind != FillStyle::Kind::Bitmap || !f.bitmap) return;
    if (std::find(m_watched.begin(), m_watched.end(), f.bitmap) != m_watched.end()) return;
    m_watched.push_back(f.bitmap);
    f.bitmap->addObserver(this);
}

void Graphics::unwatchAll() {
    // m_watched shares ownership, so the bitmaps are still alive here even if no item refers to
    // them any more.
    for (auto& b : m_watched) b->removeObserver(this);
    m_watched.clear();
}

void Graphics::clear() {
    // Taken before the reset, since afterwards there is nothing left to tell. An open fill or a
    // line style counts too, even with nothing drawn.
    bool had = !empty() || m_fill || m_line;
    m_items.clear();
    m_pendingStrokes.clear();
    m_fill.reset();
    m_fillPath.clear();
    m_line.reset();
    m_linePath.clear();
    m_penX = m_penY = 0;
    // Inverted infinities mark the bounds as empty: the first point replaces both ends, and
    // empty() tests for exactly this state.
    m_gx0 = m_gy0 = m_sx0 = m_sy0 = INFINITY;
    m_gx1 = m_gy1 = m_sx1 = m_sy1 = -INFINITY;
    unwatchAll();
    if (had) changed();
}

// Only segment() grows these bounds, so a drawing with nothing but moves, or with styles set, is
// still empty.
bool Graphics::empty() const { return !(m_gx0 <= m_gx1); }

bool Graphics::uses(const BitmapData* data) const {
    return std::any_of(m_watched.begin(), m_watched.end(), [data](const auto& b) { return b.get() == data; });
}

// Ends the open line path under the current style, which stays in force. Must run before m_line
// changes, because the item copies the style at this moment. A path of moves alone is dropped.
void Graphics::flushStroke() {
    if (m_line && !m_linePath.empty()) {
        bool drawn = std::any_of(m_linePath.begin(), m_linePath.end(),
                                 [](const PathOp& o) { return o.op != Op::Move; });
        if (drawn) {
            Item it;
            it.isFill = false;
            it.line = *m_line;
            it.path = std::move(m_linePath);
            (m_fill ? m_pendingStrokes : m_items).push_back(std::move(it));
        }
    }
    m_linePath.clear();
}

// Finishes the open fill and line path. The stroke goes first, while m_fill is still set, so that
// it joins the pending ones; then the fill is stored, and the pending strokes follow it.
void Graphics::flushFill() {
    flushStroke();
    if (m_fill) {
        bool drawn = std::any_of(m_fillPath.begin(), m_fillPath.end(),
                                 [](const PathOp& o) { return o.op != Op::Move && o.op != Op::Close; });
        if (drawn) {
            Item it;
            it.isFill = true;
            it.fill = *m_fill;
            it.path = std::move(m_fillPath);
            m_items.push_back(std::move(it));
        }
        for (auto& s : m_pendingStrokes) m_items.push_back(std::move(s));
        m_pendingStrokes.clear();
        m_fill.reset();
    }
    m_fillPath.clear();
}

// Closes off the previous fill before installing the new one, as the other begin methods do. Only
// the low 24 bits of the colour are kept, so 0xFF112233 becomes 0x112233, and an alpha that is not
// finite counts as opaque.
void Graphics::beginFill(uint32_t color, double alpha) {
    flushFill();
    FillStyle f;
    f.kind = FillStyle::Kind::Solid;
    f.color = color & 0xFFFFFF;
    f.alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0;
    m_fill = f;
    changed();
}

void Graphics::beginGradientFill(StringView type, std::vector<uint32_t> colors, std::vector<double> alphas,
                                 std::vector<double> ratios, const std::optional<Matrix>& matrix,
                                 StringView spreadMethod, StringView, double focalPointRatio) {
    flushFill();
    FillStyle f;
    f.kind = FillStyle::Kind::Gradient;
    f.gradient = gradientOf(type, std::move(colors), std::move(alphas), std::move(ratios), matrix, spreadMethod,
                            focalPointRatio);
    m_fill = f;
    changed();
}

void Graphics::beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const std::optional<Matrix>& matrix,
                               bool repeat, bool smooth) {
    flushFill();
    FillStyle f;
    f.kind = FillStyle::Kind::Bitmap;
    // A null bitmap is accepted: the fill still collects its path and counts towards the bounds,
    // but paints nothing.
    f.bitmap = std::move(bitmap);
    if (matrix) f.matrix = *matrix;
    f.repeat = repeat;
    f.smooth = smooth;
    watch(f);
    m_fill = f;
    changed();
}

void Graphics::lineStyle(double thickness, uint32_t color, double alpha, bool pixelHinting, StringView scaleMode,
                         StringView caps, StringView joints, double miterLimit) {
    // Segments drawn so far keep the old style. The next one starts a new path at the pen.
    flushStroke();
    // Tested before the clamp, which would let NaN through. A negative thickness clamps to 0 and
    // so becomes a hairline.
    if (std::isnan(thickness)) {
        m_line.reset();
        return;
    }
    LineStyle l;
    l.thickness = std::clamp(thickness, 0.0, 255.0);
    l.color = color & 0xFFFFFF;
    l.alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0;
    l.pixelHinting = pixelHinting;
    l.scaleMode = scaleMode == LineScaleMode::NONE       ? 1
                  : scaleMode == LineScaleMode::VERTICAL   ? 2
                  : scaleMode == LineScaleMode::HORIZONTAL ? 3
                                                           : 0;
    l.cap = caps == CapsStyle::NONE ? CAIRO_LINE_CAP_BUTT
            : caps == CapsStyle::SQUARE ? CAIRO_LINE_CAP_SQUARE
                                        : CAIRO_LINE_CAP_ROUND;
    l.join = joints == JointStyle::BEVEL ? CAIRO_LINE_JOIN_BEVEL
             : joints == JointStyle::MITER ? CAIRO_LINE_JOIN_MITER
                                           : CAIRO_LINE_JOIN_ROUND;
    l.miterLimit = std::isfinite(miterLimit) ? std::clamp(miterLimit, 1.0, 255.0) : 3;
    m_line = l;
}

void Graphics::lineGradientStyle(StringView type, std::vector<uint32_t> colors, std::vector<double> alphas,
                                 std::vector<double> ratios, const std::optional<Matrix>& matrix,
                                 StringView spreadMethod, StringView, double focalPointRatio) {
    if (!m_line) return;
    // The stroke so far has to be stored before the gradient is set, or it would take on the
    // gradient too. Without a line style the call above has already returned.
    flushStroke();
    m_line->gradient = gradientOf(type, std::move(colors), std::move(alphas), std::move(ratios), matrix,
                                  spreadMethod, focalPointRatio);
}

// Gives a path its starting Move at the pen when it has none, as after a flush, a style change in
// mid drawing or a Close.
void Graphics::ensureStart(Path& path) {
    if (path.empty() || path.back().op == Op::Close) path.push_back({Op::Move, {m_penX, m_penY}});
}

void Graphics::extend(double x, double y) {
    m_gx0 = std::min(m_gx0, x); m_gx1 = std::max(m_gx1, x);
    m_gy0 = std::min(m_gy0, y); m_gy1 = std::max(m_gy1, y);
}

// Takes 2, 4 or 6 numbers, with the end point last and the start implied by the pen. The pen moves
// only at the end, and a segment with a non-finite number leaves pen, paths and bounds untouched.
void Graphics::segment(Op op, const double* pts) {
    int n = op == Op::Line ? 2 : op == Op::Quad ? 4 : 6;
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(pts[i])) return;  // a segment to nowhere draws nothing
    double x0 = m_penX, y0 = m_penY;
    // The box starts at the pen and takes in the curve's turning points and its end, but not the
    // control points, which may lie far outside the curve.
    double bx0 = x0, by0 = y0, bx1 = x0, by1 = y0;
    auto add = [&](double x, double y) {
        bx0 = std::min(bx0, x); bx1 = std::max(bx1, x);
        by0 = std::min(by0, y); by1 = std::max(by1, y);
    };
    double ex = 0, ey = 0;
    if (op == Op::Line) {
        ex = pts[0]; ey = pts[1];
    } else if (op == Op::Quad) {
        ex = pts[2]; ey = pts[3];
        double cx = pts[0], cy = pts[1];
        auto at = [&](double t) {
            double u = 1 - t;
            add(u * u * x0 + 2 * u * t * cx + t * t * ex, u * u * y0 + 2 * u * t * cy + t * t * ey);
        };
        // Called once for x and once for y, since the two turn at different t. Adding the full
        // point each time is harmless, as it lies on the curve.
        quadExtrema(x0, cx, ex, at);
        quadExtrema(y0, cy, ey, at);
    } else {
        ex = pts[4]; ey = pts[5];
        auto at = [&](double t) {
            double u = 1 - t;
            double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
            add(a * x0 + b * pts[0] + c * pts[2] + d * ex, a * y0 + b * pts[1] + c * pts[3] + d * ey);
        };
        cubicExtrema(x0, pts[0], pts[2], ex, at);
        cubicExtrema(y0, pts[1], pts[3], ey, at);
    }
    add(ex, ey);
    extend(bx0, by0);
    extend(bx1, by1);
    PathOp o{op, {}};
    std::copy(pts, pts + (op == Op::Line ? 2 : op == Op::Quad ? 4 : 6), o.p);
    if (m_fill) {
        ensureStart(m_fillPath);
        m_fillPath.push_back(o);
    }
    if (m_line) {
        ensureStart(m_linePath);
        m_linePath.push_back(o);
        // With scale mode none the thickness is in device pixels, which have no fixed size in
        // local units, so nothing is added. Otherwise a 10 wide line adds 5 on each side.
        double half = m_line->scaleMode == 1 ? 0 : m_line->thickness / 2;
        m_sx0 = std::min(m_sx0, bx0 - half); m_sx1 = std::max(m_sx1, bx1 + half);
        m_sy0 = std::min(m_sy0, by0 - half); m_sy1 = std::max(m_sy1, by1 + half);
    }
    m_penX = ex;
    m_penY = ey;
}

// Starts a new subpath in the open paths but leaves the bounds alone and reports no change, since
// a move by itself shows nothing.
void Graphics::moveTo(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    m_penX = x;
    m_penY = y;
    if (m_fill) m_fillPath.push_back({Op::Move, {x, y}});
    if (m_line) m_linePath.push_back({Op::Move, {x, y}});
}

void Graphics::lineTo(double x, double y) {
    double p[2] = {x, y};
    segment(Op::Line, p);
    changed();
}

void Graphics::curveTo(double cx, double cy, double ax, double ay) {
    double p[4] = {cx, cy, ax, ay};
    segment(Op::Quad, p);
    changed();
}

void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double ax, double ay) {
    double p[6] = {c1x, c1y, c2x, c2y, ax, ay};
    segment(Op::Cubic, p);
    changed();
}

// Uses segment() rather than lineTo(), so the owner hears of one change and not four. Negative
// sizes work and just run the other way round.
void Graphics::drawRect(double x, double y, double w, double h) {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h)) return;
    moveTo(x, y);
    double pts[][2] = {{x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}};
    for (auto& p : pts) segment(Op::Line, p);
    // The Close makes the stroke join at the first corner instead of ending there in two caps.
    if (m_fill) m_fillPath.push_back({Op::Close, {}});
    if (m_line) m_linePath.push_back({Op::Close, {}});
    m_penX = x;
    m_penY = y;
    changed();
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    // Must come before the finite checks below, which would turn a missing height into 0 and so
    // into square corners.
    if (std::isnan(eh)) eh = ew;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h)) return;
    if (!std::isfinite(ew)) ew = 0;
    if (!std::isfinite(eh)) eh = 0;
    if (w < 0) { x += w; w = -w; }
    if (h < 0) { y += h; h = -h; }
    // The arguments are full ellipse sizes, so they are halved and then limited to half the side.
    // On a width of 100, 20 gives a radius of 10, and 300 gives 50 and not 150.
    double rx = std::min(std::max(ew, 0.0) / 2, w / 2);
    double ry = std::min(std::max(eh, 0.0) / 2, h / 2);
    if (!(rx > 0) || !(ry > 0)) {
        drawRect(x, y, w, h);
        return;
    }
    double kx = rx * kKappa, ky = ry * kKappa;
    double r = x + w, b = y + h;
    // Begins on the right side above the bottom corner and returns there, so the pen ends at the
    // start of the closed outline.
    moveTo(r, b - ry);
    auto line = [&](double px, double py) { double p[2] = {px, py}; segment(Op::Line, p); };
    auto arc = [&](double c1x, double c1y, double c2x, double c2y, double px, double py) {
        double p[6] = {c1x, c1y, c2x, c2y, px, py};
        segment(Op::Cubic, p);
    };
    arc(r, b - ry + ky, r - rx + kx, b, r - rx, b);  // bottom right
    line(x + rx, b);
    arc(x + rx - kx, b, x, b - ry + ky, x, b - ry);  // bottom left
    line(x, y + ry);
    arc(x, y + ry - ky, x + rx - kx, y, x + rx, y);  // top left
    line(r - rx, y);
    arc(r - rx + kx, y, r, y + ry - ky, r, y + ry);  // top right
    line(r, b - ry);
    if (m_fill) m_fillPath.push_back({Op::Close, {}});
    if (m_line) m_linePath.push_back({Op::Close, {}});
    changed();
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h)) return;
    // Four quarter curves around the centre, starting and ending at cx + rx. A negative size flips
    // the radii and control distances together, so the shape is unchanged.
    double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
    double kx = rx * kKappa, ky = ry * kKappa;
    moveTo(cx + rx, cy);
    auto arc = [&](double c1x, double c1y, double c2x, double c2y, double px, double py) {
        double p[6] = {c1x, c1y, c2x, c2y, px, py};
        segment(Op::Cubic, p);
    };
    arc(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    arc(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    arc(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    arc(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    if (m_fill) m_fillPath.push_back({Op::Close, {}});
    if (m_line) m_linePath.push_back({Op::Close, {}});
    changed();
}

void Graphics::drawCircle(double x, double y, double radius) {
    drawEllipse(x - radius, y - radius, 2 * radius, 2 * radius);
}

void Graphics::endFill() {
    // Read before flushFill(), which resets m_fill. An open line path is stored even when no fill
    // was open, but that alone reports no change.
    bool open = m_fill.has_value();
    flushFill();
    if (open) changed();
}

void Graphics::copyFrom(const Graphics& o) {
    if (&o == this) return;
    // The old registrations go before the items are replaced; the new ones are built from the
    // copied fills below. Bitmaps are shared with the source, not duplicated.
    unwatchAll();
    m_items = o.m_items;
    m_pendingStrokes = o.m_pendingStrokes;
    m_fill = o.m_fill;
    m_fillPath = o.m_fillPath;
    m_line = o.m_line;
    m_linePath = o.m_linePath;
    m_penX = o.m_penX;
    m_penY = o.m_penY;
    m_gx0 = o.m_gx0; m_gy0 = o.m_gy0; m_gx1 = o.m_gx1; m_gy1 = o.m_gy1;
    m_sx0 = o.m_sx0; m_sy0 = o.m_sy0; m_sx1 = o.m_sx1; m_sy1 = o.m_sy1;
    for (auto& it : m_items) watch(it.fill);
    if (m_fill) watch(*m_fill);
    changed();
}

// Calls fn in paint order: finished items, the open fill, the strokes waiting on it, then the open
// stroke. This shows unfinished work without flushing it, so drawing can go on afterwards. fn
// should read only the style that matches isFill.
template <class Fn>
void Graphics::forEachItem(Fn&& fn) const {
    static const LineStyle noLine;
    static const FillStyle noFill;
    for (const auto& it : m_items) fn(it.isFill, it.fill, it.line, it.path);
    if (m_fill && !m_fillPath.empty()) fn(true, *m_fill, noLine, m_fillPath);
    for (const auto& it : m_pendingStrokes) fn(false, noFill, it.line, it.path);
    if (m_line && !m_linePath.empty()) fn(false, noFill, *m_line, m_linePath);
}

std::optional<Rectangle> Graphics::bounds(bool withStrokes) const {
    if (empty()) return std::nullopt;
    double x0 = m_gx0, y0 = m_gy0, x1 = m_gx1, y1 = m_gy1;
    if (withStrokes && m_sx0 <= m_sx1) {
        x0 = std::min(x0, m_sx0); y0 = std::min(y0, m_sy0);
        x1 = std::max(x1, m_sx1); y1 = std::max(y1, m_sy1);
    }
    return Rectangle(x0, y0, x1 - x0, y1 - y0);
}

bool Graphics::hitTest(double x, double y) const {
    if (empty()) return false;
    // Cheap rejection before asking Cairo.
    auto b = bounds(true);
    // The extra unit leaves room for thin lines, which are tested below at a width of at least 1.
    if (x < b->x - 1 || y < b->y - 1 || x > b->right() + 1 || y > b->bottom() + 1) return false;
    cairo_t* cr = scratchContext();
    bool hit = false;
    forEachItem([&](bool isFill, const FillStyle&, const LineStyle& line, const Path& path) {
        // forEachItem() cannot be stopped early, so later items are skipped here.
        if (hit) return;
        cairo_new_path(cr);
        appendPath(cr, path);
        if (isFill) {
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            // Cairo ignores surface size and clip in this test, which is why a one-pixel scratch
            // surface is enough.
            hit = cairo_in_fill(cr, x, y);
        } else {
            applyLine(cr, line);
            cairo_set_line_width(cr, std::max(line.thickness, 1.0));
            hit = cairo_in_stroke(cr, x, y);
        }
    });
    cairo_new_path(cr);
    return hit;
}

// Expects cr to have no path of its own. In the callback below, a return only moves on to the next
// item.
void Graphics::render(cairo_t* cr, const RenderContext& ctx) const {
    if (empty()) return;
    // Nothing can show when alpha is multiplied by zero or less and nothing is added back; a
    // positive offset alone may still make it visible.
    if (!ctx.maskMode && ctx.colorTransform.alphaMultiplier <= 0 && ctx.colorTransform.alphaOffset <= 0) return;
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    forEachItem([&](bool isFill, const FillStyle& fill, const LineStyle& line, const Path& path) {
        if (isFill) {
            appendPath(cr, path);
            switch (fill.kind) {
            case FillStyle::Kind::Solid: {
                auto c = ctx.transform(fill.color, fill.alpha);
                if (c.a <= 0) {
                    // The path is dropped by hand because no cairo_fill uses it up; left in place,
                    // it would combine with the next item under the even-odd rule.
                    cairo_new_path(cr);
                    return;
                }
                cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
                cairo_fill(cr);
                break;
            }
            case FillStyle::Kind::Gradient: {
                if (ctx.maskMode) {
                    cairo_set_source_rgba(cr, 0, 0, 0, 1);
                    cairo_fill(cr);
                    break;
                }
                cairo_pattern_t* pat = makeGradient(fill.gradient, ctx);
                cairo_set_source(cr, pat);
                cairo_fill(cr);
                cairo_pattern_destroy(pat);
                break;
            }
            case FillStyle::Kind::Bitmap:
                fillWithBitmap(cr, fill, ctx);
                break;
            }
            return;
        }
        // Stroke.
        cairo_pattern_t* pat = nullptr;
        if (line.gradient && !ctx.maskMode) {
            pat = makeGradient(*line.gradient, ctx);
        } else {
            auto c = ctx.transform(line.color, line.alpha);
            // Leaves before the save and before the path is added, so there is nothing to undo.
            if (c.a <= 0) return;
            cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
        }
        bool deviceWidth = line.thickness == 0 || line.scaleMode == 1;
        const Matrix& m = ctx.deviceMatrix;
        // Square root of the area scale, one figure for both axes: scaling by 2 across and 8 down
        // gives 4.
        double scale = std::sqrt(std::abs(m.determinant()));
        double width = deviceWidth ? std::max(line.thickness, 1.0) : line.thickness;
        double devicePx = deviceWidth ? width : width * scale;
        cairo_save(cr);
        // Cairo ties a source to the matrix in force when it is set, so this must come before the
        // matrix is reset for device widths.
        if (pat) cairo_set_source(cr, pat);  // the gradient in the drawing's own space
        if (line.pixelHinting) {
            // Rounds to whole pixels, at least one: a thickness of 1.5 at scale 2 gives 3, which
            // is odd and snaps to pixel middles.
            long rounded = std::max(1L, std::lround(devicePx));
            appendHintedPath(cr, path, m, rounded % 2 == 1);
            cairo_set_line_width(cr, double(rounded));
        } else {
            appendPath(cr, path);
            // The path was added under the drawing's matrix and keeps its place; resetting the
            // matrix now affects only the pen, whose width then counts in device pixels.
            if (deviceWidth) cairo_identity_matrix(cr);
            cairo_set_line_width(cr, width);
        }
        applyLine(cr, line);
        cairo_stroke(cr);
        cairo_restore(cr);
        if (pat) cairo_pattern_destroy(pat);
    });
}

}  // namespace platform
