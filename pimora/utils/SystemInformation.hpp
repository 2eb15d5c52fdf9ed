#pragma once
// Which operating system and runtime the program runs on. Detection runs once, at the first
// read of opSystem, isDesktop or isAIR. A static class: it cannot be constructed.
#include <optional>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/String.hpp"

namespace pimora {

class SystemInformation {
public:
    static const platform::ClassInfo& staticClassInfo();
    SystemInformation() = delete;

    static constexpr const char16_t* WINDOWS = u"WIN";
    static constexpr const char16_t* LINUX = u"LNX";
    static constexpr const char16_t* MAC = u"MAC";
    static constexpr const char16_t* ANDROID = u"AND";
    static constexpr const char16_t* IOS = u"IOS";

    // The first three characters of the runtime's version text.
    static const platform::String& opSystem();
    // The OS code contains "WIN", "MAC" or "LNX".
    static bool isDesktop();
    // The installed-application runtime (it has the native-application object).
    static bool isAIR();
    // The hosting browser's description when detection found one; reading it detects nothing.
    static const std::optional<platform::String>& Browser() { return statics().s_browser; }
    // Tests: detect again at the next read (after the capabilities changed).
    static void resetForTests() { platform::ProcessState::drop<Statics>(); }

private:
    static void detect();
    // What the class keeps for the process, a slot of platform::ProcessState.
    struct Statics {
        bool s_detected = false;
        platform::String s_os;
        bool s_air = false;
        std::optional<platform::String> s_browser;
    };
    static Statics& statics() { return platform::ProcessState::get<Statics>(); }
};

}  // namespace pimora
