// The GUI module front: the eleventh-frame start, the profile, the splash sequence and its
// layout, and the stage background's cover rule.
#include <gtest/gtest.h>

#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/guiModule/gpu/screens/StrScreenManager.hpp"
#include "platform/gpu/Image.hpp"
#include "pimora/guiModule/gui/SpSc.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/XmlDocument.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/resources/EmbeddedResources.hpp"
#include "tests/boot/BootFixture.hpp"

namespace boottest {
namespace {

using namespace pimora;
using platform::String;
using S = GuiModuleSettings;

// The tests drive a module whose state is static: SetUp() un-initiates it, start() hands it
// settings and a counting callback, and frames() or advance() moves time on before the public
// statics are read. The settings travel as a small XML element whose p entries end up in
// GuiModuleSettings once the eleventh frame has come. From there the splash runs, and the callback
// fires when it goes. The layout and background tests skip that sequence and call initGui() with a
// ratio and a stage size, so their expected places follow from those numbers.
platform::XmlElement settings(const std::string& children = "") {
    return platform::XmlDocument::parse(std::string_view("<guiSettings>" + children + "</guiSettings>")).root();
}

std::shared_ptr<platform::Bitmap> picture(int w, int h, uint32_t argb = 0xFF808080) {
    return platform::make<platform::Bitmap>(std::make_shared<platform::BitmapData>(w, h, true, argb));
}

// Turns an expected error into a string that can be compared. It catches platform::Error alone, so
// any other exception leaves the helper and fails the test. The marker returned at the end lets a
// call that must succeed be checked with the same comparison.
std::string messageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::Error& e) {
        // The message is cut before its " {" tail. Without such a tail find() gives npos, and
        // substr(0, npos) keeps the whole message.
        return platform::toUtf8(e.message.substr(0, e.message.find(u" {")));
    }
    return "<no error>";
}

class GuiModuleFrontTest : public BootFixture {
protected:
    void SetUp() override {
        BootFixture::SetUp();
        // Comes after the base SetUp, so that each test begins with a module that has not started.
        uninitiate();
    }
    // init with the settings and a callback that counts; returns the count.
    std::shared_ptr<int> start(const std::string& children = "", const String& profile = u"CUSTOM") {
        // The callback holds its own share of the counter, so it stays valid however late it runs,
        // even when the caller has dropped the returned pointer.
        auto count = std::make_shared<int>(0);
        PimoraGuiModule::init(stagePtr(), [count] { ++*count; }, settings(children), profile);
        return count;
    }
};

TEST_F(GuiModuleFrontTest, TheParseRunsOnTheEleventhFrame) {
    auto done = start(R"(<p name="defFontSize" value="33"/>)");
    // One frame short of the start: the text size still reads 25, the value from before the parse,
    // and not the 33 of the settings.
    frames(10);
    EXPECT_FALSE(PimoraGuiModule::IsInitiated());
    EXPECT_EQ(S::STAGE_REF(), nullptr);
    EXPECT_EQ(S::TEXT_SIZE, 25u);
    frames(1);
    EXPECT_TRUE(PimoraGuiModule::IsInitiated());
    EXPECT_EQ(S::STAGE_REF(), stagePtr());
    EXPECT_EQ(S::STAGE_WIDTH, 450u);
    EXPECT_EQ(S::STAGE_HEIGHT, 800u);
    EXPECT_EQ(S::TEXT_SIZE, 33u);
    // The module counts as initiated as soon as the parse is done. The callback has to wait for
    // the splash to end, so the two must not be taken for the same moment.
    EXPECT_EQ(*done, 0);
    frames(20);
    EXPECT_EQ(PimoraGuiModule::frameCount(), 11);  // the counter stops with its listener
}

TEST_F(GuiModuleFrontTest, ASecondInitBeforeTheStartReplacesTheArgumentsAndTheCountGoesOn) {
    auto first = start(R"(<p name="defFontSize" value="11"/>)");
    frames(5);
    auto second = start(R"(<p name="defFontSize" value="22"/>)", u"SMARTPHONE_TOUCH");
    EXPECT_EQ(PimoraGuiModule::profiler(), u"SMARTPHONE_TOUCH");
    // Five frames before the second init and six after it make eleven. A counter that began again
    // would stand at six here and the module would not have started.
    frames(6);
    EXPECT_TRUE(PimoraGuiModule::IsInitiated());
    EXPECT_EQ(S::TEXT_SIZE, 22u);
    // Long enough for the splash to run out. The first callback was replaced together with its
    // settings, so it stays at zero for good.
    advance(3000);
    EXPECT_EQ(*first, 0);
    EXPECT_EQ(*second, 1);

    // After the start-up init only calls back: no splash, no parse.
    traced.clear();
    // No frame passes between this call and the check of its count: the callback runs inside init
    // itself, and the value 44 is never read.
    auto third = start(R"(<p name="defFontSize" value="44"/>)");
    EXPECT_EQ(*third, 1);
    EXPECT_EQ(PimoraGuiModule::splash(), nullptr);
    EXPECT_EQ(S::TEXT_SIZE, 22u);
    EXPECT_TRUE(traced.empty());
}

