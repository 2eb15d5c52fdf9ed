// A scripted tutorial over the SDK's test screens on the headless host, started through the
// initiator with the GUI and tutorial modules listed (so the GUI module's class is handed over
// and the pointer switch really goes off): three lessons, a tutorial atlas made here holding the
// fake cursor's picture, and screenshots of the window, a highlight, the cursor and a glow.
#include <gtest/gtest.h>

#include <fstream>

#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/guiModule/assetManagment/AssetsManager.hpp"
#include "pimora/guiModule/gui/buttons/GuiButtonWithBackground.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/guiModule/screens/types/ScreenType.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/pimoraGamesInitiator/Pimora.hpp"
#include "pimora/pimoraTutorialModule/PimoraTutorialModule.hpp"
#include "pimora/pimoraTutorialModule/parser/TutorialParser.hpp"
#include "pimora/pimoraTutorialModule/settings/TutorialSettings.hpp"
#include "pimora/pimoraTutorialModule/tutorialUtils/MouseMover.hpp"
#include "pimora/pimoraTutorialModule/tutorialUtils/TutorialWindow.hpp"
#include "pimora/utils/ShapeFactory.hpp"
#include "platform/core/XmlDocument.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Mouse.hpp"
#include "tests/boot/BootFixture.hpp"
#include "tests/boot/TestScreen.hpp"
#include "tests/support/TempDir.hpp"

