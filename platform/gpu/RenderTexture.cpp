/*
 * Renders display objects into a bitmap that can itself be shown as a texture. Sizes and matrices
 * come in points and are multiplied by the scale to reach native pixels. draw() clears first
 * unless the texture is persistent, in which case drawings accumulate.
 */
#include "platform/gpu/RenderTexture.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Error.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/geom/ColorTransform.hpp"
#include "platform/gpu/Image.hpp"

namespace platform::gpu {

namespace {

// Whether drawing the subtree reads the texture's own pixels.
bool shows(const DisplayObject& o, const Texture* texture) {
    if (auto* image = dynamic_cast<const Image*>(&o); image && image->texture().get() == texture) return true;
    // A mask is reached through mask() and need not be among the children, so it is searched
    // separately.
    if (o.mask() && shows(*o.mask(), texture)) return true;
    if (auto* c = o.asContainer())
        for (const auto& child : c->children())
            if (shows(*child, texture)) return true;
    return false;
}

}  // namespace

std::shared_ptr<RenderTexture> RenderTexture::create(double width, double height, bool persistent, double scale) {
    checkScale(scale);
    // The negated comparisons reject NaN along with zero and negative sizes.
    if (!(width > 0) || !(height > 0) || std::isinf(width) || std::isinf(height))
        throw ArgumentError(u"A render texture needs a width and a height above 0.");
    // Rounded up so that a partly covered pixel is kept: width 10.3 at scale 2 gives 20.6, so 21
    // pixels.
    const double w = std::ceil(width * scale), h = std::ceil(height * scale);
    // A side above 1e9 is passed as 0, which keeps the conversion to long within range.
    BitmapData::checkSize(w > 1e9 ? 0 : long(w), h > 1e9 ? 0 : long(h));
    auto pixels = std::make_shared<BitmapData>(int(w), int(h), true, 0);
    return std::shared_ptr<RenderTexture>(new RenderTexture(std::move(pixels), scale, persistent));
}

RenderTexture::RenderTexture(BitmapDataPtr pixels, double scale, bool persistent)
    : Texture(std::move(pixels), scale, false, true), m_persistent(persistent) {}

void RenderTexture::draw(DisplayObject& object, const std::optional<Matrix>& matrix, double alpha) {
    checkAlive();
    if (!m_persistent) clear();
    Matrix m = matrix ? *matrix : object.matrix();
    // Appended after the object's own placement, so its translation grows too: tx 5 at scale 2
    // lands at pixel 10. m is a copy, and the object's matrix is unchanged.
    m.scale(m_scale, m_scale);  // points to native pixels
    ColorTransform ct;
    // The object's alpha and the argument multiply, so 0.5 and 0.5 draw at 0.25.
    ct.alphaMultiplier = std::clamp(object.alpha() * alpha, 0.0, 1.0);
    // Smoothed, as a graphics card samples textures bilinearly. A subtree that shows this very
    // texture is drawn into a copy first, so it reads the pixels as they were.
    if (shows(object, this)) {
        auto copy = m_pixels->clone();
        copy->draw(object, m, ct, u"normal", std::nullopt, true);
        // Copied back into the existing bitmap rather than swapping it, so images observing those
        // pixels keep their registration.
        m_pixels->copyPixels(*copy, copy->rect(), Point(0, 0));
    } else {
        m_pixels->draw(object, m, ct, u"normal", std::nullopt, true);
    }
}

void RenderTexture::clear(uint32_t rgb, double alpha) {
    checkAlive();
    // NaN is handled apart because clamp would let it through to lround.
    const double a = std::isnan(alpha) ? 0 : std::clamp(alpha, 0.0, 1.0);
    // Alpha 0.5 becomes 127.5 and rounds to 128. Masking rgb keeps its top byte out of the alpha
    // bits.
    m_pixels->fillRect(m_pixels->rect(), (uint32_t(std::lround(a * 255)) << 24) | (rgb & 0xFFFFFF));
}

}  // namespace platform::gpu
