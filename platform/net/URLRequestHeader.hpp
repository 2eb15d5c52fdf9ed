#pragma once
#include "platform/core/String.hpp"

namespace platform {

// One request header. Names and values holding a line break are refused when the request
// is loaded, so a header can never smuggle in another one.
struct URLRequestHeader {
    URLRequestHeader() = default;
    URLRequestHeader(String name, String value) : name(std::move(name)), value(std::move(value)) {}
    String name;
    String value;
    bool operator==(const URLRequestHeader&) const = default;
};

}  // namespace platform
