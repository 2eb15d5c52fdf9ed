#pragma once
// An FFmpeg demuxer over bytes held in memory. Every load reaches the decoders this way (the
// bytes come from the platform's transports), so files, HTTP and the scripted transport of
// tests all decode alike.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/String.hpp"

struct AVCodec;
struct AVCodecContext;
struct AVFormatContext;
struct AVIOContext;
struct AVStream;

namespace platform {

using MediaBytes = std::shared_ptr<const std::vector<uint8_t>>;

class MediaInput {
public:
    // The opened container with its stream information read, or null and the reason in *error.
    static std::unique_ptr<MediaInput> open(MediaBytes bytes, String* error);
    ~MediaInput();
    MediaInput(const MediaInput&) = delete;
    MediaInput& operator=(const MediaInput&) = delete;

    AVFormatContext* format() const { return m_format; }

    // The best track of a kind (an AVMediaType) with its decoder opened, or why there is none.
    struct Track {
        enum Status { Opened, NoTrack, NoDecoder, WouldNotOpen };
        Status status = NoTrack;
        int index = -1;
        AVStream* stream = nullptr;
        const AVCodec* decoder = nullptr;
        // The caller's once opened (freed with avcodec_free_context).
        AVCodecContext* codec = nullptr;
    };
    Track openTrack(int mediaType) const;
    // Quiets the library's own console output (once per process).
    static void quietLibraryLog();

private:
    MediaInput() = default;
    static int readPacket(void* opaque, uint8_t* buf, int size);
    static int64_t seek(void* opaque, int64_t offset, int whence);

    MediaBytes m_bytes;
    size_t m_pos = 0;
    AVIOContext* m_io = nullptr;
    AVFormatContext* m_format = nullptr;
};

}  // namespace platform
