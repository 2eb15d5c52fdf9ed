#pragma once
// Vector drawing. Commands build fills and strokes in order; every fill uses the even-odd rule,
// is closed when drawn and ends at endFill() or the next begin*Fill(); the strokes drawn while
// a fill is open are drawn over it. Bounds come from the commands: a segment counts even when
// neither filled nor stroked, and strokes add half their thickness (bounds with strokes only).
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/String.hpp"
#include "platform/display/BitmapDataObserver.hpp"
#include "platform/geom/Matrix.hpp"
#include "platform/geom/Rectangle.hpp"

namespace platform {

class BitmapData;
struct RenderContext;

namespace GradientType {
inline constexpr char16_t LINEAR[] = u"linear";
inline constexpr char16_t RADIAL[] = u"radial";
}  // namespace GradientType
namespace SpreadMethod {
inline constexpr char16_t PAD[] = u"pad";
inline constexpr char16_t REFLECT[] = u"reflect";
inline constexpr char16_t REPEAT[] = u"repeat";
}  // namespace SpreadMethod
namespace CapsStyle {
inline constexpr char16_t NONE[] = u"none";
inline constexpr char16_t ROUND[] = u"round";
inline constexpr char16_t SQUARE[] = u"square";
}  // namespace CapsStyle
namespace JointStyle {
inline constexpr char16_t BEVEL[] = u"bevel";
inline constexpr char16_t MITER[] = u"miter";
inline constexpr char16_t ROUND[] = u"round";
}  // namespace JointStyle
namespace LineScaleMode {
inline constexpr char16_t NORMAL[] = u"normal";
inline constexpr char16_t NONE[] = u"none";
inline constexpr char16_t VERTICAL[] = u"vertical";
inline constexpr char16_t HORIZONTAL[] = u"horizontal";
}  // namespace LineScaleMode

class Graphics : private BitmapDataObserver {
public:
    // onChange runs after every change (the owner's redraw mark).
    explicit Graphics(std::function<void()> onChange = {});
    ~Graphics() override;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    void clear();
    void beginFill(uint32_t color, double alpha = 1.0);
    // Colours, alphas (0..1) and ratios (0..255) by index; no ratios spread the colours evenly.
    // The matrix maps the gradient square (-819.2..819.2, see Matrix::createGradientBox).
    void beginGradientFill(StringView type, std::vector<uint32_t> colors, std::vector<double> alphas,
                           std::vector<double> ratios, const std::optional<Matrix>& matrix = std::nullopt,
                           StringView spreadMethod = SpreadMethod::PAD, StringView interpolationMethod = u"rgb",
                           double focalPointRatio = 0);
    void beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const std::optional<Matrix>& matrix = std::nullopt,
                         bool repeat = true, bool smooth = false);
    // No thickness (NaN) means no line; 0 is a one-pixel hairline. Caps and joints default to round.
    void lineStyle(double thickness = NAN, uint32_t color = 0, double alpha = 1.0, bool pixelHinting = false,
                   StringView scaleMode = LineScaleMode::NORMAL, StringView caps = u"", StringView joints = u"",
                   double miterLimit = 3);
    // Strokes with a gradient from now on (after lineStyle has set the thickness).
    void lineGradientStyle(StringView type, std::vector<uint32_t> colors, std::vector<double> alphas,
                           std::vector<double> ratios, const std::optional<Matrix>& matrix = std::nullopt,
                           StringView spreadMethod = SpreadMethod::PAD, StringView interpolationMethod = u"rgb",
                           double focalPointRatio = 0);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double anchorX, double anchorY);
    void drawRect(double x, double y, double width, double height);
    // Corners are quarter ellipses ellipseWidth x ellipseHeight (NaN height: the width).
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = NAN);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);
    void endFill();
    void copyFrom(const Graphics& other);

    // Nothing drawn since the last clear.
    bool empty() const;
    // Whether a bitmap fill shows this data.
    bool uses(const BitmapData* data) const;
    // Local bounds; none when nothing was drawn.
    std::optional<Rectangle> bounds(bool withStrokes) const;
    // Inside a fill (any alpha) or on a stroke.
    bool hitTest(double x, double y) const;
    // Draws into cr, whose matrix maps this drawing's space to device pixels.
    void render(cairo_t* cr, const RenderContext& ctx) const;

    // --- the model (public for the renderer's and tests' eyes)
    enum class Op { Move, Line, Quad, Cubic, Close };
    struct PathOp {
        Op op;
        double p[6];
    };
    using Path = std::vector<PathOp>;
    struct Gradient {
        bool radial = false;
        std::vector<uint32_t> colors;
        std::vector<double> alphas;
        std::vector<double> ratios;
        Matrix matrix;
        int spread = 0;  // 0 pad, 1 reflect, 2 repeat
        double focal = 0;
    };
    struct FillStyle {
        enum class Kind { Solid, Gradient, Bitmap } kind = Kind::Solid;
        uint32_t color = 0;
        double alpha = 1;
        Gradient gradient;
        std::shared_ptr<BitmapData> bitmap;
        Matrix matrix;
        bool repeat = true;
        bool smooth = false;
    };
    struct LineStyle {
        double thickness = 0;  // 0: hairline
        uint32_t color = 0;
        double alpha = 1;
        bool pixelHinting = false;
        int scaleMode = 0;  // 0 normal, 1 none, 2 vertical, 3 horizontal
        cairo_line_cap_t cap = CAIRO_LINE_CAP_ROUND;
        cairo_line_join_t join = CAIRO_LINE_JOIN_ROUND;
        double miterLimit = 3;
        std::optional<Gradient> gradient;
    };
    struct Item {
        bool isFill = true;
        FillStyle fill;
        LineStyle line;
        Path path;
    };

private:
    void bitmapDataChanged(BitmapData&) override;
    void changed();
    void flushStroke();
    void flushFill();
    void ensureStart(Path& path);
    void extend(double x, double y);
    template <class Fn> void forEachItem(Fn&& fn) const;
    void watch(const FillStyle& f);
    void unwatchAll();
    void segment(Op op, const double* pts);

    std::function<void()> m_onChange;
    std::vector<Item> m_items;
    std::vector<Item> m_pendingStrokes;  // drawn while the current fill is open
    std::optional<FillStyle> m_fill;
    Path m_fillPath;
    std::optional<LineStyle> m_line;
    Path m_linePath;
    double m_penX = 0, m_penY = 0;
    // Geometry bounds (every segment) and stroke bounds (half the thickness added).
    double m_gx0 = INFINITY, m_gy0 = INFINITY, m_gx1 = -INFINITY, m_gy1 = -INFINITY;
    double m_sx0 = INFINITY, m_sy0 = INFINITY, m_sx1 = -INFINITY, m_sy1 = -INFINITY;
    std::vector<std::shared_ptr<BitmapData>> m_watched;
};

}  // namespace platform