namespace boottest {
namespace {

using namespace pimora;
using platform::String;

const char* kSettings = R"(<?xml version="1.0" encoding="utf-8"?>
<SorbeluneSettings>
<guiSettings>
    <property name="stageTargetWidth" value="450"/>
    <property name="stageTargetHeight" value="800"/>
    <property name="autoScale_x_y_positions" value="false"/>
    <property name="keepTrackOfComponnents" value="true"/>
</guiSettings>
<tutorialSettings>
    <property name="fontSize" value="24"/>
    <property name="fontColor" value="0x202040"/>
    <property name="glowColor" value="0xFFCC00"/>
    <property name="enableQuitTutorial" value="true"/>
    <property name="tutorialCursorAsset" value="TutorialCursor"/>
    <property name="tutorialSpriteAtlasName" value="tutorialSpriteAtlas"/>
    <property name="windowWidth" value="300"/>
    <property name="windowHeight" value="220"/>
    <property name="closeAssetDisplaceX" value="-10"/>
    <property name="closeAssetDisplaceY" value="-10"/>
</tutorialSettings>
</SorbeluneSettings>
)";

const char16_t* kTutorial =
    u"<Tutorial><Lessons>"
    u"<Lesson id='1' name='start'><Section id='1' text='Tap the orange button to go on.' attachedItemID='goBtn' "
    u"action='Click' visual='HighlightRound,ArrowTop,MouseMove' windowLocation='BOTTOM_MID' okAnnotation='got it'/>"
    u"</Lesson>"
    u"<Lesson id='2' name='second'><Section id='1' text='This is the second screen.' attachedItemID='badge' "
    u"action='WindowEvent' visual='OscillatingGlow' delay='2' windowLocation='BOTTOM_MID' okAnnotation='ok'/></Lesson>"
    u"<Lesson id='3' name='end'><Section id='1' text='Done!' action='null' okAnnotation='finish'/></Lesson>"
    u"</Lessons><Exit text='Leave the tutorial?' okAnnotation='Yes' cancelAnnotation='No'/></Tutorial>";

class TutorialEndToEndTest : public BootFixture {
protected:
    void SetUp() override {
        BootFixture::SetUp();
        uninitiate();
    }
    bool shot(const std::string& name) { return screenshot(screenshotPath("tutorial-" + name)); }
    platform::BitmapDataPtr frame() {
        auto data = std::make_shared<platform::BitmapData>(stage().stageWidth(), stage().stageHeight(), false, 0xFFFFFFFF);
        data->draw(stage());
        return data;
    }
    void tap(const platform::DisplayObject& o) {
        const platform::Rectangle b = o.getBounds(&stage());
        input().tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    testsupport::TempDir dir;
};

// A white arrow-shaped pointer with a dark edge, 20 x 28, in a sheet of its own.
platform::BitmapPtr cursorSheet() {
    auto data = std::make_shared<platform::BitmapData>(20, 28, true, 0);
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x <= std::min(y * 2 / 3, 19); ++x) {
            const bool edge = x == 0 || x == std::min(y * 2 / 3, 19) || y == 27;
            data->setPixel32(x, y, edge ? 0xFF101010 : 0xFFFFFFFF);
        }
    return platform::make<platform::Bitmap>(data);
}

TEST_F(TutorialEndToEndTest, ThreeLessonsOverTwoScreensStartedThroughTheInitiator) {
    const auto settings = dir.path() / "settings.xml";
    std::ofstream(settings) << kSettings;
    int booted = 0;
    Pimora::init(stagePtr(), platform::fromUtf8(settings.string()), [&] { ++booted; }, Pimora::SMARTPHONE_TOUCH, u"",
                 {PimoraGuiModule::staticClassInfo(), PimoraTutorialModule::staticClassInfo()});
    ASSERT_TRUE(runUntil([&] { return booted == 1; }, 10000));
    EXPECT_TRUE(PimoraTutorialModule::IsInitiated());
    EXPECT_EQ(TutorialSettings::GUI_MODULE, &PimoraGuiModule::staticClassInfo());
    EXPECT_TRUE(GuiModuleSettings::ENABLE_MOUSE);
    AssetsManager::createSpriteAtlas(
        u"tutorialSpriteAtlas", cursorSheet(),
        platform::XmlDocument::parse(
            String(u"<TextureAtlas><SubTexture name='TutorialCursor' x='0' y='0' width='20' height='28'/></TextureAtlas>"))
            .root());

    // The app's screens: a menu with an orange button that leads to a second screen with a badge.
    auto& sm = ScreenManager::Instance();
    stage().addChild(ScreenManager::InstancePtr());
    auto menu = platform::make<TestScreen>(u"Menu", ScreenType::SCREEN, TransitionValue(), 0x2E5E9E, u"Menu");
    auto second = platform::make<TestScreen>(u"Second", ScreenType::SCREEN, TransitionValue(), 0x3E8E5E, u"Second");
    sm.submitScreen(menu);
    sm.submitScreen(second);
    menu->init();  // their backgrounds first, the elements above them
    second->init();
    int presses = 0;
    auto go = platform::make<GuiButtonWithBackground>(ShapeFactory::createRect(140, 60, 0xFF8800, 1), [&] {
        ++presses;
        ScreenManager::Instance().gotoScreen(u"Second");
    }, u"goBtn");
    go->setX(155);
    go->setY(120);
    menu->addChild(go);
    auto badge = platform::make<GuiElement>(u"badge");
    badge->addChild(ShapeFactory::createRect(120, 50, 0xEEEEEE, 1));
    badge->setX(165);
    badge->setY(150);
    second->addChild(badge);
    sm.gotoScreen(u"Menu");
    advance(500);

    int done = 0;
    input().pointerMove(30, 700);
    PimoraTutorialModule::startTutorial(u"", [&] { ++done; }, platform::XmlDocument::parse(String(kTutorial)).root());
    EXPECT_FALSE(GuiModuleSettings::ENABLE_MOUSE);
    EXPECT_FALSE(platform::Mouse::visible());  // the fake cursor glides to the button
    advance(60);
    EXPECT_TRUE(shot("01-cursor-gliding.png"));
    advance(2000);
    EXPECT_TRUE(platform::Mouse::visible());
    EXPECT_TRUE(shot("02-window-and-highlight.png"));
    auto lit = frame();
    EXPECT_EQ(lit->getPixel(225, 150), 0xFF8800u);  // the button, in the hole
    EXPECT_NE(lit->getPixel(10, 10), 0x2E5E9Eu);    // the menu, dimmed

    // A real tap on the button: the button itself ignores it (the switch is off), the engine
    // presses it, and the screen change starts lesson 2 once it has happened.
    tap(*go);
    EXPECT_EQ(presses, 1);
    advance(1000);
    EXPECT_EQ(sm.currentScreenID(), u"Second");
    const auto& current = TutorialParser::Instance().currentSection();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->tutorial->lessonID, u"second");
    EXPECT_TRUE(TutorialWindow::Instance().isVisible());
    advance(470);  // the glow near its brightest frame
    EXPECT_TRUE(shot("03-glow-on-second-screen.png"));

    // Its countdown presses OK; the last lesson ends with OK.
    advance(3000);
    EXPECT_EQ(TutorialParser::Instance().currentSection()->tutorial->lessonID, u"end");
    advance(500);
    EXPECT_TRUE(shot("04-last-window.png"));
    tap(*TutorialWindow::Instance().okButton());
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(GuiModuleSettings::ENABLE_MOUSE);
    EXPECT_TRUE(TutorialSettings::TUTORIAL_DONE);
    TutorialWindow::Instance().FinishTutorial();
    EXPECT_FALSE(TutorialWindow::Instance().isVisible());
}

}  // namespace
}  // namespace boottest
