/*
 * Opens the video track of a media file held in memory and paints the frame due at a given time
 * into a bitmap, with FFmpeg reading, decoding and converting. showFrame() pulls frames forward
 * through decodeNext(), keeps one that is not yet due in m_pending, and rewinds when asked for a
 * time before the frame shown. Scanning and decoding share one read position in the file, so the
 * scan in trackEnd() has to finish with a rewind. Times are seconds counted from the track's start
 * timestamp.
 */
#include "platform/media/VideoDecoder.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

#include <cairo.h>

#include <cmath>
#include <limits>

#include "platform/display/BitmapData.hpp"

namespace platform {

namespace {

// A frame counts as due when it starts within this much after the time asked (rounding of
// time bases).
constexpr double kEpsilon = 1e-6;

}  // namespace

std::unique_ptr<VideoDecoder> VideoDecoder::open(MediaBytes bytes, String* error, bool* noTrack) {
    if (noTrack) *noTrack = false;
    auto fail = [&](const char16_t* why) -> std::unique_ptr<VideoDecoder> {
        if (error) *error = why;
        return nullptr;
    };
    auto in = MediaInput::open(std::move(bytes), error);
    // MediaInput::open was handed error directly, so this path does not go through fail(), which
    // would overwrite it.
    if (!in) return nullptr;
    const MediaInput::Track track = in->openTrack(AVMEDIA_TYPE_VIDEO);
    switch (track.status) {
        case MediaInput::Track::Opened: break;
        case MediaInput::Track::NoTrack:
            if (noTrack) *noTrack = true;
            return fail(u"no video track");
        case MediaInput::Track::NoDecoder: return fail(u"no decoder for the video");
        case MediaInput::Track::WouldNotOpen: return fail(u"the video decoder would not open");
    }
    AVFormatContext* fmt = in->format();
    AVStream* stream = track.stream;

    std::unique_ptr<VideoDecoder> d(new VideoDecoder());
    // NaN means no frame has been shown since opening or the last rewind.
    d->m_shown = std::numeric_limits<double>::quiet_NaN();
    d->m_in = std::move(in);
    d->m_stream = track.index;
    // The decoder owns the codec context from here on, so each later fail() frees it through the
    // destructor.
    d->m_codecCtx = track.codec;
    d->m_width = d->m_codecCtx->width;
    d->m_height = d->m_codecCtx->height;
    // These are BitmapData's own limits, because convert() needs a bitmap of exactly this size.
    if (d->m_width < 1 || d->m_height < 1 || d->m_width > BitmapData::kMaxSide || d->m_height > BitmapData::kMaxSide ||
        long(d->m_width) * d->m_height > BitmapData::kMaxPixels)
        return fail(u"unsupported frame size");
    d->m_timeBase = av_q2d(stream->time_base);
    // Taken off timestamps so the track begins at 0: with a time base of 1/90000 and a start of
    // 180000, pts 270000 is second 1.
    d->m_startPts = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    const AVRational rate = av_guess_frame_rate(fmt, stream, nullptr);
    d->m_frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
    // The container's duration counts in AV_TIME_BASE units and the stream's in its own time base,
    // hence the two conversions.
    if (fmt->duration != AV_NOPTS_VALUE && fmt->duration > 0)
        d->m_duration = double(fmt->duration) / AV_TIME_BASE;
    else if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        d->m_duration = double(stream->duration) * d->m_timeBase;
    d->m_codec = fromUtf8(track.decoder->name);
    d->m_packet = av_packet_alloc();
    d->m_pending = av_frame_alloc();
    d->m_candidate = av_frame_alloc();
    if (!d->m_packet || !d->m_pending || !d->m_candidate) return fail(u"out of memory");
    // The track lasts until its last picture has been shown for a frame's time, which some
    // containers leave out of their own duration.
    d->m_duration = std::max(d->m_duration, d->trackEnd());
    return d;
}

// These calls accept null, which matters when an allocation in open() failed. The codec context
// goes here, before the member m_in is destroyed.
VideoDecoder::~VideoDecoder() {
    sws_freeContext(m_sws);
    av_frame_free(&m_pending);
    av_frame_free(&m_candidate);
    av_packet_free(&m_packet);
    avcodec_free_context(&m_codecCtx);
}

double VideoDecoder::timeOf(const AVFrame* frame) const {
    int64_t pts = frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE) pts = frame->pts;
    if (pts == AV_NOPTS_VALUE) return 0;
    return double(pts - m_startPts) * m_timeBase;
}

