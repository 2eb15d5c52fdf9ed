// The bridge to the device-analytics extension: which holder the OS gets, the calls it makes,
// and the device data it brings into the device and error reports.
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/vexlo/VexloANEController.hpp"
#include "pimora/vexlo/VexloAneAndroidController.hpp"
#include "pimora/vexlo/VexloController.hpp"
#include "platform/core/Number.hpp"
#include "platform/extensions/ExtensionRegistry.hpp"
#include "platform/net/ScriptedTransport.hpp"
#include "platform/system/Capabilities.hpp"
#include "tests/analytics/AnalyticsFixture.hpp"

namespace analyticstest {
namespace {

using pimora::DeviceParams;
using pimora::Vexlo;
using pimora::VexloAneAndroidController;

// Ends in a slash because servlet names are appended directly.
constexpr char kBase[] = "http://analytics.test/API/";

class Bridge : public AnalyticsTest {
protected:
    static ScriptedTransport& transport() { return ScriptedTransport::instance(); }
    std::shared_ptr<Vexlo> engine;

    // The base set-up runs first because it puts the statics in their first state, and the service
    // URL is set on top of that. The prefix script answers "OK" to the service's requests, while
    // GetGameConfig has a script of its own since the engine needs JSON there.
    void SetUp() override {
        AnalyticsTest::SetUp();
        Vexlo::setServiceUrl(fromUtf8(kBase));
        transport().scriptPrefix(kBase, ScriptedReply::text("OK"));
        transport().script(std::string(kBase) + "GetGameConfig",
                         ScriptedReply::text(peerConfig()));
    }
    void TearDown() override {
        // The engine is released while the runtime it works on is still up.
        engine.reset();
        AnalyticsTest::TearDown();
    }
    // The configuration carries a server time, so records need not wait for a GetSrvTime poll,
    // which the prefix script would answer with "OK".
    static std::string peerConfig() {
        return R"({"ApplicationsReportsEnabled":1,"DevicesInforeportsEnabled":1,"AppPerformanceReportsEnabled":1,
                   "CurrentServerTimeStamp":1})";
    }
    // Replaces the engine of an earlier start. Draining the runtime lets the scripted
    // configuration reply be handled before the test goes on.
    void start() {
        engine = Vexlo::create();
        engine->init(u"tok");
        rt().drain();
    }
    Value lastRecord(const std::string& servlet) {
        // Searches from the newest request back, so a second report to the same servlet hides the
        // first.
        for (auto it = transport().requests().rbegin(); it != transport().requests().rend(); ++it) {
            // The question mark makes the servlet name match as a whole, not as the start of a
            // longer one.
            if (it->url.rfind(kBase + servlet + "?", 0) != 0) continue;
            // Skips the 6 characters of "&Data=" and takes all that follows, so Data has to be the
            // last parameter. The decoded text is a JSON array, of which the first record is
            // returned.
            const std::string data = it->url.substr(it->url.find("&Data=") + 6);
            return parseJson(toUtf8(Number::decodeURIComponent(fromUtf8(data)))).at(0);
        }
        // A non-void function cannot use ASSERT, so the failure is recorded and the test carries
        // on with an empty value.
        ADD_FAILURE() << "nothing sent to " << servlet;
        return Value();
    }
};

TEST_F(Bridge, OnlyAndroidGetsAHolder) {
    // The extension is installed on purpose: a missing holder can then only come from the OS code.
    auto fake = installFakeVexlo();
    for (const char16_t* os : {u"LNX", u"IOS", u"WIN", u"MAC"}) {
        SCOPED_TRACE(toUtf8(os));
        actAs(os);
        start();
        EXPECT_EQ(engine->vexloANE(), nullptr);
        // Error and device reports are the two that take extension data on Android, so both are
        // tried here, with time for delayed sending.
        engine->error(u"e", u"s", u"Main");
        engine->reportDeviceParams(1, 2);
        rt().advance(2000);
    }
    EXPECT_TRUE(fake->calls.empty());  // no extension call at all
}

TEST_F(Bridge, AndroidWithoutTheExtensionHasAnUnsupportedHolder) {
    // Removed explicitly, because an extension answers under this name by default. The holder must
    // still exist, with callers told through isSupported and an empty optional instead of a null
    // pointer.
    ExtensionRegistry::unregisterExtension(u"com.pimora.vexlo");
    actAs(u"AND");
    start();
    auto holder = engine->vexloANE();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->qualifiedClassName(), u"vexlo::VexloAneAndroidController");
    EXPECT_FALSE(holder->isSupported);
    EXPECT_FALSE(holder->initiated);
    EXPECT_FALSE(holder->vexloController->isSupported());
    EXPECT_FALSE(holder->getDeviceParams().has_value());
}

