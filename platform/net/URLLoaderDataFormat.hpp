#pragma once
#include "platform/core/String.hpp"

namespace platform {

// How a URLLoader hands over the reply: as text, as bytes, or decoded as URL variables.
namespace URLLoaderDataFormat {
inline constexpr char16_t TEXT[] = u"text";
inline constexpr char16_t BINARY[] = u"binary";
inline constexpr char16_t VARIABLES[] = u"variables";
}  // namespace URLLoaderDataFormat

}  // namespace platform
