/*
 * Sets up GUI tests for controls and turns the traces a click leaves in three places into one
 * comparable form. A test switches on the sinks it needs through recordFlow, secondEngine or
 * startVexlo before clicking. It then reads flowClicks and vexloClicks, which rebuild ClickReport
 * values from the debug log and from the recorded network requests, or the events list of the
 * second engine. Sounds, failures and analytics answers all come from the one scripted transport,
 * so replies have to be scripted before the code under test asks for them.
 */
#include "tests/controls/ControlsFixture.hpp"
#include "platform/core/Json.hpp"

#include <cmath>
#include <cstring>

#include <ostream>

#include "pimora/analyticsSolutions/Analytics.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/guiModule/gui/stageEvents/DraggingParsers.hpp"
#include "pimora/log/debug/DebugLogger.hpp"
#include "platform/core/Number.hpp"
#include "platform/storage/LocalStore.hpp"
#include "platform/media/SoundMixer.hpp"
#include "platform/net/ScriptedTransport.hpp"

namespace controlstest {

void ControlsFixture::configure() {
    GuiFixture::configure();
    platform::LocalStore::setDirectory(storeDir.path());
}

void ControlsFixture::SetUp() {
    GuiFixture::SetUp();
    // The module's start-up starts the drag detection.
    pimora::DraggingParsers::init();
}

platform::VirtualMixer& ControlsFixture::mixer() { return *platform::SoundMixer::virtualMixer(); }

void ControlsFixture::serveSound(const std::string& url, double ms, double delayMs) {
    // The string is built from iterators because WAV data contains zero bytes, which a C-string
    // conversion would stop at.
    const Bytes wav = makeWav(ms);
    platform::ScriptedReply reply = platform::ScriptedReply::text(std::string(wav.begin(), wav.end()));
    reply.delayMs = delayMs;
    platform::ScriptedTransport::instance().script(url, reply);
}

void ControlsFixture::serveFailure(const std::string& url, double delayMs) {
    platform::ScriptedTransport::instance().script(
        url, platform::ScriptedReply::fail(platform::TransportFailure::IO, delayMs));
}

platform::SpritePtr ControlsFixture::box(double w, double h, uint32_t color) {
    auto s = platform::make<platform::Sprite>();
    s->graphics().beginFill(color);
    // Drawn from (0, 0), so the visual starts at its owner's origin: box(100, 40) in a button at
    // stage (120, 60) reaches to (220, 100).
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

void ControlsFixture::recordFlow() { pimora::DebugLogger::CACHE_LOG = true; }

namespace {

// "{ButtonID:b, XCoord:1, ...}" members by name.
platform::String member(const platform::String& record, platform::StringView name) {
    // The value runs from after "name:" to the next ", " or, for the last member, to "}". In
    // "{ButtonID:ok, XCoord:120}" XCoord gives "120". A name that is absent gives an empty string.
    const platform::String key = platform::String(name) + u":";
    size_t at = record.find(key);
    if (at == platform::String::npos) return {};
    at += key.size();
    size_t end = record.find(u", ", at);
    if (end == platform::String::npos) end = record.find(u"}", at);
    return record.substr(at, end - at);
}

}  // namespace

std::vector<ClickReport> ControlsFixture::flowClicks() const {
    std::vector<ClickReport> out;
    // The whole current log is read again on each call, so the result is cumulative and in log
    // order.
    for (const platform::String& line : platform::split(pimora::DebugLogger::extractCurrentLog(), u"\n")) {
        if (!platform::contains(line, u"[action]: \"Clicks\"")) continue;
        out.push_back({member(line, u"ButtonID"), member(line, u"ButtonState"), member(line, u"XCoord"),
                       member(line, u"YCoord"), member(line, u"ScreenID")});
    }
    return out;
}

std::shared_ptr<RecordingAnalytics> ControlsFixture::secondEngine() {
    auto engine = std::make_shared<RecordingAnalytics>();
    // The facade and the test share one object, so clicks reported later show up in the returned
    // engine's events.
    pimora::Analytics::analyticsEngine(engine);
    return engine;
}

std::shared_ptr<pimora::Vexlo> ControlsFixture::startVexlo() {
    pimora::Vexlo::setServiceUrl(u"http://analytics.test/API/");
    auto& transport = platform::ScriptedTransport::instance();
    transport.scriptPrefix("http://analytics.test/API/", platform::ScriptedReply::text("OK"));
    transport.script("http://analytics.test/API/GetGameConfig",
                     platform::ScriptedReply::text(R"({"ClicksReportsEnabled":true,"CurrentServerTimeStamp":5000})"));
    auto engine = pimora::Vexlo::create();
    engine->init(u"token");
    pimora::Analytics::pimoraAnalytics(engine);
    // Runs the clock for up to 5000 ms until the engine is purged. A timeout marks the test failed
    // but still returns the engine.
    EXPECT_TRUE(rt().runUntil([&] { return engine->isPurged(); }, 5000));
    return engine;
}

std::vector<ClickReport> ControlsFixture::vexloClicks() const {
    std::vector<ClickReport> out;
    for (const auto& request : platform::ScriptedTransport::instance().requests()) {
        const std::string& url = request.url;
        if (url.find("/API/Clicks?") == std::string::npos) continue;
        const size_t data = url.find("&Data=");
        if (data == std::string::npos) continue;
        const platform::Value records =
            platform::parseJson(platform::Number::decodeURIComponent(platform::fromUtf8(url.substr(data + 6))));
        for (size_t i = 0; i < records.length(); ++i) {
            const platform::Value r = records.at(i);
            // Converting each member to text lets numeric coordinates compare equal to strings
            // such as "120".
            out.push_back({r.get(u"ButtonID").toString(), r.get(u"ButtonState").toString(),
                           r.get(u"XCoord").toString(), r.get(u"YCoord").toString(), r.get(u"ScreenID").toString()});
        }
    }
    return out;
}

std::ostream& operator<<(std::ostream& os, const ClickReport& r) {
    // GoogleTest uses this to print readable reports when a comparison fails.
    return os << "{" << platform::toUtf8(r.buttonID) << ", " << platform::toUtf8(r.state) << ", "
              << platform::toUtf8(r.x) << ", " << platform::toUtf8(r.y) << ", " << platform::toUtf8(r.screen) << "}";
}

::testing::AssertionResult isLoggerMessage(const platform::String& message, platform::StringView text,
                                           platform::StringView className) {
    if (!platform::startsWith(message, text))
        return ::testing::AssertionFailure() << "message: " << platform::toUtf8(message);
    const platform::String suffix = message.substr(text.size());
    const platform::String head = u" {<className>" + platform::String(className) + u"</className><functionName>";
    // The class name must match exactly, while the function name and line number may be anything,
    // so moving the throwing code does not break tests.
    if (!platform::startsWith(suffix, head) || !platform::contains(suffix, u"</functionName><lineNumber>") ||
        !platform::endsWith(suffix, u"</lineNumber> }"))
        return ::testing::AssertionFailure() << "location: " << platform::toUtf8(suffix);
    return ::testing::AssertionSuccess();
}

}  // namespace controlstest