TEST_F(GuiModuleFrontTest, InitRefusesMissingArgumentsInOrder) {
    auto cb = [] {};
    // Each call supplies one argument more than the one before, so the next check is reached. Here
    // all three are missing and the stage is the one reported.
    EXPECT_EQ(messageOf([&] { PimoraGuiModule::init(nullptr, nullptr, platform::XmlElement()); }),
              "stage reference was null. Pimora must have a stage reference!");
    EXPECT_EQ(messageOf([&] { PimoraGuiModule::init(stagePtr(), nullptr, platform::XmlElement()); }),
              "Gui Module settings XML was not found!");
    EXPECT_EQ(messageOf([&] { PimoraGuiModule::init(stagePtr(), nullptr, settings()); }),
              "onComplete method is null. Pimora must have a on complete method reference!");
    // An element without entries is accepted as settings; only a missing element is refused.
    EXPECT_EQ(messageOf([&] { PimoraGuiModule::init(stagePtr(), cb, settings()); }), "<no error>");
}

TEST_F(GuiModuleFrontTest, TheProfileDecidesTheTooltips) {
    struct Case {
        const char16_t* profile;
        std::string value;
        bool tooltips;
    };
    // The phone profile turns tooltips off and DESKTOP and WEB turn them on, against the setting
    // in each case. CUSTOM follows the setting, and so does a name the module does not know, such
    // as SOMETHING.
    const std::vector<Case> cases = {
        {u"CUSTOM", "true", true},       {u"SMARTPHONE_TOUCH", "true", false}, {u"DESKTOP", "false", true},
        {u"WEB", "false", true},         {u"SOMETHING", "true", true},         {u"CUSTOM", "false", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.profile) + " " + c.value);
        uninitiate();
        start(R"(<p name="enableToolTips" value=")" + c.value + R"("/>)", c.profile);
        frames(11);
        EXPECT_EQ(S::ENABLE_TOOL_TIPS, c.tooltips);
        // Lets the splash of this case end before the next one un-initiates the module.
        advance(3000);
    }
}

TEST_F(GuiModuleFrontTest, TheSplashStaysOpaqueOnTopForAbout2400msThenGoesAtOnce) {
    auto done = start();
    frames(11);
    // The splash is timed from the frame of the parse, so the checks below count from here and not
    // from the start of the test.
    const double parsed = now();
    auto splash = PimoraGuiModule::splash();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(PimoraGuiModule::IsInitiated());
    EXPECT_EQ(stage().getChildAt(stage().numChildren() - 1), splash);
    std::vector<String> lines = guiInfoLines();
    EXPECT_EQ(lines.back(), u"Completed Liquid UI configuration.");

    // Something added to the stage meanwhile goes beneath it; deeper adds do not move it.
    auto later = platform::make<platform::Sprite>();
    stage().addChild(later);
    EXPECT_EQ(stage().getChildAt(stage().numChildren() - 1), splash);
    // Puts the splash at the bottom on purpose. An add inside another sprite must leave it there,
    // while the next direct child of the stage must bring it back to the top.
    stage().setChildIndex(splash, 0);
    later->addChild(platform::make<platform::Sprite>());
    EXPECT_EQ(stage().getChildIndex(splash), 0);
    stage().addChild(platform::make<platform::Sprite>());
    EXPECT_EQ(stage().getChildAt(stage().numChildren() - 1), splash);

    // Samples at 100, 350 and so on up to 2100 ms after the parse. The opacity is exactly 1 at
    // each of them, so there is no fade to be seen.
    for (double t = 100; t < 2350; t += 250) {
        // Advances by the distance to the target time, not by a fixed step, so that small
        // overshoots do not add up.
        advance(parsed + t - now());
        ASSERT_EQ(splash->alpha(), 1.0) << t;
        ASSERT_EQ(splash->parent(), &stage()) << t;
        ASSERT_EQ(*done, 0) << t;
    }
    // 80 ms past the nominal 2400, which leaves room for the frame on which the end is noticed.
    advance(parsed + 2480 - now());
    EXPECT_EQ(*done, 1);
    EXPECT_EQ(splash->parent(), nullptr);
    EXPECT_EQ(PimoraGuiModule::splash(), nullptr);
    EXPECT_EQ(guiInfoLines().back(), u"Completed");
    // No longer kept on top.
    auto after = platform::make<platform::Sprite>();
    stage().addChild(after);
    EXPECT_EQ(stage().getChildAt(stage().numChildren() - 1), after);
}

