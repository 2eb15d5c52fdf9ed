/*
 * Builds a complete WAV file in memory: a 44-byte header written field by field, then interleaved
 * samples taken from squareSample().
 */
#include "tests/support/Wav.hpp"

#include <cmath>

namespace testsupport {

namespace {

using Bytes = std::vector<uint8_t>;

// Low byte first, as WAV requires; put32 keeps that order by writing its low half first.
void put16(Bytes& b, uint16_t v) {
    b.push_back(v & 0xFF);
    b.push_back(v >> 8);
}
void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
void putTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

int16_t squareSample(std::size_t frame, int rate, double amplitude) {
    // Half a period in frames: 44100 / 882 = 50, so frames 0 to 49 are up and 50 to 99 down. Rates
    // under 882 give 0, which the next division replaces with 1.
    const size_t half = static_cast<size_t>(rate / 882);
    const int16_t level = static_cast<int16_t>(std::lround(amplitude * 32767));
    return (frame / (half ? half : 1)) % 2 ? static_cast<int16_t>(-level) : level;
}

Bytes makeWav(double ms, int rate, int channels, double leftAmplitude, double rightAmplitude) {
    const size_t frames = static_cast<size_t>(std::llround(ms * rate / 1000.0));
    const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * 2);
    Bytes b;
    putTag(b, "RIFF");
    // The size leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36.
    put32(b, 36 + dataBytes);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, static_cast<uint16_t>(channels));
    put32(b, static_cast<uint32_t>(rate));
    put32(b, static_cast<uint32_t>(rate * channels * 2));
    put16(b, static_cast<uint16_t>(channels * 2));
    put16(b, 16);
    putTag(b, "data");
    put32(b, dataBytes);
    for (size_t f = 0; f < frames; ++f)
        for (int ch = 0; ch < channels; ++ch)
            put16(b, static_cast<uint16_t>(squareSample(f, rate, ch == 0 ? leftAmplitude : rightAmplitude)));
    return b;
}

}  // namespace testsupport