bool VideoDecoder::decodeNext(AVFrame* into) {
    for (;;) {
        const int rc = avcodec_receive_frame(m_codecCtx, into);
        if (rc == 0) return true;
        if (rc == AVERROR_EOF) return false;
        if (rc != AVERROR(EAGAIN)) return false;  // a decoding error ends the track here
        // The decoder has been told there is no more input, so asking for some now means the end.
        if (m_flushed) return false;
        // Feed the next packet of the track.
        bool fed = false;
        while (!fed) {
            if (av_read_frame(m_in->format(), m_packet) < 0) {
                // A null packet starts draining: frames the decoder still holds back for
                // reordering come out before it reports the end.
                avcodec_send_packet(m_codecCtx, nullptr);
                m_flushed = true;
                fed = true;
            } else {
                // Packets of other tracks are dropped and reading goes on until one of ours is fed
                // or the file ends.
                if (m_packet->stream_index == m_stream) {
                    avcodec_send_packet(m_codecCtx, m_packet);  // a damaged packet is skipped
                    fed = true;
                }
                av_packet_unref(m_packet);
            }
        }
    }
}

double VideoDecoder::trackEnd() {
    AVFormatContext* fmt = m_in->format();
    double end = 0;
    // Packets only, nothing decoded: cheap even for long files.
    while (av_read_frame(fmt, m_packet) >= 0) {
        if (m_packet->stream_index == m_stream && m_packet->pts != AV_NOPTS_VALUE) {
            // The packet's own duration comes first, then one frame at the known rate (0.04 s at
            // 25 a second), else nothing.
            const double frame = m_packet->duration > 0 ? double(m_packet->duration) * m_timeBase
                                 : m_frameRate > 0      ? 1 / m_frameRate
                                                        : 0;
            // The maximum is kept because packets come in decoding order, so the last one read
            // need not be the last shown. One at 9.96 s lasting 0.04 s gives an end of 10 s.
            end = std::max(end, double(m_packet->pts - m_startPts) * m_timeBase + frame);
        }
        av_packet_unref(m_packet);
    }
    // The scan left the reader at the end of the file; without this the first decodeNext() would
    // find no packets.
    rewind(0);
    return end;
}

void VideoDecoder::rewind(double seconds) {
    AVFormatContext* fmt = m_in->format();
    // Rounded down so the target is not past the time asked: 2.5 s with a time base of 1/1000 and
    // a start of 100 gives 2600.
    const int64_t ts = m_startPts + static_cast<int64_t>(std::floor(std::max(seconds, 0.0) / m_timeBase));
    // The backward flag looks for a keyframe at or before the target, from which decoding can run
    // forward. If that fails, the track's start is tried, then the first byte of the file.
    if (av_seek_frame(fmt, m_stream, ts, AVSEEK_FLAG_BACKWARD) < 0 &&
        av_seek_frame(fmt, m_stream, m_startPts, AVSEEK_FLAG_BACKWARD) < 0)
        av_seek_frame(fmt, -1, 0, AVSEEK_FLAG_BYTE);
    // Drops frames from the old position and ends draining, so the decoder takes packets again.
    avcodec_flush_buffers(m_codecCtx);
    av_frame_unref(m_pending);
    m_hasPending = false;
    m_flushed = false;
    m_shown = std::numeric_limits<double>::quiet_NaN();
}

// Returns true when a new frame was painted. With frames at 0, 0.04 and 0.08 s and the first one
// shown, asking for 0.05 paints the second and keeps the third pending; asking for 0.06 next
// returns false and leaves the bitmap as it is.
bool VideoDecoder::showFrame(double seconds, BitmapData& out) {
    if (!std::isnan(m_shown) && seconds < m_shown - kEpsilon) rewind(seconds);
    bool found = false;
    for (;;) {
        if (!m_hasPending) {
            if (!decodeNext(m_pending)) break;
            m_hasPending = true;
        }
        // The first frame stands for any earlier time; later ones once their time has come.
        const bool first = std::isnan(m_shown) && !found;
        if (!first && timeOf(m_pending) > seconds + kEpsilon) break;
        // Emptied first, because av_frame_move_ref overwrites its target without releasing it. The
        // move leaves m_pending blank for the next decode.
        av_frame_unref(m_candidate);
        av_frame_move_ref(m_candidate, m_pending);
        m_hasPending = false;
        found = true;
        if (first && timeOf(m_candidate) > seconds + kEpsilon) break;
    }
    if (!found) return false;
    m_shown = timeOf(m_candidate);
    return convert(m_candidate, out);
}

bool VideoDecoder::convert(const AVFrame* frame, BitmapData& out) {
    cairo_surface_t* surface = out.surface();
    if (!surface || out.width() != m_width || out.height() != m_height) return false;
    // The context is reused while the parameters stay the same and replaced if frames change size
    // or format midway; the output keeps the size found at opening.
    m_sws = sws_getCachedContext(m_sws, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), m_width,
                                 m_height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m_sws) return false;
    // Cairo wants pending drawing flushed before its pixels are written directly.
    cairo_surface_flush(surface);
    uint8_t* dst[4] = {cairo_image_surface_get_data(surface), nullptr, nullptr, nullptr};
    int dstStride[4] = {cairo_image_surface_get_stride(surface), 0, 0, 0};
    // RGB32 is native-endian ARGB, Cairo's layout; video is opaque, so premultiplied as it is.
    sws_scale(m_sws, frame->data, frame->linesize, 0, frame->height, dst, dstStride);
    out.markChanged();
    return true;
}

}  // namespace platform
