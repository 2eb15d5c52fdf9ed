#pragma once
// The phases of a GPU-layer touch.
#include "platform/core/String.hpp"

namespace platform::gpu {

namespace TouchPhase {
inline constexpr char16_t BEGAN[] = u"began";
inline constexpr char16_t MOVED[] = u"moved";
inline constexpr char16_t ENDED[] = u"ended";
inline constexpr char16_t HOVER[] = u"hover";
inline constexpr char16_t STATIONARY[] = u"stationary";
}  // namespace TouchPhase

}  // namespace platform::gpu
