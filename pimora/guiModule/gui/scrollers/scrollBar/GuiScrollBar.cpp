/*
 * Draws the parts of a scroll bar in code and hands them to the scrolling logic it derives from.
 * The arrows are drawn once, while the track and thumb go over as functions of a length, so the
 * base can call them again when the bar's length changes. The colours are first read from the
 * configuration into a plain struct, so later edits to the configuration do not reach a bar
 * already made. Each drawing is built from vector sprites and returned as a bitmap. Construction
 * ends in postConstruct, where the base lays the parts out before they are centred.
 */
#include "pimora/guiModule/gui/scrollers/scrollBar/GuiScrollBar.hpp"

#include <algorithm>
#include <cmath>

#include "pimora/guiModule/utils/DrawingTools.hpp"
#include "pimora/utils/BitmapTools.hpp"
#include "pimora/utils/ColorUtils.hpp"
#include "platform/display/DropShadowFilter.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/geom/Matrix.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(GuiScrollBar, u"guiModule.gui.scrollers.scrollBar::GuiScrollBar",
                           &GuiScrollBarLogic::staticClassInfo())

namespace {

// The drawings' right angle, as the bar has always turned its gradients.
constexpr double kQuarterTurn = 90 * 0.0174;

// The closure copies the colours, thickness and axis, because the base keeps it after the
// constructor's arguments are gone; only the length is left open.
GuiScrollBar::Drawer trackDrawer(const GuiScrollBar::Colors& c, double h, bool horizontal) {
    return [c, h, horizontal](double length) { return GuiScrollBar::drawTrack(c, h, horizontal, length); };
}

GuiScrollBar::Drawer thumbDrawer(const GuiScrollBar::Colors& c, double h, bool horizontal) {
    return [c, h, horizontal](double length) { return GuiScrollBar::drawThumb(c, h, horizontal, length); };
}

}  // namespace

// The result holds values, not references, so the local default may end with the call. Unset
// markers become settings here, through the getters.
GuiScrollBar::Colors GuiScrollBar::colorsOf(const std::shared_ptr<const GuiScrollBarConfig>& config) {
    const GuiScrollBarConfig fallback;
    const GuiScrollBarConfig& c = config ? *config : fallback;
    return {c.BarColor(),  c.OutlineColor(),      c.OutlineInnerColor(), c.ShadowColor(),
            c.BarAlpha(), c.OutlineInnerAlpha(), c.ShadowAlpha()};
}

// The base is initialised before m_colors, so each drawing argument calls colorsOf itself instead
// of reading the member. The arrow order matters: first the one that raises the position (right or
// down), then the one that lowers it.
GuiScrollBar::GuiScrollBar(platform::MakeKey makeKey, double barLength, double barHeight, bool isHorizontal,
                           std::shared_ptr<const GuiScrollBarConfig> scrollBarConfig, const platform::String& id,
                           uint32_t steps)
    : GuiScrollBarLogic(
          makeKey, barLength, barHeight, thumbDrawer(colorsOf(scrollBarConfig), barHeight, isHorizontal),
          trackDrawer(colorsOf(scrollBarConfig), barHeight, isHorizontal),
          drawArrow(colorsOf(scrollBarConfig), barHeight, isHorizontal ? Direction::Right : Direction::Down),
          drawArrow(colorsOf(scrollBarConfig), barHeight, isHorizontal ? Direction::Left : Direction::Up), isHorizontal,
          id, static_cast<int32_t>(steps)),
      m_colors(colorsOf(scrollBarConfig)) {}

void GuiScrollBar::postConstruct() {
    GuiScrollBarLogic::postConstruct();
    // Centring measures the whole bar, so it has to follow the base call, which draws the parts
    // and adds them.
    centerAssets();
}

platform::DisplayObjectPtr GuiScrollBar::drawTrack(const Colors& c, double h, bool horizontal, double length) {
    // A tenth of the shorter side, which is truncated first: length 200 and thickness 15 give 1.5.
    const double corner = 0.1 * std::trunc(std::min(length, h));
    const uint32_t innerDark = ColorUtils::darken(c.outlineInner, 24);
    auto shape = platform::make<platform::Sprite>();
    platform::Graphics& g = shape->graphics();
    g.lineStyle(1, 0xE8E8E8, 1, true);
    // The inner alpha only decides whether there is a fill; the gradient itself is opaque.
    const bool filled = c.outlineInnerAlpha != 0;
    if (filled) {
        platform::Matrix box;
        if (horizontal)
            box.createGradientBox(h, corner, kQuarterTurn);
        else
            box.createGradientBox(h, length, 0);
        g.beginGradientFill(platform::GradientType::LINEAR, {innerDark, c.outlineInner}, {1, 1}, {0, 255}, box);
    }
    if (horizontal)
        g.drawRoundRect(0, 0, length, h, corner, corner);
    else
        g.drawRoundRect(0, 0, h, length, corner, corner);
    // Pairs with the fill begun above; with an inner alpha of 0 the track is an outline only.
    if (filled) g.endFill();
    return BitmapTools::createBitmap(*shape, 1, 1);
}

