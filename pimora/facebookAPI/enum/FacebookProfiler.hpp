#pragma once
// The profile names the facade understands; any other name gives the mobile connection.

namespace pimora {

struct FacebookProfiler {
    static constexpr char16_t WEB[] = u"web";
    static constexpr char16_t MOBILE[] = u"mobile";
    static constexpr char16_t DESKTOP[] = u"desktop";
    static constexpr char16_t CUSTOM[] = u"custom";
    static constexpr char16_t PROXY[] = u"proxy";
};

}  // namespace pimora
