// The SDK initiator: the boot's progress lines, the settings file and its failures, the module
// chain and injection, the profile, the debug switches and the app behaviour pass-through.
#include <gtest/gtest.h>

#include <fstream>

#include "pimora/facebookAPI/FacebookConnection.hpp"
#include "pimora/guiModule/DebugLayer.hpp"
#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/guiModule/appCheif/AppChief.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/log/debug/DebugLogger.hpp"
#include "pimora/pimoraAssetsIntegrator/PimoraAssetsIntegrator.hpp"
#include "pimora/pimoraGamesInitiator/Pimora.hpp"
#include "pimora/pimoraTutorialModule/PimoraTutorialModule.hpp"
#include "pimora/pimoraTutorialModule/settings/TutorialSettings.hpp"
#include "pimora/utils/SystemInformation.hpp"
#include "platform/core/Error.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/UncaughtErrorEvent.hpp"
#include "platform/net/ScriptedTransport.hpp"
#include "platform/system/Capabilities.hpp"
#include "tests/boot/BootFixture.hpp"

namespace boottest {
namespace {

using namespace pimora;
using platform::String;

// The tests boot Pimora with a list of modules and follow it through the lines it prints. boot()
// passes the settings file, the profile and a callback that counts completions; the file arrives
// later, so the tests wait on printed, uncaught or completions before they check. Modules start
// one after another, dependencies are injected after the last, and the callback ends the boot; a
// failure on the way leaves completions at zero. The settings text below has dashes and an opener
// inside its comments, which strict XML forbids, so booting from it also relies on a tolerant
// parser.
const char* kSettings = R"(<?xml version="1.0" encoding="utf-8"?>
<SorbeluneSettings>
<!-------------------------------------------------------------------------------------->
<!-- GUI settings <!-- a second opener inside a comment -------------------------------->
<guiSettings>
    <property name="defFontSize" value="31"/>
    <property name="enableToolTips" value="true"/>
    <property name="stageTargetWidth" value="750"/>
    <property name="stageTargetHeight" value="1334"/>
</guiSettings>
<!-------------------------------------------------------------------------------------->
<tutorialSettings>
    <property name="fontSize" value="28"/>
    <property name="typeText" value="false"/>
</tutorialSettings>
<otherSection><property name="x" value="y"/></otherSection>
</SorbeluneSettings>
)";

class PimoraInitTest : public BootFixture {
protected:
    void SetUp() override {
        BootFixture::SetUp();
        uninitiate();
        // The hook is set before any boot because the first lines are printed inside init.
        Pimora::printout([this](const String& line) { printed.push_back(line); });
        location = write("settings.xml", kSettings);
    }
    std::string write(const std::string& name, const std::string& text) {
        auto path = dir.path() / name;
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before the path is handed out.
        std::ofstream(path) << text;
        return path.string();
    }
    // An empty file stands for the settings written in SetUp(). The default profile is the phone,
    // which overrules the tooltip setting of that file.
    void boot(std::vector<Pimora::Module> modules, const String& profile = Pimora::SMARTPHONE_TOUCH,
              const std::string& file = "") {
        Pimora::init(stagePtr(), platform::fromUtf8(file.empty() ? location : file), [this] { ++completions; },
                     profile, u"", std::move(modules));
    }
    static String wrapped(const char16_t* line) { return u"<Pimora>" + String(line) + u"</Pimora>"; }
    // Cuts by length alone: 8 characters for the opening tag and 9 for the closing one. A line
    // without the tags would lose its own text, so the test of the boot lines also compares one
    // raw line.
    std::vector<String> unwrapped() const {
        std::vector<String> out;
        for (const String& l : printed) out.push_back(l.substr(8, l.size() - 8 - 9));
        return out;
    }
    // The text may be just the beginning of a message. Callers stop at the opening quote where a
    // path follows that differs from run to run.
    size_t fatalCount(const char16_t* text) const {
        return tracedCount(u">> fatal | [pimoraGamesInitiator::Pimora] : " + String(text));
    }

