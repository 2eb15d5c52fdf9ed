/*
 * Encodes a list of solid colours into an FLV file with the FFmpeg libraries. Each colour fills an
 * RGB buffer, is converted to planar YUV, goes through the encoder and is written by the muxer as
 * packets. The order is fixed: open the encoder, add the stream, write the header, send the
 * frames, drain the encoder, then write the trailer.
 */
#include "tests/screens/VideoSample.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace screenstest {

namespace {
// Owns the muxer, encoder and packet, so every early return releases them. The stream belongs to
// the format context and is freed with it.
struct Session {
    AVFormatContext* fmt = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVPacket* packet = av_packet_alloc();
    ~Session() {
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        if (fmt) {
            // The output file was opened separately and freeing the context doesn't close it, so
            // it has to be closed first.
            if (fmt->pb) avio_closep(&fmt->pb);
            avformat_free_context(fmt);
        }
    }
    // Feeds one frame and writes whatever packets are ready. A null frame puts the encoder into
    // draining, which brings out the packets it still holds.
    bool send(AVFrame* frame) {
        if (avcodec_send_frame(codec, frame) < 0) return false;
        while (avcodec_receive_packet(codec, packet) == 0) {
            // Encoder time counts frames, while the FLV muxer works in milliseconds. At 10 fps,
            // timestamp 3 becomes 300.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (av_interleaved_write_frame(fmt, packet) < 0) return false;
        }
        return true;
    }
};
}  // namespace

bool writeSolidVideo(const std::filesystem::path& path, const std::vector<uint32_t>& colors, int fps, int width,
                     int height, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    const AVCodec* encoder = avcodec_find_encoder_by_name("flv");
    if (!encoder) return fail("no flv encoder");
    Session s;
    if (avformat_alloc_output_context2(&s.fmt, nullptr, "flv", path.c_str()) < 0) return fail("no flv muxer");
    s.codec = avcodec_alloc_context3(encoder);
    s.codec->width = width;
    s.codec->height = height;
    s.codec->time_base = {1, fps};
    s.codec->framerate = {fps, 1};
    s.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    s.codec->gop_size = 4;
    s.codec->max_b_frames = 0;
    s.codec->qmin = s.codec->qmax = 2;
    // Must be set before the encoder opens, because that is when it decides where its header data
    // goes.
    if (s.fmt->oformat->flags & AVFMT_GLOBALHEADER) s.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(s.codec, encoder, nullptr) < 0) return fail("encoder would not open");
    s.stream = avformat_new_stream(s.fmt, nullptr);
    avcodec_parameters_from_context(s.stream->codecpar, s.codec);
    s.stream->time_base = s.codec->time_base;
    if (avio_open(&s.fmt->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return fail("cannot write the file");
    if (avformat_write_header(s.fmt, nullptr) < 0) return fail("header");
    // Source and target sizes are equal, so this converts only the pixel format.
    SwsContext* sws = sws_getContext(width, height, AV_PIX_FMT_RGB24, width, height, AV_PIX_FMT_YUV420P, SWS_POINT,
                                     nullptr, nullptr, nullptr);
    AVFrame* frame = av_frame_alloc();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = width;
    frame->height = height;
    av_frame_get_buffer(frame, 0);
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    bool ok = true;
    for (size_t i = 0; ok && i < colors.size(); ++i) {
        for (size_t p = 0; p < rgb.size(); p += 3) {
            // 0xFF0000 gives the bytes 255, 0, 0. Bits above the lowest 24 are ignored.
            rgb[p] = (colors[i] >> 16) & 0xFF;
            rgb[p + 1] = (colors[i] >> 8) & 0xFF;
            rgb[p + 2] = colors[i] & 0xFF;
        }
        const uint8_t* src[1] = {rgb.data()};
        const int stride[1] = {width * 3};
        // The encoder may still hold a reference to the buffer from the previous round. This makes
        // a private copy if so, before the pixels are overwritten.
        av_frame_make_writable(frame);
        sws_scale(sws, src, stride, 0, height, frame->data, frame->linesize);
        frame->pts = static_cast<int64_t>(i);
        ok = s.send(frame);
    }
    av_frame_free(&frame);
    sws_freeContext(sws);
    // Drains only if all frames went in, and has to come before the trailer closes the file.
    ok = ok && s.send(nullptr);
    if (!ok) return fail("encoding failed");
    if (av_write_trailer(s.fmt) < 0) return fail("trailer");
    return true;
}

}  // namespace screenstest