TEST_F(Bridge, AnExtensionThatCannotStartCountsAsAbsent) {
    // Registers a factory instead of an object, so the error is thrown when the extension is
    // created. It must not escape from start().
    ExtensionRegistry::registerExtension(u"com.pimora.vexlo", [](StringView) -> std::shared_ptr<NativeExtension> {
        throw IllegalOperationError(u"native library missing");
    });
    actAs(u"AND");
    start();
    ASSERT_NE(engine->vexloANE(), nullptr);
    EXPECT_FALSE(engine->vexloANE()->isSupported);
}

// Two initDataProvider() calls in a row reach the extension once; init() then replaces the holder
// and brings the count to 2.
TEST_F(Bridge, EachNewHolderStartsTheDataProviderOnce) {
    auto fake = installFakeVexlo();
    actAs(u"AND");
    engine = Vexlo::create();
    engine->initDataProvider();
    engine->initDataProvider();  // a holder exists: nothing more
    ASSERT_EQ(fake->count(u"initDataProvider"), 1u);
    const auto& args = fake->calls.at(0).second;
    ASSERT_EQ(args.size(), 1u);
    ASSERT_TRUE(args[0].isDictionary());
    ASSERT_NE(args[0].find(u"printToConsole"), nullptr);
    // The flag travels as the text "true", not as a boolean, so its kind is checked along with its
    // value.
    EXPECT_EQ(args[0].find(u"printToConsole")->kind(), ExtensionValue::Kind::Text);
    EXPECT_EQ(args[0].find(u"printToConsole")->toText(), u"true");
    auto first = engine->vexloANE();
    EXPECT_TRUE(first->initiated);
    engine->init(u"tok");  // init makes a new holder even when one exists
    EXPECT_NE(engine->vexloANE(), first);
    EXPECT_EQ(fake->count(u"initDataProvider"), 2u);
}

// Checks that whole numbers arrive as integers with their sign and fractions as numbers. The total
// of three calls also shows that creating the controller and asking isSupported() call nothing on
// the extension.
TEST_F(Bridge, TheWrapperForwardsCallsWithTheirKinds) {
    auto fake = installFakeVexlo();
    pimora::VexloController controller;
    ASSERT_TRUE(controller.isSupported());
    controller.click(u"ok", u"Click", 10, -4, u"Main");
    controller.application(u"AppStart", u"hw", u"1.1.0", u"Linux", u"", 0.5, 750, 1334, 1080, 1920);
    controller.social(u"facebook", u"1", u"Login", u"", u"");
    ASSERT_EQ(fake->calls.size(), 3u);
    const auto& click = fake->calls[0];
    EXPECT_EQ(click.first, u"click");
    ASSERT_EQ(click.second.size(), 5u);
    EXPECT_EQ(click.second[2].kind(), ExtensionValue::Kind::Integer);
    EXPECT_EQ(click.second[3].toInteger(), -4);
    const auto& app = fake->calls[1].second;
    ASSERT_EQ(app.size(), 10u);
    EXPECT_EQ(app[5].kind(), ExtensionValue::Kind::Number);
    EXPECT_EQ(app[5].toNumber(), 0.5);
    EXPECT_EQ(app[9].toInteger(), 1920);
    EXPECT_EQ(fake->calls[2].second.size(), 5u);
}

// No fake is installed, so the extension registered by default answers. The holder is created
// directly, without an engine, and the 800 by 600 set here has to come back as the device size.
TEST_F(Bridge, TheDesktopStandInAnswersWhenActingAsAndroid) {
    actAs(u"AND");
    Capabilities::setScreenResolution(800, 600);
    VexloAneAndroidController holder;
    ASSERT_TRUE(holder.isSupported);
    std::optional<DeviceParams> params = holder.getDeviceParams();
    ASSERT_TRUE(params.has_value());
    EXPECT_EQ(params->opSys, Capabilities::os());
    EXPECT_EQ(params->deviceWidth, 800);
    EXPECT_EQ(params->deviceHeight, 600);
    EXPECT_EQ(params->deviceUniqueID, u"");
}

