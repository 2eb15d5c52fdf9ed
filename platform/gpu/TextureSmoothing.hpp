#pragma once
// How an image samples its texture when drawn at another size.
#include "platform/core/String.hpp"

namespace platform::gpu {

namespace TextureSmoothing {
inline constexpr char16_t NONE[] = u"none";
inline constexpr char16_t BILINEAR[] = u"bilinear";
inline constexpr char16_t TRILINEAR[] = u"trilinear";

inline bool isValid(StringView mode) { return mode == NONE || mode == BILINEAR || mode == TRILINEAR; }
}  // namespace TextureSmoothing

}  // namespace platform::gpu
