/*
 * Turns volume and pan into one gain per side, lowering only the side panned away from: volume 0.8
 * with pan 0.5 gives 0.4 left and 0.8 right.
 */
#include "platform/media/SoundTransform.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// NaN is caught first, as std::clamp defines no result for it.
double clampOr0(double v, double lo, double hi) { return std::isnan(v) ? 0 : std::clamp(v, lo, hi); }

}  // namespace

double SoundTransform::leftGain() const {
    const double p = clampOr0(pan, -1, 1);
    return clampOr0(volume, 0, 1) * (p > 0 ? 1 - p : 1);
}

double SoundTransform::rightGain() const {
    const double p = clampOr0(pan, -1, 1);
    return clampOr0(volume, 0, 1) * (p < 0 ? 1 + p : 1);
}

}  // namespace platform
