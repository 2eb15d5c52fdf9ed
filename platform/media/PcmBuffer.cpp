/*
 * Turns times into frame positions and measures loudness over a window, keeping both within the
 * samples held.
 */
#include "platform/media/PcmBuffer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {

PcmBuffer::PcmBuffer(std::vector<int16_t> interleaved) : m_samples(std::move(interleaved)) {
    if (m_samples.size() % kChannels) m_samples.pop_back();
}

size_t PcmBuffer::frameAt(double ms) const {
    // Written as a negation so that NaN also gives frame 0. For comparison, 10 ms gives frame 441.
    if (!(ms > 0)) return 0;
    const double f = std::floor(ms * kRate / 1000.0);
    return f >= static_cast<double>(frames()) ? frames() : static_cast<size_t>(f);
}

std::pair<double, double> PcmBuffer::peaks(double fromMs, double windowMs) const {
    const size_t begin = frameAt(fromMs);
    // A window shorter than a frame still reads one; from the end onward nothing is read and both
    // peaks are 0.
    const size_t end = std::max(frameAt(fromMs + windowMs), std::min(begin + 1, frames()));
    int left = 0, right = 0;
    for (size_t f = begin; f < end; ++f) {
        left = std::max(left, std::abs(int(m_samples[2 * f])));
        right = std::max(right, std::abs(int(m_samples[2 * f + 1])));
    }
    // A sample of -32768 would come out just above 1, hence the cap.
    return {std::min(left / 32767.0, 1.0), std::min(right / 32767.0, 1.0)};
}

}  // namespace platform