TEST_F(GuiModuleFrontTest, SplashLayoutFollowsItsBoxes) {
    initGui(1280.0 / 1334, 720, 1280);
    struct Case {
        // The sizes of the two source pictures, product logo first; the doubles below are what the
        // splash should make of them.
        int pw, ph, mw, mh;
        double px, py, pW, pH;  // product logo place and size
        double mx, my, mW, mH;  // maker logo
    };
    // Both logos are centred across the 720 wide stage. The product logo's top is half the stage
    // height less 1.5 times its own height: 640 - 150 = 490 in the first row. The maker logo's top
    // is the stage height less 2.5 times its height: 1280 - 250 = 1030. The maker logo's size also
    // depends on the product picture: the same 50 x 50 picture comes out at 100 beside one 200
    // wide, and at its limit of 172 beside one 1000 wide.
    const std::vector<Case> cases = {
        {200, 100, 50, 50, 260, 490, 200, 100, 310, 1030, 100, 100},
        // Big logos are held to the boxes 310 x 552 and 172 x 307.
        {1000, 1000, 50, 50, 205, 175, 310, 310, 274, 850, 172, 172},
        // Sizes are cut to whole pixels: 600 x 100 fitted to width 172 is 28 high.
        {1000, 500, 600, 100, 205, 407.5, 310, 155, 274, 1210, 172, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pw) + "x" + std::to_string(c.ph));
        // The pictures must be in place before the splash is made, because it builds its children
        // and their layout on construction.
        SpSc::setPicturesForTests(std::make_shared<platform::BitmapData>(100, 100, true, 0xFF336699),
                                  std::make_shared<platform::BitmapData>(c.pw, c.ph, true, 0xFF112233),
                                  std::make_shared<platform::BitmapData>(c.mw, c.mh, true, 0xFF445566));
        auto splash = platform::make<SpSc>();
        ASSERT_EQ(splash->numChildren(), 4);
        // Child order is drawing order, from back to front: the plain rectangle, the background
        // picture, then the logos.
        EXPECT_EQ(splash->getChildAt(0), splash->baseRectangle());
        EXPECT_EQ(splash->getChildAt(1), splash->background());
        EXPECT_EQ(splash->getChildAt(2), splash->productLogoBitmap());
        EXPECT_EQ(splash->getChildAt(3), splash->makerLogoBitmap());
        const auto& p = *splash->productLogoBitmap();
        const auto& m = *splash->makerLogoBitmap();
        EXPECT_NEAR(p.width(), c.pW, 1);
        EXPECT_NEAR(p.height(), c.pH, 1);
        EXPECT_NEAR(p.x(), c.px, 1);
        EXPECT_NEAR(p.y(), c.py, 1);
        EXPECT_NEAR(m.width(), c.mW, 1);
        EXPECT_NEAR(m.height(), c.mH, 1);
        EXPECT_NEAR(m.x(), c.mx, 1);
        // The tolerance is wider here because a rounding difference in the height moves the top by
        // 2.5 times as much.
        EXPECT_NEAR(m.y(), c.my, 1.5);
        EXPECT_EQ(splash->alpha(), 1.0);
        EXPECT_EQ(splash->baseRectangle()->bitmapData()->getPixel32(3, 3), 0xFFFEFEFEu);
        EXPECT_EQ(splash->baseRectangle()->width(), 720);
    }
}

TEST_F(GuiModuleFrontTest, TheSplashBackgroundCoversTheStageCentred) {
    initGui(1280.0 / 1334, 720, 1280);
    SpSc::setPicturesForTests(std::make_shared<platform::BitmapData>(2000, 1000, true, 0xFF336699),
                              std::make_shared<platform::BitmapData>(10, 10, true, 0xFF112233),
                              std::make_shared<platform::BitmapData>(10, 10, true, 0xFF445566));
    auto splash = platform::make<SpSc>();
    const auto& bg = *splash->background();
    // Width needs a factor of 0.36 and height 1.28. The larger one wins so that no gap is left:
    // 2000 x 1000 becomes 2560 x 1280, and x is (720 - 2560) / 2 = -920.
    EXPECT_NEAR(bg.height(), 1280, 1);
    EXPECT_NEAR(bg.width(), 2560, 1);
    EXPECT_NEAR(bg.x(), -920, 1);
    EXPECT_EQ(bg.y(), 0);
}

