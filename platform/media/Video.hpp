#pragma once
// A display object showing the picture of an attached NetStream, stretched over its own
// rectangle (320 x 240 unless sized). It draws like any display object, on the stage and into
// BitmapData, and redraws when the stream's picture changes. After the stream closes or is
// detached it keeps showing the last picture until clear().
#include <memory>

#include "platform/display/BitmapData.hpp"
#include "platform/display/DisplayObject.hpp"

namespace platform {

class NetStream;

class Video : public DisplayObject {
public:
    explicit Video(MakeKey makeKey, int width = 320, int height = 240);
    ~Video() override;

    // Null detaches.
    void attachNetStream(std::shared_ptr<NetStream> stream);
    const std::shared_ptr<NetStream>& netStream() const { return m_stream; }
    // Shows nothing until the stream's next picture.
    void clear();
    bool smoothing() const { return m_smoothing; }
    void setSmoothing(bool v);
    // Kept for readers; the decoders do their own filtering.
    int deblocking() const { return m_deblocking; }
    void setDeblocking(int v) { m_deblocking = v; }
    // Size of the stream's pictures (0 without one).
    int videoWidth() const;
    int videoHeight() const;
    // The picture shown (null when none).
    const BitmapDataPtr& picture() const { return m_picture; }

    std::optional<Rectangle> contentBounds(bool withStrokes) const override;
    void renderContent(cairo_t* cr, const RenderContext& ctx) override;
    bool hitTestLocal(double x, double y) const override;

    // Properties by name: this class's and its bases', through the setters above.
    static const PropertyTable& properties();

protected:
    const PropertyTable& propertyTable() const override { return properties(); }

private:
    friend class NetStream;
    void streamFrameChanged();

    std::shared_ptr<NetStream> m_stream;
    BitmapDataPtr m_picture;
    double m_width;
    double m_height;
    bool m_smoothing = false;
    int m_deblocking = 0;
};

using VideoPtr = std::shared_ptr<Video>;

}  // namespace platform
