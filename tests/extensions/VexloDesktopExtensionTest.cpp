// The desktop stand-in of the device-data extension answers what the machine tells.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/extensions/VexloDesktopExtension.hpp"
#include "tests/extensions/ExtensionsFixture.hpp"
#include "tests/support/TempDir.hpp"

namespace extensionstest {
namespace {

// Each test lays out a small fake system tree under its own temporary root with write(), points
// the extension at it, and reads the answer through params() and text(). The root has to be set
// before params() is called, since that call is what gathers the facts.
class VexloDesktop : public ExtensionsTest {
protected:
    testsupport::TempDir root;

    void TearDown() override {
        // The root override is static, so it would outlast the test and leave the next one reading
        // a deleted directory. An empty path clears it.
        VexloDesktopExtension::setSystemRootForTests({});
        ExtensionsTest::TearDown();
    }
    void write(const std::string& relative, const std::string& text) {
        std::filesystem::path p = root.path() / relative;
        // The paths are several levels deep and the temporary root starts without them. An
        // ofstream does not create directories, so without this step the file would silently not
        // be written.
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    ExtensionValue params() {
        auto context = ExtensionContext::createExtensionContext(VexloDesktopExtension::EXTENSION_ID, u"");
        EXPECT_NE(context, nullptr);
        // A gtest ASSERT cannot be used in a function that returns a value. A null context is
        // therefore recorded by the EXPECT, and an empty value is returned instead of
        // dereferencing it.
        return context ? context->call(u"getDeviceParams") : ExtensionValue();
    }
    static String text(const ExtensionValue& v, StringView field) {
        const ExtensionValue* f = v.find(field);
        // The marker keeps a missing field apart from one that is present but empty, so a
        // comparison with u"" fails if the field was left out.
        return f ? f->toText() : u"<absent>";
    }
};

TEST_F(VexloDesktop, AnswersTheMachinesFactsAsADeviceRecord) {
    write("sys/class/dmi/id/product_name", "ThinkStation P3\n");
    // The padding is deliberate: "  Lenovo \n" has to come back as "Lenovo", trimmed at both ends.
    write("sys/class/dmi/id/sys_vendor", "  Lenovo \n");
    write("sys/class/dmi/id/board_vendor", "LENOVO\n");
    write("sys/class/dmi/id/board_name", "330E\n");
    // The mains supply has no capacity file. The level of 87 must come from the entry whose type
    // is Battery.
    write("sys/class/power_supply/AC/type", "Mains\n");
    write("sys/class/power_supply/BAT0/type", "Battery\n");
    write("sys/class/power_supply/BAT0/capacity", "87\n");
    VexloDesktopExtension::setSystemRootForTests(root.path());
    Capabilities::setScreenResolution(1920, 1080);

    ExtensionValue v = params();
    ASSERT_TRUE(v.isObjectOf(u"com.pimora.vexlo.descriptors::DeviceParams"));
    EXPECT_EQ(text(v, u"deviceModel"), u"ThinkStation P3");
    EXPECT_EQ(text(v, u"deviceManufacturer"), u"Lenovo");
    EXPECT_EQ(text(v, u"deviceBrand"), u"LENOVO");
    EXPECT_EQ(text(v, u"deviceHardware"), u"330E");
    EXPECT_EQ(v.find(u"deviceWidth")->kind(), ExtensionValue::Kind::Integer);
    EXPECT_EQ(v.find(u"deviceWidth")->toInteger(), 1920);
    EXPECT_EQ(v.find(u"deviceHeight")->toInteger(), 1080);
    EXPECT_EQ(v.find(u"batteryLevel")->toInteger(), 87);
    // NaN compares unequal even to itself, so EXPECT_EQ could not check this field.
    EXPECT_TRUE(std::isnan(v.find(u"deviceXPPI")->toNumber()));
    EXPECT_EQ(v.find(u"devicePixelRatio")->toNumber(), 1);
    EXPECT_EQ(text(v, u"opSys"), Capabilities::os());
    EXPECT_EQ(text(v, u"appVersion"), Capabilities::appVersionNumber());
    EXPECT_EQ(text(v, u"deviceLanguage"), Capabilities::language());
    // What the desktop has no answer for stays empty.
    EXPECT_EQ(text(v, u"deviceUniqueID"), u"");
    EXPECT_EQ(text(v, u"appPackage"), u"");
}

TEST_F(VexloDesktop, PlaceholdersAndMissingFilesGiveEmptyValues) {
    write("sys/class/dmi/id/product_name", "To Be Filled By O.E.M.\n");
    write("sys/class/dmi/id/sys_vendor", "System manufacturer\n");
    write("sys/class/power_supply/BAT1/type", "Battery\n");
    // A battery is present but its capacity is no number, which must give -1 and not 0, a level a
    // real battery could have.
    write("sys/class/power_supply/BAT1/capacity", "garbage\n");
    VexloDesktopExtension::setSystemRootForTests(root.path());

    ExtensionValue v = params();
    EXPECT_EQ(text(v, u"deviceModel"), u"");
    EXPECT_EQ(text(v, u"deviceManufacturer"), u"");
    EXPECT_EQ(text(v, u"deviceBrand"), u"");
    EXPECT_EQ(v.find(u"batteryLevel")->toInteger(), -1);
}

TEST_F(VexloDesktop, OtherCallsAreRecordedAndAnswerNothing) {
    auto desktop = std::make_shared<VexloDesktopExtension>();
    // Registering an instance the test holds lets it read calls() afterwards; the context only
    // gives access to the answers.
    ExtensionRegistry::registerExtension(VexloDesktopExtension::EXTENSION_ID, desktop);
    auto context = ExtensionContext::createExtensionContext(VexloDesktopExtension::EXTENSION_ID, u"");
    EXPECT_TRUE(context->call(u"initDataProvider", ExtensionValue::dictionary({{u"printToConsole", u"true"}})).isNone());
    EXPECT_TRUE(context->call(u"click", u"ok", u"Click", int32_t{1}, int32_t{2}, u"Main").isNone());
    ASSERT_EQ(desktop->calls().size(), 2u);
    EXPECT_EQ(desktop->calls()[0].first, u"initDataProvider");
    // The call's name is kept in first and its arguments in second, so ok, Click, 1, 2 and Main
    // make five.
    EXPECT_EQ(desktop->calls()[1].second.size(), 5u);
}

}  // namespace
}  // namespace extensionstest
