/*
 * Decodes an audio track held in memory into interleaved 16-bit stereo samples at
 * PcmBuffer::kRate. decode() opens the container and the track, then feeds that track's packets to
 * the codec; drainFrames() pulls out the frames and convert() resamples them onto the end of one
 * vector. At the end of the input the codec is flushed first and the resampler second, since the
 * codec's last frames still pass through the resampler. Data the codec rejects is skipped, and
 * becomes an error only if no samples come out.
 */
#include "platform/media/AudioDecoder.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <vector>

namespace platform {

namespace {

// Owns the codec context handed over by openTrack() along with the rest, so early returns in
// decode() free them. The FFmpeg free functions accept null pointers, so a partly filled set can
// be destroyed.
struct Contexts {
    AVCodecContext* codec = nullptr;
    SwrContext* swr = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    ~Contexts() {
        avcodec_free_context(&codec);
        swr_free(&swr);
        av_packet_free(&packet);
        av_frame_free(&frame);
    }
};

// A decoded sound longer than this is refused rather than filling memory (about 3 hours).
constexpr size_t kMaxSamples = size_t(PcmBuffer::kRate) * PcmBuffer::kChannels * 60 * 60 * 3;

}  // namespace

bool AudioDecoder::hasAudio(const MediaBytes& bytes) {
    auto in = MediaInput::open(bytes, nullptr);
    return in && av_find_best_stream(in->format(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
}

std::shared_ptr<const PcmBuffer> AudioDecoder::decode(MediaBytes bytes, String* error) {
    auto fail = [&](const char16_t* why) -> std::shared_ptr<const PcmBuffer> {
        if (error) *error = why;
        return nullptr;
    };
    auto in = MediaInput::open(std::move(bytes), error);
    if (!in) return nullptr;
    const MediaInput::Track track = in->openTrack(AVMEDIA_TYPE_AUDIO);
    switch (track.status) {
        case MediaInput::Track::Opened: break;
        case MediaInput::Track::NoTrack: return fail(u"no audio track");
        case MediaInput::Track::NoDecoder: return fail(u"no decoder for the audio");
        case MediaInput::Track::WouldNotOpen: return fail(u"the audio decoder would not open");
    }
    AVFormatContext* fmt = in->format();
    const int index = track.index;

    Contexts c;
    c.codec = track.codec;
    c.packet = av_packet_alloc();
    c.frame = av_frame_alloc();
    if (!c.packet || !c.frame) return fail(u"out of memory");

    std::vector<int16_t> out;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    bool damaged = false;

    auto convert = [&](AVFrame* frame) -> bool {
        // The resampler is built from the first decoded frame, which states the real format, rate
        // and layout. A frame without a usable layout gets the default one for its channel count,
        // or mono when the count is zero.
        if (!c.swr) {
            AVChannelLayout inLayout;
            if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || frame->ch_layout.nb_channels == 0)
                av_channel_layout_default(&inLayout, frame->ch_layout.nb_channels > 0 ? frame->ch_layout.nb_channels : 1);
            else if (av_channel_layout_copy(&inLayout, &frame->ch_layout) < 0)
                return false;
            const int rc = swr_alloc_set_opts2(&c.swr, &stereo, AV_SAMPLE_FMT_S16, PcmBuffer::kRate, &inLayout,
                                               static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0,
                                               nullptr);
            av_channel_layout_uninit(&inLayout);
            if (rc < 0 || swr_init(c.swr) < 0) return false;
        }
        // This is an upper bound in samples per channel, so the vector grows to it and is then cut
        // back to what was written. With two channels, room 1200 and got 1152, it grows by 2400
        // values and keeps 2304.
        const int room = swr_get_out_samples(c.swr, frame ? frame->nb_samples : 0);
        if (room < 0) return false;
        if (room == 0) return true;
        const size_t at = out.size();
        out.resize(at + size_t(room) * PcmBuffer::kChannels);
        auto* dst = reinterpret_cast<uint8_t*>(out.data() + at);
        const int got = swr_convert(c.swr, &dst, room, frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr,
                                    frame ? frame->nb_samples : 0);
        if (got < 0) return false;
        out.resize(at + size_t(got) * PcmBuffer::kChannels);
        // Checked after each conversion, so a sound that passes the limit stops here and decode()
        // reports it as a conversion failure.
        return out.size() <= kMaxSamples;
    };

    auto drainFrames = [&]() -> bool {
        for (;;) {
            const int rc = avcodec_receive_frame(c.codec, c.frame);
            // EAGAIN means the codec wants another packet, and EOF that its flush is complete;
            // neither is an error.
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
            if (rc < 0) {
                damaged = true;  // a bad frame: skip it, keep what decodes
                return true;
            }
            const bool ok = convert(c.frame);
            av_frame_unref(c.frame);
            if (!ok) return false;
        }
    };

    while (av_read_frame(fmt, c.packet) >= 0) {
        if (c.packet->stream_index == index) {
            if (avcodec_send_packet(c.codec, c.packet) < 0) damaged = true;
            if (!drainFrames()) {
                av_packet_unref(c.packet);
                return fail(u"the audio could not be converted");
            }
        }
        av_packet_unref(c.packet);
    }
    // A null packet puts the codec into draining mode, which releases the frames it was still
    // holding back.
    avcodec_send_packet(c.codec, nullptr);
    if (!drainFrames()) return fail(u"the audio could not be converted");
    // A null frame makes swr_convert give out its buffered tail. The c.swr test is needed because
    // convert() would otherwise read the null frame to set up the resampler.
    if (c.swr && !convert(nullptr)) return fail(u"the audio could not be converted");
    if (out.empty()) return fail(damaged ? u"damaged audio data" : u"the audio track holds no samples");
    return std::make_shared<const PcmBuffer>(std::move(out));
}

}  // namespace platform
