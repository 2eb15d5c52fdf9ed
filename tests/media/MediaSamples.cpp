/*
 * Makes media in code by driving libavcodec and libavformat: one path returns an encoded tone as
 * bytes, the other leaves a video of solid-colour frames on disk. Both add every stream before the
 * header is written, then send frames, flush each encoder with a null frame and write the trailer
 * last. The session struct owns the contexts and the packet, so an early return frees them, while
 * frames and the scaler are freed by hand. Audio for both paths comes from the same square-wave
 * routine.
 */
#include "tests/media/MediaSamples.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace mediatest {

namespace {

// An encoder-and-muxer session writing to a file or to memory.
struct Output {
    AVFormatContext* fmt = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    // One packet serves the whole session: av_interleaved_write_frame takes over its contents and
    // leaves it blank for the next receive.
    AVPacket* packet = av_packet_alloc();
    // True when fmt->pb is a dynamic buffer, which the destructor must not close as if it were a
    // file.
    bool memory = false;

    ~Output() {
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        av_packet_free(&packet);
        if (fmt) {
            if (!memory && fmt->pb) avio_closep(&fmt->pb);
            avformat_free_context(fmt);
        }
    }

    // Moves every packet the encoder has ready into the container. EAGAIN (it wants more input)
    // and EOF (it is fully flushed) both count as success.
    bool drain(AVCodecContext* c, AVStream* s) {
        for (;;) {
            int rc = avcodec_receive_packet(c, packet);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
            if (rc < 0) return false;
            // Writing the header may change the stream's time base, so stamps are converted here:
            // pts 3 at 1/10 s becomes 300 in a container that counts milliseconds.
            av_packet_rescale_ts(packet, c->time_base, s->time_base);
            packet->stream_index = s->index;
            if (av_interleaved_write_frame(fmt, packet) < 0) return false;
        }
    }
    // A null frame starts the flush, after which the encoder takes no more frames.
    bool send(AVCodecContext* c, AVStream* s, AVFrame* f) { return avcodec_send_frame(c, f) >= 0 && drain(c, s); }
};

// Needs an allocated fmt whose header is not yet written, because it adds a stream. The caller
// owns the returned context; on failure the result is null and `stream` is left untouched.
AVCodecContext* openAudioEncoder(const AVCodec* codec, AVFormatContext* fmt, AVStream*& stream) {
    AVCodecContext* c = avcodec_alloc_context3(codec);
    c->sample_rate = 44100;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    av_channel_layout_copy(&c->ch_layout, &stereo);
    // The encoder's first listed format is taken, so encodeSquare must have a case for it or
    // encoding fails.
    c->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    c->bit_rate = 128000;
    c->time_base = {1, 44100};
    if (fmt->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(c, codec, nullptr) < 0) {
        avcodec_free_context(&c);
        return nullptr;
    }
    stream = avformat_new_stream(fmt, nullptr);
    // Copied after opening, since opening can fill in codec headers that the container needs.
    avcodec_parameters_from_context(stream->codecpar, c);
    stream->time_base = c->time_base;
    return c;
}

// Sends `frames` of the square wave through the audio encoder in the encoder's own frame size.
bool encodeSquare(Output& out, size_t frames) {
    AVCodecContext* c = out.audio;
    // PCM encoders report a frame size of 0 and accept any length, hence 1024. Then 22050 samples
    // per channel make 21 full chunks and a last one of 546.
    const int chunk = c->frame_size > 0 ? c->frame_size : 1024;
    AVFrame* f = av_frame_alloc();
    bool ok = true;
    for (size_t at = 0; ok && at < frames; at += chunk) {
        const int n = static_cast<int>(std::min<size_t>(chunk, frames - at));
        // The unref at the end of each round clears these fields, and av_frame_get_buffer needs
        // them to size the new buffer.
        f->nb_samples = n;
        f->format = c->sample_fmt;
        av_channel_layout_copy(&f->ch_layout, &c->ch_layout);
        f->sample_rate = c->sample_rate;
        if (av_frame_get_buffer(f, 0) < 0) ok = false;
        for (int i = 0; ok && i < n; ++i) {
            // The index counts from the start of the tone, so the wave runs on unbroken across
            // chunks.
            const double v = testsupport::squareSample(at + i, 44100, 0.5) / 32767.0;
            for (int ch = 0; ch < 2; ++ch) {
                // Packed formats interleave both channels in data[0], so sample 3 of channel 1
                // sits at index 7; planar ones (ending in P) give each channel its own plane.
                switch (c->sample_fmt) {
                    case AV_SAMPLE_FMT_S16: reinterpret_cast<int16_t*>(f->data[0])[2 * i + ch] = static_cast<int16_t>(v * 32767); break;
                    case AV_SAMPLE_FMT_S16P: reinterpret_cast<int16_t*>(f->data[ch])[i] = static_cast<int16_t>(v * 32767); break;
                    case AV_SAMPLE_FMT_FLTP: reinterpret_cast<float*>(f->data[ch])[i] = static_cast<float>(v); break;
                    case AV_SAMPLE_FMT_FLT: reinterpret_cast<float*>(f->data[0])[2 * i + ch] = static_cast<float>(v); break;
                    case AV_SAMPLE_FMT_S32P: reinterpret_cast<int32_t*>(f->data[ch])[i] = static_cast<int32_t>(v * 2147483647.0); break;
                    default: ok = false;
                }
            }
        }
        f->pts = static_cast<int64_t>(at);
        ok = ok && out.send(c, out.audioStream, f);
        av_frame_unref(f);
    }
    av_frame_free(&f);
    return ok;
}

}  // namespace

