#pragma once
// The video track of a file in memory, decoded with FFmpeg (libavformat, libavcodec) and
// converted with libswscale straight into the pixels of opaque BitmapData. Frames are found by
// time: going forward decodes on, going back seeks to the key frame before and decodes up to
// the time asked.
#include <memory>

#include "platform/core/String.hpp"
#include "platform/media/MediaInput.hpp"

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace platform {

class BitmapData;

class VideoDecoder {
public:
    // The decoder of the first video track, or null: *error says why and *noTrack whether the
    // bytes are a readable container without any video.
    static std::unique_ptr<VideoDecoder> open(MediaBytes bytes, String* error = nullptr, bool* noTrack = nullptr);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Seconds, from the container (or the track when the container does not say).
    double duration() const { return m_duration; }
    double frameRate() const { return m_frameRate; }
    const String& codecName() const { return m_codec; }

    // Puts into `out` (width x height) the frame shown at `seconds`: the last one that starts
    // at or before it (the first frame for a time before that). True when the pixels changed.
    bool showFrame(double seconds, BitmapData& out);
    // Start time of the frame last put into a bitmap (NaN before the first).
    double shownTime() const { return m_shown; }

private:
    VideoDecoder() = default;
    bool decodeNext(AVFrame* into);
    double timeOf(const AVFrame* frame) const;
    // Where the last picture of the track ends, in seconds (reads every packet once).
    double trackEnd();
    void rewind(double seconds);
    bool convert(const AVFrame* frame, BitmapData& out);

    std::unique_ptr<MediaInput> m_in;
    AVCodecContext* m_codecCtx = nullptr;
    SwsContext* m_sws = nullptr;
    AVPacket* m_packet = nullptr;
    AVFrame* m_pending = nullptr;  // decoded, not shown yet
    AVFrame* m_candidate = nullptr;
    bool m_hasPending = false;
    bool m_flushed = false;  // the end of the packets was sent to the decoder
    int m_stream = -1;
    int m_width = 0;
    int m_height = 0;
    double m_duration = 0;
    double m_frameRate = 0;
    double m_shown;
    double m_timeBase = 0;
    int64_t m_startPts = 0;
    String m_codec;
};

}  // namespace platform
