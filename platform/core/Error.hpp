#pragma once
// The runtime's error objects. Where a null reference would be used the code throws TypeError
// explicitly, so failure paths stay failure paths.
#include <exception>
#include <string>

#include "platform/core/String.hpp"

namespace platform {

class Error : public std::exception {
public:
    explicit Error(String message = {}, int errorID = 0) : Error(u"Error", std::move(message), errorID) {}
    Error(String name, String message, int errorID);

    String name;
    String message;
    int errorID = 0;
    String stack;  // may be empty

    // "Name: message" (just the name when the message is empty), as the runtime wrote it.
    String toString() const;
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    std::string m_what;
};

#define PLATFORM_ERROR_KIND(Kind)                                                       \
    class Kind : public Error {                                                         \
    public:                                                                             \
        explicit Kind(String message = {}, int errorID = 0)                             \
            : Error(u## #Kind, std::move(message), errorID) {}                          \
    };

PLATFORM_ERROR_KIND(ArgumentError)
PLATFORM_ERROR_KIND(RangeError)
PLATFORM_ERROR_KIND(TypeError)
PLATFORM_ERROR_KIND(SyntaxError)
PLATFORM_ERROR_KIND(IllegalOperationError)
PLATFORM_ERROR_KIND(IOError)
PLATFORM_ERROR_KIND(SecurityError)
PLATFORM_ERROR_KIND(EOFError)
PLATFORM_ERROR_KIND(URIError)
PLATFORM_ERROR_KIND(ReferenceError)
#undef PLATFORM_ERROR_KIND

// A text for anything thrown: an Error's toString, a thrown String/std::string/C text as it is,
// a std::exception's what(), or "unknown error".
String describeException(std::exception_ptr e);

}  // namespace platform
