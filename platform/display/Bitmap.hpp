#pragma once
// Shows a BitmapData (shared with any number of bitmaps) at (0, 0) of its own space. It redraws
// whenever the data changes and goes blank once the data is disposed. It takes pointer input
// over its whole rectangle, for its parent.
#include "platform/display/BitmapData.hpp"
#include "platform/display/BitmapDataObserver.hpp"
#include "platform/display/DisplayObject.hpp"

namespace platform {

namespace PixelSnapping {
inline constexpr char16_t NEVER[] = u"never";
inline constexpr char16_t AUTO[] = u"auto";
inline constexpr char16_t ALWAYS[] = u"always";
}  // namespace PixelSnapping

class Bitmap : public DisplayObject, private BitmapDataObserver {
public:
    explicit Bitmap(MakeKey makeKey, BitmapDataPtr bitmapData = nullptr, StringView pixelSnapping = PixelSnapping::AUTO,
                    bool smoothing = false);
    ~Bitmap() override;

    const BitmapDataPtr& bitmapData() const { return m_data; }
    void setBitmapData(BitmapDataPtr data);
    // "never", "auto" (snap when drawn unrotated at about 100 %) or "always"; other texts
    // count as "auto".
    const String& pixelSnapping() const { return m_pixelSnapping; }
    void setPixelSnapping(StringView mode);
    bool smoothing() const { return m_smoothing; }
    void setSmoothing(bool v);

    std::optional<Rectangle> contentBounds(bool withStrokes) const override;
    void renderContent(cairo_t* cr, const RenderContext& ctx) override;
    bool hitTestLocal(double x, double y) const override;

    // Properties by name: this class's and its bases', through the setters above.
    static const PropertyTable& properties();

protected:
    const PropertyTable& propertyTable() const override { return properties(); }

private:
    void bitmapDataChanged(BitmapData&) override;

    BitmapDataPtr m_data;
    String m_pixelSnapping;
    bool m_smoothing;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

}  // namespace platform
