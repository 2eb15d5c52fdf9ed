#pragma once
// Media made by the tests themselves: WAV bytes written by hand, MP3 and OGG encoded with
// libavcodec, and short videos whose frames are solid colours.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/Wav.hpp"

namespace mediatest {

using Bytes = std::vector<uint8_t>;

// WAV bytes of a square wave (tests/support/Wav.hpp).
using testsupport::makeWav;

// A tone encoded by libavcodec: muxer "mp3" with encoder "libmp3lame", or "ogg" with
// "libvorbis". Empty when the encoder is missing.
Bytes encodeTone(const std::string& muxer, const std::string& encoder, double ms);

struct VideoClip {
    int width = 64;
    int height = 48;
    int fps = 10;
    std::vector<uint32_t> colors;  // RGB of each frame, in order
    std::string muxer = "flv";     // container
    std::string encoder = "flv";   // video codec
    bool withAudio = false;        // a PCM track of the same length (square wave at 0.5)
};

// Writes the video to a file; false (and the reason in *error) when the encoder fails.
bool writeVideo(const std::filesystem::path& path, const VideoClip& clip, std::string* error = nullptr);

Bytes readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const Bytes& bytes);

}  // namespace mediatest
