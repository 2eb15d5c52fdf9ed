#pragma once
// The controls tests: the GUI fixture (headless stage, virtual time) with the sound mixer,
// the sound engine, the tween engine and the analytics facade in their first state, and small
// WAV sounds made here.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/String.hpp"
#include "platform/media/VirtualMixer.hpp"
#include "tests/support/GuiFixture.hpp"

namespace controlstest {

using Bytes = std::vector<uint8_t>;

// 16-bit stereo PCM WAV at 44.1 kHz, a square wave of the given amplitude; ms is a multiple of
// 10 so that the length is exact.
Bytes makeWav(double ms, double amplitude = 0.5);

class ControlsFixture : public testsupport::GuiFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    static void resetControlStatics();

    platform::VirtualMixer& mixer();
    // Serves a WAV of ms milliseconds at the URL after delayMs (virtual time).
    static void serveSound(const std::string& url, double ms, double delayMs = 0);
    static void serveFailure(const std::string& url, double delayMs = 0);
    static platform::String u16(const std::string& s) { return platform::fromUtf8(s); }
    // Traced lines that begin with the text (log lines carry their own prefix).
    bool tracedHas(platform::StringView text) const { return tracedCount(text) > 0; }
};

// The text of an error raised through a logger's exception, checked as the text followed by a
// well-formed location naming the class.
::testing::AssertionResult isLoggerMessage(const platform::String& message, platform::StringView text,
                                           platform::StringView className);

}  // namespace controlstest
