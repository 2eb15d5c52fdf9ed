#pragma once
#include "platform/core/String.hpp"

namespace platform {

// The request methods by their texts.
namespace URLRequestMethod {
inline constexpr char16_t GET[] = u"GET";
inline constexpr char16_t POST[] = u"POST";
inline constexpr char16_t HEAD[] = u"HEAD";
inline constexpr char16_t PUT[] = u"PUT";
inline constexpr char16_t DELETE_[] = u"DELETE";  // DELETE is a macro on some systems
inline constexpr char16_t OPTIONS[] = u"OPTIONS";
}  // namespace URLRequestMethod

}  // namespace platform
