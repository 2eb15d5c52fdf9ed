/*
 * Lets FFmpeg read a container from bytes in memory. open() wires readPacket() and seek() into a
 * custom I/O context, then has the library probe the container and its streams; openTrack() picks
 * a stream and opens a decoder for it. Both callbacks share m_pos, the offset of the next byte to
 * read. The I/O context keeps a raw pointer to the MediaInput, so the object must stay at one
 * address while that context exists.
 */
#include "platform/media/MediaInput.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

#include <algorithm>
#include <cstring>
#include <mutex>

namespace platform {

namespace {

constexpr int kIoBufferSize = 32 * 1024;

}  // namespace

void MediaInput::quietLibraryLog() {
    // static-exempt: the decoding library's log level, set once for the process
    static std::once_flag once;
    // Damaged input is reported through our own errors; the library's lines would only be noise.
    std::call_once(once, [] { av_log_set_level(AV_LOG_FATAL); });
}

int MediaInput::readPacket(void* opaque, uint8_t* buf, int size) {
    auto* self = static_cast<MediaInput*>(opaque);
    const auto& bytes = *self->m_bytes;
    // The end is reported as AVERROR_EOF because a return of 0 does not mean end of file to
    // FFmpeg. The last read may be short: with 100 bytes, m_pos 90 and size 32, 10 bytes are
    // copied.
    if (self->m_pos >= bytes.size()) return AVERROR_EOF;
    const size_t n = std::min(static_cast<size_t>(size), bytes.size() - self->m_pos);
    std::memcpy(buf, bytes.data() + self->m_pos, n);
    self->m_pos += n;
    return static_cast<int>(n);
}

int64_t MediaInput::seek(void* opaque, int64_t offset, int whence) {
    auto* self = static_cast<MediaInput*>(opaque);
    const auto size = static_cast<int64_t>(self->m_bytes->size());
    // AVSEEK_FORCE is a flag that can be combined with whence, so it is removed before the
    // comparisons. AVSEEK_SIZE asks for the total length and leaves m_pos alone.
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE) return size;
    int64_t target;
    switch (whence) {
        case SEEK_SET: target = offset; break;
        case SEEK_CUR: target = static_cast<int64_t>(self->m_pos) + offset; break;
        case SEEK_END: target = size + offset; break;
        default: return AVERROR(EINVAL);
    }
    // A target equal to size is accepted; the next read then reports the end.
    if (target < 0 || target > size) return AVERROR(EINVAL);
    self->m_pos = static_cast<size_t>(target);
    return target;
}

std::unique_ptr<MediaInput> MediaInput::open(MediaBytes bytes, String* error) {
    quietLibraryLog();
    auto fail = [&](const char16_t* why) {
        if (error) *error = why;
        return nullptr;
    };
    if (!bytes || bytes->empty()) return fail(u"no data");
    std::unique_ptr<MediaInput> in(new MediaInput());
    in->m_bytes = std::move(bytes);
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
    if (!buffer) return fail(u"out of memory");
    in->m_io = avio_alloc_context(buffer, kIoBufferSize, 0, in.get(), &MediaInput::readPacket, nullptr,
                                  &MediaInput::seek);
    if (!in->m_io) {
        // The buffer belongs to the I/O context only once that exists, so here it must be freed
        // directly.
        av_free(buffer);
        return fail(u"out of memory");
    }
    in->m_format = avformat_alloc_context();
    if (!in->m_format) return fail(u"out of memory");
    in->m_format->pb = in->m_io;
    in->m_format->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (avformat_open_input(&in->m_format, nullptr, nullptr, nullptr) < 0) {
        in->m_format = nullptr;  // freed by the failed open
        return fail(u"unknown container format");
    }
    if (avformat_find_stream_info(in->m_format, nullptr) < 0) return fail(u"unreadable stream information");
    return in;
}

MediaInput::~MediaInput() {
    // Closing the format leaves custom I/O alone, so that is freed afterwards. The buffer is
    // reached through m_io because FFmpeg may have replaced the one allocated in open().
    if (m_format) avformat_close_input(&m_format);
    if (m_io) {
        av_freep(&m_io->buffer);
        avio_context_free(&m_io);
    }
}

MediaInput::Track MediaInput::openTrack(int mediaType) const {
    Track track;
    track.index = av_find_best_stream(m_format, static_cast<AVMediaType>(mediaType), -1, -1, &track.decoder, 0);
    if (track.index == AVERROR_DECODER_NOT_FOUND || (track.index >= 0 && !track.decoder)) {
        track.status = Track::NoDecoder;
        return track;
    }
    if (track.index < 0) return track;
    track.stream = m_format->streams[track.index];
    // On success the caller owns this context, as decode() does through Contexts; on failure it is
    // freed here and the pointer becomes null.
    track.codec = avcodec_alloc_context3(track.decoder);
    if (!track.codec || avcodec_parameters_to_context(track.codec, track.stream->codecpar) < 0 ||
        avcodec_open2(track.codec, track.decoder, nullptr) < 0) {
        avcodec_free_context(&track.codec);
        track.status = Track::WouldNotOpen;
        return track;
    }
    track.status = Track::Opened;
    return track;
}

}  // namespace platform