    testsupport::TempDir dir;
    std::string location;
    std::vector<String> printed;
    int completions = 0;
};

TEST_F(PimoraInitTest, BootsTheGuiModuleWithItsProgressLinesInOrder) {
    boot({PimoraGuiModule::staticClassInfo()});
    // The stage check runs inside init; the settings arrive later.
    EXPECT_EQ(unwrapped(), std::vector<String>({u"Passed params to global", u"Verifying stage existance",
                                                u"Stage verified", u"Loading setting from xml"}));
    // The other lines are compared without their tags; this one shows that the tags are really
    // printed.
    EXPECT_EQ(printed[0], wrapped(u"Passed params to global"));
    EXPECT_EQ(stage().scaleMode(), u"noScale");
    EXPECT_EQ(stage().align(), u"TL");
    EXPECT_EQ(stage().numChildren(), 0);  // the temporary child is gone
    EXPECT_EQ(Pimora::stage(), stagePtr());

    // Init printed four lines, so a fifth means that the load of the settings has come back.
    ASSERT_TRUE(runUntil([&] { return printed.size() > 4; }));
    EXPECT_EQ(completions, 0);
    advance(3000);  // eleven frames, the parse and the splash
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(PimoraGuiModule::IsInitiated());
    EXPECT_EQ(GuiModuleSettings::TEXT_SIZE, 31u);
    // The file asks for tooltips, yet the profile has the last word. The text size above has no
    // such rule and comes straight from the file.
    EXPECT_FALSE(GuiModuleSettings::ENABLE_TOOL_TIPS);  // the phone profile
    EXPECT_EQ(unwrapped(), std::vector<String>({u"Passed params to global", u"Verifying stage existance",
                                                u"Stage verified", u"Loading setting from xml",
                                                u"Settings XML loaded successfuly. Parsing data.",
                                                u"Data parsing completed. loading modules.",
                                                u"Loading and initiating PimoraGuiModule",
                                                u"Completed current module initialization", u"Injecting dependencies",
                                                u"Completed dependencies injection. initializing app!"}));
    EXPECT_EQ(tracedCount(u">> info | [pimoraGamesInitiator::Pimora] : Stage verified"), 1u);
    // Sections are filed by name; the unknown one is kept but not read.
    EXPECT_EQ(Pimora::sections().size(), 3u);
    EXPECT_EQ(Pimora::sections().count(u"otherSection"), 1u);
    // The callback must not run a second time once the boot is over.
    advance(5000);
    EXPECT_EQ(completions, 1);
}

TEST_F(PimoraInitTest, AMissingSettingsFileStopsTheBoot) {
    boot({PimoraGuiModule::staticClassInfo()}, Pimora::SMARTPHONE_TOUCH, (dir.path() / "absent.xml").string());
    ASSERT_TRUE(runUntil([&] { return printed.size() > 4; }));
    // The same three seconds complete a good boot, so what has not happened by now was stopped and
    // is not just late.
    advance(3000);
    const std::vector<String> lines = unwrapped();
    // Asserted rather than expected, because the lines below index into the list.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], u"Loading setting from xml");
    // The path and the error text follow the quote, so only the beginning is compared. The same
    // text must also be traced once as fatal.
    EXPECT_EQ(lines[4].rfind(u"Error loading setting from xml \"", 0), 0u) << platform::toUtf8(lines[4]);
    EXPECT_EQ(fatalCount(u"Error loading setting from xml \""), 1u);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(PimoraGuiModule::IsInitiated());
}

TEST_F(PimoraInitTest, ARefusedSettingsLoadStopsTheBootToo) {
    // A refusal for security reasons has its own message, apart from the one for a file that
    // cannot be read. It arrives 5 ms after the request, once init has returned.
    platform::ScriptedTransport::instance().script("http://config.test/settings.xml",
                                                   platform::ScriptedReply::fail(platform::TransportFailure::Security, 5));
    boot({PimoraGuiModule::staticClassInfo()}, Pimora::SMARTPHONE_TOUCH, "http://config.test/settings.xml");
    advance(100);
    EXPECT_EQ(fatalCount(u"Security error loading setting from xml \""), 1u);
    EXPECT_EQ(completions, 0);
}

TEST_F(PimoraInitTest, ABrokenSettingsFileLeavesTheCompletionHandler) {
    // Must come before the boot: the parse error is not caught by Pimora and would otherwise have
    // nowhere to be collected.
    recordUncaught();
    boot({PimoraGuiModule::staticClassInfo()}, Pimora::SMARTPHONE_TOUCH, write("broken.xml", "<root><guiSettings>"));
    ASSERT_TRUE(runUntil([&] { return !uncaught.empty(); }));
    advance(3000);
    EXPECT_EQ(uncaught.size(), 1u);
    // This line is printed between the load and the parse, so it is the last one when the parse
    // fails. It speaks of the load only and does not mean that the settings were usable.
    EXPECT_EQ(unwrapped().back(), u"Settings XML loaded successfuly. Parsing data.");
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(PimoraGuiModule::IsInitiated());
}

TEST_F(PimoraInitTest, AnUnknownModuleClassAfterAKnownOne) {
    recordUncaught();
    // Static, so that it is still there when the load ends and the modules are started, after
    // boot() has returned.
    static const platform::ClassInfo stranger(u"someModule.deep::StrangeModule");
    boot({PimoraTutorialModule::staticClassInfo(), stranger});
    ASSERT_TRUE(runUntil([&] { return !uncaught.empty(); }));
    EXPECT_TRUE(PimoraTutorialModule::IsInitiated());
    const std::vector<String> lines = unwrapped();
    // Counted from the end: the known module was started and completed before the unknown one was
    // looked at. The list is not checked as a whole beforehand, so a bad entry leaves the earlier
    // modules running.
    EXPECT_EQ(lines[lines.size() - 3], u"Loading and initiating PimoraTutorialModule");
    EXPECT_EQ(lines[lines.size() - 2], u"Completed current module initialization");
    EXPECT_EQ(lines.back(), u"Loading module failed! class \"someModule.deep::StrangeModule\" not identified by Pimora!");
    EXPECT_EQ(fatalCount(u"Loading module failed! class \"someModule.deep::StrangeModule\""), 1u);
    ASSERT_EQ(uncaught.size(), 1u);
    ASSERT_NE(uncaught[0]->error(), nullptr);
    // The failure shows twice, as a fatal line with "Loading module failed!" in front and as an
    // ArgumentError with the bare message.
    EXPECT_EQ(uncaught[0]->error()->name, u"ArgumentError");
    EXPECT_EQ(uncaught[0]->error()->message, u"class \"someModule.deep::StrangeModule\" not identified by Pimora!");
    EXPECT_EQ(completions, 0);
}

TEST_F(PimoraInitTest, NoModulesAtAll) {
    recordUncaught();
    // What is refused is the empty list. A list without the GUI module still boots, as the next
    // test shows, whatever the message says.
    boot({});
    ASSERT_TRUE(runUntil([&] { return !uncaught.empty(); }));
    ASSERT_NE(uncaught[0]->error(), nullptr);
    EXPECT_EQ(uncaught[0]->error()->message, u"must provide at least reference to PimoraGuiModule in the init function!");
    EXPECT_EQ(completions, 0);
}

TEST_F(PimoraInitTest, InstancesCountAsTheirClassAndModulesReceiveTheirSections) {
    // The list may hold instances as well as class infos. An instance is started and reported
    // under its class name, so the progress lines are the same for both.
    boot({std::make_shared<PimoraTutorialModule>(), std::make_shared<FacebookConnection>(u"SMARTPHONE_TOUCH")});
    ASSERT_TRUE(runUntil([&] { return completions == 1; }));
    const std::vector<String> lines = unwrapped();
    EXPECT_NE(std::find(lines.begin(), lines.end(), u"Loading and initiating PimoraTutorialModule"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), u"Loading and initiating FacebookConnection"), lines.end());
    // Comes from the tutorialSettings section, so each module has been handed the section meant
    // for it.
    EXPECT_EQ(TutorialSettings::TEXT_SIZE, 28u);
    EXPECT_EQ(TutorialSettings::STAGE_REF, stagePtr());
    EXPECT_EQ(TutorialSettings::GUI_MODULE, nullptr);  // no GUI module listed: not written
    EXPECT_EQ(Pimora::startedModules(), 2u);
}

