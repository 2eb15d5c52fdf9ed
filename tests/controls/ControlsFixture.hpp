#pragma once
// The controls tests: the GUI fixture (headless stage, virtual time) with the sound mixer,
// the sound engine, the tween engine, the analytics services and the screen manager in their
// first state, drag detection started as the module's start-up does, small WAV sounds made
// here, and readers of the three sinks of click reports.
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "pimora/analyticsSolutions/interfaces/IAnalytics.hpp"
#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/media/VirtualMixer.hpp"
#include "tests/support/GuiFixture.hpp"
#include "tests/support/TempDir.hpp"
#include "tests/support/Wav.hpp"

namespace pimora {
class Vexlo;
}

namespace controlstest {

using Bytes = std::vector<uint8_t>;

// 16-bit stereo PCM WAV at 44.1 kHz, a square wave of the given amplitude (tests/support/Wav.hpp).
inline Bytes makeWav(double ms, double amplitude = 0.5) { return testsupport::makeWav(ms, 44100, 2, amplitude, amplitude); }

// A second analytics engine that is ready and records what it is told.
class RecordingAnalytics : public pimora::IAnalytics {
public:
    struct Tracked {
        platform::String category, action;
        std::optional<platform::String> label;
    };
    void init(const platform::String&, const Config*) override {}
    void trackPageview(const platform::String&) override {}
    void trackEvent(const platform::String& category, const platform::String& action,
                    const std::optional<platform::String>& label, double) override {
        events.push_back({category, action, label});
    }
    bool isReady() const override { return true; }
    std::vector<Tracked> events;
};

// One click as a sink heard it.
struct ClickReport {
    platform::String buttonID, state, x, y, screen;
    bool operator==(const ClickReport&) const = default;
};
std::ostream& operator<<(std::ostream& os, const ClickReport& r);

class ControlsFixture : public testsupport::GuiFixture {
protected:
    void SetUp() override;
    void configure() override;

    platform::VirtualMixer& mixer();
    // Serves a WAV of ms milliseconds at the URL after delayMs (virtual time).
    static void serveSound(const std::string& url, double ms, double delayMs = 0);
    static void serveFailure(const std::string& url, double delayMs = 0);
    static platform::String u16(const std::string& s) { return platform::fromUtf8(s); }
    bool tracedHas(platform::StringView text) const { return tracedCount(text) > 0; }

    // A filled rectangle to build buttons and list items from.
    static platform::SpritePtr box(double w, double h, uint32_t color = 0x3366CC);

    // --- the three click sinks
    // Turns the flow logger on (it writes into the debug run log).
    void recordFlow();
    std::vector<ClickReport> flowClicks() const;
    // A ready second engine behind the facade.
    std::shared_ptr<RecordingAnalytics> secondEngine();
    // The Vexlo engine, initialised against a scripted service that gives the server time, so
    // that every click goes out at once; its records are read back from the requests.
    std::shared_ptr<pimora::Vexlo> startVexlo();
    std::vector<ClickReport> vexloClicks() const;

    testsupport::TempDir storeDir;
};

// The text of an error raised through a logger's exception, checked as the text followed by a
// well-formed location naming the class.
::testing::AssertionResult isLoggerMessage(const platform::String& message, platform::StringView text,
                                           platform::StringView className);

}  // namespace controlstest
