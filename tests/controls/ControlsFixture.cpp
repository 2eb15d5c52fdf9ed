#include "tests/controls/ControlsFixture.hpp"

#include <cmath>
#include <cstring>

#include "pimora/analyticsSolutions/Analytics.hpp"
#include "pimora/animationUtils/TweenFactory.hpp"
#include "pimora/soundEngine/SorbeluneSoundsEngine.hpp"
#include "platform/input/Drag.hpp"
#include "platform/media/SoundMixer.hpp"
#include "platform/net/ScriptedTransport.hpp"

namespace controlstest {

namespace {

void put16(Bytes& b, uint16_t v) {
    b.push_back(v & 0xFF);
    b.push_back(v >> 8);
}
void put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}
void putTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

Bytes makeWav(double ms, double amplitude) {
    const uint32_t rate = 44100, channels = 2;
    const uint32_t frames = static_cast<uint32_t>(std::lround(ms * rate / 1000));
    const uint32_t dataBytes = frames * channels * 2;
    Bytes b;
    putTag(b, "RIFF");
    put32(b, 36 + dataBytes);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * channels * 2);
    put16(b, channels * 2);
    put16(b, 16);
    putTag(b, "data");
    put32(b, dataBytes);
    const auto level = static_cast<int16_t>(std::lround(amplitude * 32767));
    for (uint32_t i = 0; i < frames; ++i) {
        const int16_t v = (i / 50) % 2 ? level : static_cast<int16_t>(-level);
        for (uint32_t c = 0; c < channels; ++c) put16(b, static_cast<uint16_t>(v));
    }
    return b;
}

void ControlsFixture::resetControlStatics() {
    pimora::SorbeluneSoundsEngine::resetForTests();
    pimora::TweenFactory::resetForTests();
    pimora::Analytics::resetForTests();
    platform::SoundMixer::resetForTests();
    platform::Drag::resetForTests();
}

void ControlsFixture::SetUp() {
    GuiFixture::SetUp();
    resetControlStatics();
}

void ControlsFixture::TearDown() {
    resetControlStatics();
    GuiFixture::TearDown();
}

platform::VirtualMixer& ControlsFixture::mixer() { return *platform::SoundMixer::virtualMixer(); }

void ControlsFixture::serveSound(const std::string& url, double ms, double delayMs) {
    const Bytes wav = makeWav(ms);
    platform::ScriptedReply reply = platform::ScriptedReply::text(std::string(wav.begin(), wav.end()));
    reply.delayMs = delayMs;
    platform::ScriptedTransport::instance().script(url, reply);
}

void ControlsFixture::serveFailure(const std::string& url, double delayMs) {
    platform::ScriptedTransport::instance().script(
        url, platform::ScriptedReply::fail(platform::TransportFailure::IO, delayMs));
}

::testing::AssertionResult isLoggerMessage(const platform::String& message, platform::StringView text,
                                           platform::StringView className) {
    if (!platform::startsWith(message, text))
        return ::testing::AssertionFailure() << "message: " << platform::toUtf8(message);
    const platform::String suffix = message.substr(text.size());
    const platform::String head = u" {<className>" + platform::String(className) + u"</className><functionName>";
    if (!platform::startsWith(suffix, head) || !platform::contains(suffix, u"</functionName><lineNumber>") ||
        !platform::endsWith(suffix, u"</lineNumber> }"))
        return ::testing::AssertionFailure() << "location: " << platform::toUtf8(suffix);
    return ::testing::AssertionSuccess();
}

}  // namespace controlstest