TEST_F(PimoraInitTest, InjectionBetweenStartedModules) {
    // The GUI module is listed last, after the two modules that are linked with it. The links are
    // made once all three have completed, so the order of the list does not limit them.
    boot({PimoraAssetsIntegrator::staticClassInfo(), PimoraTutorialModule::staticClassInfo(),
          PimoraGuiModule::staticClassInfo()});
    ASSERT_TRUE(runUntil([&] { return PimoraGuiModule::IsInitiated(); }));
    EXPECT_EQ(PimoraGuiModule::AssetIntegrator(), nullptr);  // injected only at the end
    advance(3000);
    EXPECT_EQ(completions, 1);
    // What is injected is the class info, compared by address, and not an instance.
    EXPECT_EQ(PimoraGuiModule::AssetIntegrator(), &PimoraAssetsIntegrator::staticClassInfo());
    EXPECT_EQ(TutorialSettings::GUI_MODULE, &PimoraGuiModule::staticClassInfo());

    // The Facebook connection is only remembered.
    uninitiate();
    // The count still stands at one from the first boot. Without this the wait below would be over
    // before the second boot had begun.
    completions = 0;
    boot({FacebookConnection::staticClassInfo(), PimoraGuiModule::staticClassInfo()});
    ASSERT_TRUE(runUntil([&] { return completions == 1; }));
    // No integrator is listed this time, so the one injected by the first boot must be gone.
    EXPECT_EQ(PimoraGuiModule::AssetIntegrator(), nullptr);
}