platform::DisplayObjectPtr GuiScrollBar::drawThumb(const Colors& c, double h, bool horizontal, double length) {
    const double corner = 0.1 * std::trunc(std::min(length, h));
    const uint32_t barDark = ColorUtils::darken(c.bar, 34);
    auto thumb = platform::make<platform::Sprite>();
    platform::Graphics& g = thumb->graphics();
    // The shadow takes the full thickness and the body drawn over it one unit less, so a strip of
    // shadow is left along the bottom, or along the right side of a vertical thumb.
    if (c.shadowAlpha != 0) {
        g.beginFill(c.shadow, c.shadowAlpha);
        if (horizontal)
            g.drawRoundRect(0, 0, length, h, corner, corner);
        else
            g.drawRoundRect(0, 0, h, length, corner, corner);
        g.endFill();
    }
    g.lineStyle(1, c.outline, 1, true);
    platform::Matrix box;
    if (horizontal)
        box.createGradientBox(length, h - 1, kQuarterTurn);
    else
        box.createGradientBox(h - 1, length, 0);
    g.beginGradientFill(platform::GradientType::LINEAR, {c.bar, barDark}, {1, 1}, {0, 255}, box);
    if (horizontal)
        g.drawRoundRect(0, 0, length, h - 1, corner, corner);
    else
        g.drawRoundRect(0, 0, h - 1, length, corner, corner);
    g.endFill();

    auto grip = platform::make<platform::Sprite>();
    platform::Graphics& gg = grip->graphics();
    gg.beginFill(0x9B9B9B, 1);
    // Three marks 1.5 wide at steps of 3 make a grip 7.5 long; across the axis it takes 0.4 of the
    // thickness, so 8 for a thickness of 20.
    for (double at : {0.0, 3.0, 6.0}) {
        if (horizontal)
            gg.drawRect(at, 0, 1.5, h * 0.4);
        else
            gg.drawRect(0, at, h * 0.4, 1.5);
    }
    gg.endFill();
    grip->setAlpha(0.5);
    grip->setFilters({std::make_shared<platform::DropShadowFilter>(1, 45, 0x5B5B5B, 0.6, 1, 1, 1, 1, true)});
    platform::BitmapPtr gripBitmap = BitmapTools::ReturnFilteredBitmap(*grip, 0, true);
    // Centred by the size of the filtered bitmap, so this has to wait until the grip is flattened.
    gripBitmap->setX((thumb->width() - gripBitmap->width()) * 0.5);
    gripBitmap->setY((thumb->height() - gripBitmap->height()) * 0.5);
    thumb->addChild(gripBitmap);
    return DrawingTools::CreateBitmap(*thumb, 1, 1);
}

platform::DisplayObjectPtr GuiScrollBar::drawArrow(const Colors& c, double h, Direction direction) {
    // s is the triangle's base and t its depth: a thickness of 20 gives 13 and 7.8.
    const double s = h * 0.65;
    const double t = s * 0.6;
    auto face = platform::make<platform::Sprite>();
    platform::Graphics& g = face->graphics();
    g.lineStyle(1, c.outline, 1, true);
    g.beginFill(0xF1F1F1, 1);
    g.drawRoundRect(0, 0, h, h, h * 0.1, h * 0.1);
    g.endFill();

    struct P {
        double x, y;
    };
    P corners[3] = {};
    // The tip points in the scroll direction. With the sizes above, Left has its tip at (0, 6.5)
    // and its base at x = 7.8, and Right has its base at x = 0 and its tip at (7.8, 6.5).
    switch (direction) {
        case Direction::Left: corners[0] = {0, s / 2}, corners[1] = {t, 0}, corners[2] = {t, s}; break;
        case Direction::Up: corners[0] = {s / 2, 0}, corners[1] = {s, t}, corners[2] = {0, t}; break;
        case Direction::Down: corners[0] = {0, 0}, corners[1] = {s, 0}, corners[2] = {s / 2, t}; break;
        case Direction::Right: corners[0] = {0, 0}, corners[1] = {0, s}, corners[2] = {t, s / 2}; break;
    }
    auto triangle = platform::make<platform::Sprite>();
    platform::Graphics& tg = triangle->graphics();
    tg.beginFill(0xB3B3B3, 1);
    tg.moveTo(corners[0].x, corners[0].y);
    tg.lineTo(corners[1].x, corners[1].y);
    tg.lineTo(corners[2].x, corners[2].y);
    tg.lineTo(corners[0].x, corners[0].y);
    tg.endFill();
    triangle->setFilters({std::make_shared<platform::DropShadowFilter>(4, 45, 0x000000, 0.8, 4, 4, 1, 1, true)});
    platform::BitmapPtr mark = BitmapTools::ReturnFilteredBitmap(*triangle, 2, true);
    mark->setX((face->width() - mark->width()) * 0.5);
    mark->setY((face->height() - mark->height()) * 0.5);
    face->addChild(mark);
    return DrawingTools::CreateBitmap(*face, 1, 1);
}

}  // namespace pimora
