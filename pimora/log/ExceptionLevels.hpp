#pragma once
// The level names shared by a logger's trace level and its exception level.
namespace pimora {

class ExceptionLevels {
public:
    ExceptionLevels() = delete;

    static constexpr const char16_t* ALL = u"ALL";
    static constexpr const char16_t* INFO = u"INFO";
    static constexpr const char16_t* DEBUG = u"DEBUG";
    static constexpr const char16_t* WARN = u"WARN";
    static constexpr const char16_t* FATAL = u"FATAL";
    static constexpr const char16_t* NONE = u"NONE";
};

}  // namespace pimora