TEST_F(PimoraInitTest, TheLaterOfTwoSectionsOfOneNameIsHandedOn) {
    // Sections are filed under their local name: the prefixed x:guiSettings falls on the same key
    // as guiSettings and replaces it. The second value, 34, therefore wins over 12, and the two
    // are not merged.
    write("twice.xml", R"(<root xmlns:x="urn:x"><guiSettings><p name="defFontSize" value="12"/></guiSettings>)"
                       R"(<x:guiSettings><p name="defFontSize" value="34"/></x:guiSettings></root>)");
    boot({PimoraGuiModule::staticClassInfo()}, Pimora::CUSTOM, (dir.path() / "twice.xml").string());
    ASSERT_TRUE(runUntil([&] { return completions == 1; }));
    EXPECT_EQ(GuiModuleSettings::TEXT_SIZE, 34u);
}

TEST_F(PimoraInitTest, AutoPicksTheProfileFromTheSystem) {
    struct Case {
        const char16_t* os;
        const char16_t* profile;
    };
    for (const Case& c : {Case{u"LNX", Pimora::DESKTOP}, Case{u"AND", Pimora::SMARTPHONE_TOUCH},
                          Case{u"WIN", Pimora::DESKTOP}, Case{u"IOS", Pimora::SMARTPHONE_TOUCH}}) {
        SCOPED_TRACE(platform::toUtf8(c.os));
        uninitiate();
        // The module, the system information and the completion count would all carry over from
        // one row to the next, so each is reset before the boot.
        SystemInformation::resetForTests();
        platform::Capabilities::setOsCodeOverride(c.os);
        completions = 0;
        boot({PimoraGuiModule::staticClassInfo()}, Pimora::AUTO);
        // AUTO is already resolved when init returns, before the settings have loaded, and the GUI
        // module is later handed the resolved name.
        EXPECT_EQ(Pimora::profile(), c.profile);
        ASSERT_TRUE(runUntil([&] { return completions == 1; }));
        EXPECT_EQ(PimoraGuiModule::profiler(), c.profile);
        // The settings ask for tooltips; the desktop keeps them, a phone turns them off.
        EXPECT_EQ(GuiModuleSettings::ENABLE_TOOL_TIPS, c.profile == Pimora::DESKTOP);
    }
    platform::Capabilities::setOsCodeOverride(u"");
}

