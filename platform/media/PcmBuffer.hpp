#pragma once
// Decoded sound: interleaved signed 16-bit stereo at 44.1 kHz, the one format every backend
// plays. Immutable once made, so channels share it.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

class PcmBuffer {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    PcmBuffer() = default;
    // Interleaved left/right samples; an odd trailing sample is dropped.
    explicit PcmBuffer(std::vector<int16_t> interleaved);

    size_t frames() const { return m_samples.size() / kChannels; }
    double lengthMs() const { return static_cast<double>(frames()) * 1000.0 / kRate; }
    const std::vector<int16_t>& samples() const { return m_samples; }
    // The frame at a time, clamped to 0..frames().
    size_t frameAt(double ms) const;
    // The largest magnitude (0..1) of each side over [fromMs, fromMs + windowMs).
    std::pair<double, double> peaks(double fromMs, double windowMs) const;

private:
    std::vector<int16_t> m_samples;
};

}  // namespace platform