TEST_F(Bridge, TheExtensionsRecordReplacesTheEnginesOwnInTheDeviceReport) {
    auto fake = installFakeVexlo();
    // The int32_t values make integer fields and 420.5 a fractional one. Height, YDpi and pixel
    // ratio are left out to see what becomes of absent fields.
    fake->answer = deviceRecord({{u"deviceModel", u"Pixel 8"},
                                 {u"deviceWidth", int32_t{1080}},
                                 {u"deviceXPPI", 420.5},
                                 {u"batteryLevel", int32_t{55}},
                                 {u"opSys", u"Android 14"},
                                 {u"appPackage", u"com.example.app"}});
    actAs(u"AND");
    start();
    engine->application(u"AppStart", u"hw", u"1.1.0", u"os", u"", u"1", u"750", u"1334", u"720", u"1280");
    rt().advance(2000);
    Value r = lastRecord("DeviceInfo");
    EXPECT_EQ(r.get(u"DeviceModel").toString(), u"Pixel 8");
    EXPECT_EQ(r.get(u"DeviceWidth").toNumber(), 1080);
    // The record replaces the engine's data as a whole; the two are not merged field by field.
    EXPECT_FALSE(r.has(u"DeviceHeight"));  // the engine's 1280 is replaced with the record's none
    EXPECT_EQ(r.get(u"XDpi").toNumber(), 420.5);
    EXPECT_FALSE(r.has(u"YDpi"));
    EXPECT_FALSE(r.has(u"DevicePixelRatio"));
    EXPECT_EQ(r.get(u"BatteryLevel").toNumber(), 55);
    EXPECT_EQ(r.get(u"OpSys").toString(), u"Android 14");
    EXPECT_EQ(r.get(u"AppPackage").toString(), u"com.example.app");
    EXPECT_EQ(lastRecord("Applications").get(u"Platform").toString(), u"android");

    // A record of another class reads as none: the engine's own data go out.
    fake->answer = ExtensionValue::object(u"other::Record", {{u"deviceModel", u"X"}});
    // The same engine picks up the changed answer, so the record is read anew for a report and not
    // kept from the first. The 1280 passed here now reaches the report as DeviceHeight.
    engine->reportDeviceParams(720, 1280);
    rt().advance(2000);
    Value own = lastRecord("DeviceInfo");
    EXPECT_FALSE(own.has(u"DeviceModel"));
    EXPECT_EQ(own.get(u"DeviceHeight").toNumber(), 1280);
    EXPECT_EQ(own.get(u"XDpi").toNumber(), Capabilities::screenResolutionX());
}

TEST_F(Bridge, TheErrorReportTakesWhatTheExtensionKnows) {
    auto fake = installFakeVexlo();
    fake->answer = deviceRecord({{u"deviceModel", u"Pixel 8"},
                                 {u"batteryLevel", int32_t{30}},
                                 {u"opSys", u"Android 14"},
                                 {u"appVersion", u"2.0"}});
    actAs(u"AND");
    start();
    engine->error(u"boom", u"", u"Main");
    // Read without advancing the clock, since an error report goes out at once, unlike the device
    // reports above.
    Value r = lastRecord("Errors");
    EXPECT_EQ(r.get(u"DeviceModel").toString(), u"Pixel 8");
    EXPECT_EQ(r.get(u"BatteryLevel").toNumber(), 30);
    EXPECT_EQ(r.get(u"Opsys").toString(), u"Android 14");
    EXPECT_EQ(r.get(u"AppVersion").toString(), u"2.0");
    EXPECT_EQ(r.get(u"Platform").toString(), u"android");

    // A throwing extension must not cost the error report. It goes out with an empty model,
    // battery level -1, the OS code in place of the OS name, and the application's own version.
    fake->throwOnDeviceParams = true;
    engine->error(u"boom", u"", u"Main");
    Value plain = lastRecord("Errors");
    EXPECT_EQ(plain.get(u"DeviceModel").toString(), u"");
    EXPECT_EQ(plain.get(u"BatteryLevel").toNumber(), -1);
    EXPECT_EQ(plain.get(u"Opsys").toString(), u"AND");
    EXPECT_EQ(plain.get(u"AppVersion").toString(), Capabilities::appVersionNumber());
}

TEST_F(Bridge, ThePlatformWordFollowsTheOsCode) {
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"AND", u"android"}, {u"IOS", u"ios"}, {u"LNX", u"desktop"}, {u"WIN", u"desktop"}, {u"MAC", u"desktop"}};
    for (const auto& [os, word] : cases) {
        // actAs() also resets the system information, without which a later case could see the
        // word of an earlier one.
        actAs(os);
        EXPECT_EQ(Vexlo::getPlatform(), word) << toUtf8(os);
    }
}

}  // namespace
}  // namespace analyticstest