TEST_F(PimoraInitTest, DebugOnBeforeInitOpensTheOverlayOnceTheStageIsKnown) {
    // Set before the boot so that the lines are in the store when extractCurrentLog() is read
    // further down.
    DebugLogger::CACHE_LOG = true;
    Pimora::debugSetup(20, 0xFFFFFF, 0x000000);
    Pimora::debug(true);
    // The overlay needs a stage and none is known yet. The switch and the looks given above are
    // kept until init brings one.
    EXPECT_EQ(Pimora::debugLayer(), nullptr);
    boot({PimoraGuiModule::staticClassInfo()});
    auto overlay = Pimora::debugLayer();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->backgroundColor(), 0x000000u);
    EXPECT_EQ(overlay->textField()->defaultTextFormat().color, 0xFFFFFFu);
    // Size, text colour and background come from the debugSetup call made before the overlay
    // existed.
    EXPECT_EQ(overlay->textField()->defaultTextFormat().size, 20.0);
    // The hook before the overlay heard the first lines; the overlay took it over.
    EXPECT_EQ(printed.size(), 2u);
    ASSERT_TRUE(runUntil([&] { return completions == 1; }));
    const String text = overlay->textField()->text();
    // This line was printed before the stage was known. It went to the earlier hook and is not
    // copied into the overlay.
    EXPECT_EQ(text.find(u"Passed params to global"), String::npos);
    for (const char16_t* line : {u"Stage verified", u"Loading setting from xml",
                                 u"Loading and initiating PimoraGuiModule", u"Injecting dependencies"}) {
        const String w = wrapped(line);
        const size_t at = text.find(w);
        EXPECT_NE(at, String::npos) << platform::toUtf8(line);
        // Searches again from one character past the first hit, so a line delivered by two routes
        // would be caught.
        EXPECT_EQ(text.find(w, at + 1), String::npos) << platform::toUtf8(line) << " appears twice";
    }
    // The module counter's debug print went to the store and the overlay only.
    EXPECT_NE(text.find(u"COMPLETED_MODULES 1,[class PimoraGuiModule]"), String::npos);
    EXPECT_NE(DebugLogger::extractCurrentLog().find(u"COMPLETED_MODULES 1,[class PimoraGuiModule]"), String::npos);
    EXPECT_EQ(tracedCount(u": COMPLETED_MODULES"), 0u);
    // The overlay was measured again to the stage after the load and stays on top.
    EXPECT_EQ(overlay->panelWidth(), stage().stageWidth() - 10);
    EXPECT_EQ(stage().getChildAt(stage().numChildren() - 1), overlay);

    // With an overlay in place the new looks apply at once, without switching it off and on.
    Pimora::debugSetup(12, 0x00FF00, 0x112233);
    EXPECT_EQ(overlay->backgroundColor(), 0x112233u);
    EXPECT_EQ(overlay->textField()->defaultTextFormat().color, 0x00FF00u);
    EXPECT_EQ(overlay->textField()->defaultTextFormat().size, 12.0);

    // Switching off takes the overlay off the stage but keeps the object, so its text and looks
    // are still there when it returns.
    Pimora::debug(false);
    EXPECT_EQ(overlay->parent(), nullptr);
    Pimora::debug(true);
    EXPECT_EQ(overlay->parent(), &stage());
    EXPECT_EQ(Pimora::debugLayer(), overlay);  // shown again, not made again

    Pimora::debugPrint(u"a line of the app");
    EXPECT_NE(overlay->textField()->text().find(u"a line of the app"), String::npos);
}

TEST_F(PimoraInitTest, ConfigAppBehaviourNeedsTheStartedModule) {
    // A configuration can be made before the boot; it is only handing it over that needs the
    // started module. The same object is used again below.
    auto conf = AppChiefConfig::create(AppChiefConfig::SCREEN_MANAGER);
    try {
        Pimora::configAppBehaviour(conf);
        // Reached only when nothing was thrown, since a catch block alone would let that case pass
        // unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        // Compares the beginning up to the opening brace, as the detail behind it is not fixed
        // here.
        EXPECT_EQ(e.message.rfind(u"Cant use configAppBehaviour() before initiating Pimora SDK. please use Pimora.init() "
                                  u"first. {",
                                  0),
                  0u);
    }
    boot({PimoraGuiModule::staticClassInfo()});
    ASSERT_TRUE(runUntil([&] { return completions == 1; }));
    Pimora::configAppBehaviour(conf);
    // AppChief keeps the very object it was given, and listening to the back key is checked only
    // after this hand-over.
    EXPECT_EQ(AppChief::instance().configuration(), conf);
    EXPECT_TRUE(AppChief::instance().listensToBackKey());
}

}  // namespace
}  // namespace boottest
