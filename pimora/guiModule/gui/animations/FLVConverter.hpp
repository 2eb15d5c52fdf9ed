#pragma once
// Turns a video into a list of bitmap data frames: the video plays muted on a 320 x 240 surface
// and, from the play-started status on, the surface is snapshotted on every display frame (then
// scaled), until the stream reports its end or an invalid seek; the display frame after that
// delivers the frames. Frames are sampled at the display's rate from a video playing in real
// (runtime) time, so their number is about the video's length times the display frame rate.
//
// Bounded: grabbing also stops at the metadata duration plus 5 s of play, or at 10,000 frames,
// whichever comes first; a stream that fails to open (not found, not a video, no track) ends
// the conversion with no frames. One conversion at a time: a new convert abandons the one
// under way, whose callbacks are never called.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/media/NetConnection.hpp"
#include "platform/media/NetStream.hpp"
#include "platform/media/Video.hpp"

namespace platform {
class AsyncErrorEvent;
class Event;
class NetStatusEvent;
}  // namespace platform

namespace pimora {

class FLVConverter : public std::enable_shared_from_this<FLVConverter> {
public:
    static const platform::ClassInfo& staticClassInfo();
    using Frames = std::vector<platform::BitmapDataPtr>;

    static constexpr int SURFACE_WIDTH = 320;
    static constexpr int SURFACE_HEIGHT = 240;
    // Grabbing stops this long after the metadata duration, or at this many frames.
    static constexpr double OVERRUN_SECONDS = 5;
    static constexpr size_t MAX_FRAMES = 10000;

    static std::shared_ptr<FLVConverter> create() { return std::make_shared<FLVConverter>(); }
    FLVConverter() = default;
    ~FLVConverter();

    // Starts a conversion of the address (handed to the stream unchanged), abandoning any under
    // way. onComplete receives the frames; onProgress (may be empty) 100 x play time / duration,
    // neither clamped nor rounded, while the duration is a number other than 0.
    void convert(const platform::String& address, std::function<void(Frames)> onComplete,
                 std::function<void(double)> onProgress, double scale);

    bool converting() const { return static_cast<bool>(m_onComplete); }
    // The duration of the last metadata (NaN until the first); kept between conversions.
    double duration() const { return m_duration; }

private:
    void tearDown();
    void onStatus(platform::NetStatusEvent& e);
    void onAsyncError(platform::AsyncErrorEvent& e);
    void onGrab(platform::Event& e);
    void startGrab();
    void stopGrab();
    // Stops grabbing, stops listening to the stream and closes it (teardown and destruction).
    void stopStream();

    platform::VideoPtr m_video;
    platform::NetStreamPtr m_stream;
    platform::NetConnectionPtr m_connection;
    std::function<void(Frames)> m_onComplete;
    std::function<void(double)> m_onProgress;
    std::shared_ptr<Frames> m_frames;
    double m_duration = NAN;
    bool m_stop = false;
    double m_scale = 1;
    double m_playStartedMs = NAN;
    std::weak_ptr<platform::EventDispatcher> m_grabStage;
};

using FLVConverterPtr = std::shared_ptr<FLVConverter>;

}  // namespace pimora