TEST_F(GuiModuleFrontTest, TheSplashPicturesAreBuiltIn) {
    platform::EmbeddedResources::loadFrom(LEXIQUILL_SOURCE_ASSETS);
    EXPECT_EQ(SpSc::_mainbg()->width(), 750);
    EXPECT_EQ(SpSc::_mainbg()->height(), 1334);
    EXPECT_GT(SpSc::productLogo()->width(), 0);
    EXPECT_EQ(SpSc::productLogo(), SpSc::productLogo());  // made once
    EXPECT_EQ(tracedCount(u"is not installed"), 0u);

    // Without the files the splash still shows, with stand-ins.
    initGui(1.0, 450, 800);
    auto splash = platform::make<SpSc>();
    EXPECT_EQ(splash->numChildren(), 4);
    // One trace for each of the three pictures. The splash still has four children, so the layout
    // code can count on all of them being there.
    EXPECT_EQ(tracedCount(u"is not installed"), 3u);
}

TEST_F(GuiModuleFrontTest, BackgroundsAreCoverScaledCentredAndBeneathEverything) {
    initGui(1.0, 750, 1334);
    // The factors are 750 / 667 and 1334 / 667, and the larger, 2, gives 1334 x 1334. The result
    // is only handed back; putting it on a stage is left to the caller.
    auto square = PimoraGuiModule::getAsBackgroundImage(picture(667, 667));
    EXPECT_NEAR(square->width(), 1334, 1);
    EXPECT_NEAR(square->height(), 1334, 1);
    EXPECT_EQ(square->parent(), nullptr);

    // Gives the stage a child first, so that index 0 shows the background going beneath it.
    stage().addChild(platform::make<platform::Sprite>());
    PimoraGuiModule::setBackgroundImage(picture(667, 667));
    auto first = PimoraGuiModule::background();
    EXPECT_EQ(stage().getChildAt(0), first);
    // (750 - 1334) / 2 = -292: what is too wide hangs over equally on both sides.
    EXPECT_NEAR(first->x(), -292, 1);
    EXPECT_EQ(first->y(), 0);

    PimoraGuiModule::setBackgroundImage(picture(375, 1000, 0xFF00FF00));
    auto second = PimoraGuiModule::background();
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(stage().getChildAt(0), second);
    // Here the width decides: 375 doubles to 750 and 1000 to 2000, so y is (1334 - 2000) / 2 =
    // -333.
    EXPECT_NEAR(second->width(), 750, 1);
    EXPECT_NEAR(second->height(), 2000, 1);
    EXPECT_EQ(second->x(), 0);
    EXPECT_NEAR(second->y(), -333, 1);

    // Disabling takes the picture off the stage but keeps it, and enabling puts the same object
    // back at the bottom.
    PimoraGuiModule::disableBackground();
    EXPECT_EQ(second->parent(), nullptr);
    PimoraGuiModule::enableBackground();
    EXPECT_EQ(stage().getChildAt(0), second);

    EXPECT_EQ(messageOf([] { PimoraGuiModule::setBackgroundImage(nullptr); }), "Background image canot be null!");
    EXPECT_EQ(messageOf([] { PimoraGuiModule::getAsBackgroundImage(nullptr); }), "Image canot be null!");
    uninitiate();
    GuiModuleSettings::setSTAGE_REF(stagePtr());
    // The cover rule needs only the stage; the background needs the started module.
    EXPECT_NE(PimoraGuiModule::getAsBackgroundImage(picture(10, 10)), nullptr);
    // rfind(text, 0) == 0 tests for a beginning, so whatever follows the first sentence of the
    // message is left open.
    EXPECT_EQ(messageOf([] { PimoraGuiModule::setBackgroundImage(picture(10, 10)); }).rfind("GuiModule was not initialized!", 0),
              0u);
}

TEST_F(GuiModuleFrontTest, TheGpuLayersManagerTakesTheBackgroundOverOnce) {
    initGui(1.0, 750, 1334);
    PimoraGuiModule::setBackgroundImage(picture(667, 667));
    auto tree = PimoraGuiModule::background();
    EXPECT_EQ(PimoraGuiModule::gpuBackground(), nullptr);  // no GPU layer: stays on the tree

    // The first call of Instance() makes the manager, and making it moves the picture: the bitmap
    // leaves the display tree and an image of the same size appears in the manager's Background
    // layer.
    StrScreenManager& gpu = StrScreenManager::Instance();
    EXPECT_EQ(tree->parent(), nullptr);
    EXPECT_EQ(PimoraGuiModule::background(), nullptr);
    auto image = PimoraGuiModule::gpuBackground();
    ASSERT_NE(image, nullptr);
    EXPECT_NEAR(image->width(), 1334, 1);
    ASSERT_EQ(gpu.layer(StrScreenManager::Background)->numChildren(), 1);
    EXPECT_EQ(gpu.layer(StrScreenManager::Background)->getChildAt(0), image);

    // Made once: a later picture goes on the display tree.
    PimoraGuiModule::setBackgroundImage(picture(100, 100));
    EXPECT_EQ(stage().getChildAt(0), PimoraGuiModule::background());
    EXPECT_EQ(PimoraGuiModule::gpuBackground(), image);
}

}  // namespace
}  // namespace boottest
