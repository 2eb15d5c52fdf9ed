#pragma once
// Decodes the first audio track of compressed bytes (MP3, OGG Vorbis, WAV and whatever else
// the installed FFmpeg reads) into one PcmBuffer. FFmpeg rather than SDL2_mixer's loaders:
// they need an opened audio device and convert to its format, while the virtual mixer of tests
// has none; one decoder keeps lengths and samples the same under both backends.
#include <memory>

#include "platform/core/String.hpp"
#include "platform/media/MediaInput.hpp"
#include "platform/media/PcmBuffer.hpp"

namespace platform {

class AudioDecoder {
public:
    // The decoded sound, or null and the reason in *error (no audio track, damaged data).
    static std::shared_ptr<const PcmBuffer> decode(MediaBytes bytes, String* error = nullptr);
    // Whether the bytes hold an audio track at all (nothing is decoded).
    static bool hasAudio(const MediaBytes& bytes);
};

}  // namespace platform