// Any failure, from an unknown encoder or muxer to a failed trailer, gives an empty result.
Bytes encodeTone(const std::string& muxer, const std::string& encoder, double ms) {
    const AVCodec* codec = avcodec_find_encoder_by_name(encoder.c_str());
    if (!codec) return {};
    Output out;
    out.memory = true;
    if (avformat_alloc_output_context2(&out.fmt, nullptr, muxer.c_str(), nullptr) < 0) return {};
    out.audio = openAudioEncoder(codec, out.fmt, out.audioStream);
    if (!out.audio) return {};
    if (avio_open_dyn_buf(&out.fmt->pb) < 0) return {};
    Bytes result;
    bool ok = avformat_write_header(out.fmt, nullptr) >= 0 && encodeSquare(out, static_cast<size_t>(ms * 44.1)) &&
              out.send(out.audio, out.audioStream, nullptr) && av_write_trailer(out.fmt) >= 0;
    uint8_t* data = nullptr;
    // Runs even when encoding failed, because it hands over the buffer that av_free must release.
    // It also frees the I/O context, so pb is cleared.
    const int size = avio_close_dyn_buf(out.fmt->pb, &data);
    out.fmt->pb = nullptr;
    if (ok && size > 0) result.assign(data, data + size);
    av_free(data);
    return result;
}

bool writeVideo(const std::filesystem::path& path, const VideoClip& clip, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    const AVCodec* codec = avcodec_find_encoder_by_name(clip.encoder.c_str());
    if (!codec) return fail("no encoder " + clip.encoder);
    Output out;
    if (avformat_alloc_output_context2(&out.fmt, nullptr, clip.muxer.c_str(), path.c_str()) < 0)
        return fail("no muxer " + clip.muxer);
    // Stored in `out` at once, so each early return below frees it.
    AVCodecContext* c = out.video = avcodec_alloc_context3(codec);
    c->width = clip.width;
    c->height = clip.height;
    c->time_base = {1, clip.fps};
    c->framerate = {clip.fps, 1};
    c->pix_fmt = codec->pix_fmts ? codec->pix_fmts[0] : AV_PIX_FMT_YUV420P;
    c->gop_size = 4;
    // Without B-frames, packets leave the encoder in display order.
    c->max_b_frames = 0;
    c->qmin = c->qmax = 2;  // near-lossless, so solid colours come back close
    if (out.fmt->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(c, codec, nullptr) < 0) return fail("encoder would not open");
    out.videoStream = avformat_new_stream(out.fmt, nullptr);
    avcodec_parameters_from_context(out.videoStream->codecpar, c);
    out.videoStream->time_base = c->time_base;
    if (clip.withAudio) {
        const AVCodec* pcm = avcodec_find_encoder_by_name("pcm_s16le");
        out.audio = openAudioEncoder(pcm, out.fmt, out.audioStream);
        if (!out.audio) return fail("audio encoder would not open");
    }
    if (avio_open(&out.fmt->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return fail("cannot write " + path.string());
    if (avformat_write_header(out.fmt, nullptr) < 0) return fail("header");

    // Both sizes are equal, so this only converts RGB to the encoder's pixel format.
    SwsContext* sws = sws_getContext(clip.width, clip.height, AV_PIX_FMT_RGB24, clip.width, clip.height, c->pix_fmt,
                                     SWS_POINT, nullptr, nullptr, nullptr);
    AVFrame* frame = av_frame_alloc();
    frame->format = c->pix_fmt;
    frame->width = clip.width;
    frame->height = clip.height;
    av_frame_get_buffer(frame, 0);
    std::vector<uint8_t> rgb(size_t(clip.width) * clip.height * 3);
    bool ok = true;
    for (size_t i = 0; ok && i < clip.colors.size(); ++i) {
        const uint32_t col = clip.colors[i];
        // For example, 0xFF8000 fills the picture with the bytes 255, 128, 0.
        for (size_t p = 0; p < rgb.size(); p += 3) {
            rgb[p] = (col >> 16) & 0xFF;
            rgb[p + 1] = (col >> 8) & 0xFF;
            rgb[p + 2] = col & 0xFF;
        }
        const uint8_t* src[1] = {rgb.data()};
        const int stride[1] = {clip.width * 3};
        // The encoder may still hold the previous picture; this gives the frame its own buffer
        // before it is overwritten.
        av_frame_make_writable(frame);
        sws_scale(sws, src, stride, 0, clip.height, frame->data, frame->linesize);
        frame->pts = static_cast<int64_t>(i);
        ok = out.send(c, out.videoStream, frame);
    }
    av_frame_free(&frame);
    sws_freeContext(sws);
    ok = ok && out.send(c, out.videoStream, nullptr);
    // Audio is sent after all the video, leaving the muxer to interleave by time. Five colours at
    // 10 fps give 22050 samples per channel, half a second like the picture.
    if (ok && clip.withAudio)
        ok = encodeSquare(out, clip.colors.size() * 44100 / clip.fps) && out.send(out.audio, out.audioStream, nullptr);
    if (!ok) return fail("encoding failed");
    if (av_write_trailer(out.fmt) < 0) return fail("trailer");
    return true;
}

// A file that cannot be opened reads as empty.
Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace mediatest
