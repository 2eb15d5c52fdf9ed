// The settings model, the initiated check, design units and the geometry vocabulary.
#include <gtest/gtest.h>

#include <cmath>

#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/guiModule/gui/alignment/enum/GuiElementAlignmentMethods.hpp"
#include "pimora/guiModule/gui/bounds/Bounds.hpp"
#include "pimora/guiModule/gui/bounds/LiquidUtils.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "platform/core/Error.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Sprite.hpp"
#include "tests/gui/GuiTestUtil.hpp"
#include "tests/support/GuiFixture.hpp"

namespace {

using namespace pimora;
using platform::String;

class SettingsTest : public testsupport::GuiFixture {};

// restart() comes first because the check can only raise while the module counts as not initiated.
// Once setInitiated() has run, the same call has to pass silently.
TEST_F(SettingsTest, ValidateInitializationRaisesUntilTheParseHasFinished) {
    restart();
    try {
        PimoraGuiModule::validateInitialization();
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        // The expected text is compared as it stands, spelling and line breaks included, so a
        // change to the module's wording has to be made here as well.
        guitest::expectLoggerMessage(e.message,
                                     u"GuiModule was not initialized! it will not work currectly. \nTo initiate - invoke "
                                     u"PimoraGuiModule.init(stage, onComplete, 'settingsXmlLocation/settings.xml');\n",
                                     u"PimoraGuiModule");
    }
    PimoraGuiModule::setInitiated();
    EXPECT_TRUE(PimoraGuiModule::IsInitiated());
    EXPECT_NO_THROW(PimoraGuiModule::validateInitialization());
    // The second call shows that passing the check uses nothing up: the initiated state stays set.
    EXPECT_NO_THROW(PimoraGuiModule::validateInitialization());
}

TEST_F(SettingsTest, ScalingFactorGettersCheckInitiationThenTheValue) {
    // Before the parse: the module's error, from all three getters.
    restart();
    // The braced list compiles only because the three getters share one signature, which gives the
    // loop a single function pointer type. A getter with another return type could not join it.
    for (auto getter : {&GuiModuleSettings::SCALING_FACTOR, &GuiModuleSettings::W_SCALING_FACTOR,
                        &GuiModuleSettings::H_SCALING_FACTOR}) {
        try {
            getter();
            // FAIL() returns from the test body, so a getter that raises nothing ends the test
            // before the remaining ones are tried.
            FAIL() << "no error";
        } catch (const platform::Error& e) {
            EXPECT_TRUE(platform::startsWith(e.message, u"GuiModule was not initialized!")) << platform::toUtf8(e.message);
        }
    }
    // Initiated but the factor never computed.
    PimoraGuiModule::setInitiated();
    // The same three getters now get past the initiation check and stop at the second one, on the
    // value itself. The different message and logger name tell the two stages apart.
    for (auto getter : {&GuiModuleSettings::SCALING_FACTOR, &GuiModuleSettings::W_SCALING_FACTOR,
                        &GuiModuleSettings::H_SCALING_FACTOR}) {
        try {
            getter();
            FAIL() << "no error";
        } catch (const platform::Error& e) {
            guitest::expectLoggerMessage(e.message, u"gui module not initiated!", u"GuiModuleSettings");
        }
    }
}

TEST_F(SettingsTest, StageProportionalFactorsAreComputedOnceAndKept) {
    initGui(1.0, 400, 640);
    // The factors are the stage size over 800 by 1280: 400 / 800 and 640 / 1280 both give 0.5.
    EXPECT_DOUBLE_EQ(GuiModuleSettings::W_SCALING_FACTOR(), 400.0 / 800.0);
    EXPECT_DOUBLE_EQ(GuiModuleSettings::H_SCALING_FACTOR(), 640.0 / 1280.0);
    // A fresh computation from these sizes would give 1600 / 800 = 2 and 100 / 1280 = 0.078125.
    // Reading 0.5 again on both axes shows that the first result is kept.
    GuiModuleSettings::STAGE_WIDTH = 1600;
    GuiModuleSettings::STAGE_HEIGHT = 100;
    EXPECT_DOUBLE_EQ(GuiModuleSettings::W_SCALING_FACTOR(), 0.5);
    EXPECT_DOUBLE_EQ(GuiModuleSettings::H_SCALING_FACTOR(), 0.5);
}

TEST_F(SettingsTest, ScaledNumbersTruncateTwiceAndFollowTheFactor) {
    initGui(0.5);
    struct Case {
        double in;
        int32_t out;
    };
    // Fractions are cut towards zero, not rounded or floored: -25 * 0.5 = -12.5 becomes -12, and
    // -3.7 becomes -3, then -1.5, then -1.
    for (const Case& c : {Case{25, 12}, Case{-25, -12}, Case{25.9, 12}, Case{10.7, 5}, Case{-3.7, -1}, Case{0, 0}})
        EXPECT_EQ(ScalingFactors::getScaleNum(c.in), c.out) << c.in;
    // The real-number variant keeps the fraction that getScaleNum() drops.
    EXPECT_DOUBLE_EQ(ScalingFactors::getScaleRealNum(25), 12.5);
    GuiModuleSettings::setSCALING_FACTOR(2);
    EXPECT_EQ(ScalingFactors::getScaleNum(25), 50);
    // This case shows that the input is truncated before it is multiplied: 25.9 becomes 25, then
    // 50. Truncating only the product would give 51.8, so 51.
    EXPECT_EQ(ScalingFactors::getScaleNum(25.9), 50);
}

TEST_F(SettingsTest, OnlyADifferentFactorEmptiesTheMemo) {
    initGui(0.5);
    ScalingFactors::getScaleNum(25);
    ScalingFactors::getScaleNum(40);
    // Two different inputs leave two entries. The size is asserted because the checks below
    // compare against it.
    ASSERT_EQ(ScalingFactors::memoSize(), 2u);
    GuiModuleSettings::setSCALING_FACTOR(0.5);
    EXPECT_EQ(ScalingFactors::memoSize(), 2u);
    // Results stored under 0.5 would be wrong under 0.75, so a real change of factor has to empty
    // the memo. Setting 0.5 again, as above, may keep it.
    GuiModuleSettings::setSCALING_FACTOR(0.75);
    EXPECT_EQ(ScalingFactors::memoSize(), 0u);
    // 40 * 0.75 = 30. A stale entry would still answer 20.
    EXPECT_EQ(ScalingFactors::getScaleNum(40), 30);
}

TEST_F(SettingsTest, AScaledNumberBeforeInitiationRaisesTheModuleError) {
    restart();
    EXPECT_THROW(ScalingFactors::getScaleNum(10), platform::Error);
}

TEST_F(SettingsTest, TutorialLayersChangeOnlyWhenBothAreSet) {
    auto window = platform::make<platform::Sprite>();
    auto utility = platform::make<platform::Sprite>();
    // With one of the two layers missing, the pair is not taken up, so disabling leaves the window
    // visible.
    GuiModuleSettings::TUTORIAL_LAYERS(window, nullptr);
    GuiModuleSettings::disableTutorialLayer();
    EXPECT_TRUE(window->visible());
    GuiModuleSettings::TUTORIAL_LAYERS(window, utility);
    GuiModuleSettings::disableTutorialLayer();
    EXPECT_FALSE(window->visible());
    EXPECT_FALSE(utility->visible());
    GuiModuleSettings::enableTutorialLayer();
    EXPECT_TRUE(window->visible());
    EXPECT_TRUE(utility->visible());
    // Two nulls release the pair. The window is then hidden by hand, so that it would reappear if
    // enableTutorialLayer() still reached it.
    GuiModuleSettings::TUTORIAL_LAYERS(nullptr, nullptr);
    window->setVisible(false);
    GuiModuleSettings::enableTutorialLayer();
    EXPECT_FALSE(window->visible());
}

TEST_F(SettingsTest, ThePointerSwitchIsWrittenThroughTheModule) {
    PimoraGuiModule::setENABLE_MOUSE(false);
    EXPECT_FALSE(GuiModuleSettings::ENABLE_MOUSE);
    PimoraGuiModule::setENABLE_MOUSE(true);
    EXPECT_TRUE(GuiModuleSettings::ENABLE_MOUSE);
}

TEST(AlignmentMethods, ValidateAcceptsExactlyTheConstants) {
    // The count is pinned, so adding or removing an alignment constant means changing this number
    // too.
    EXPECT_EQ(GuiElementAlignmentMethods::values().size(), 31u);
    for (const char16_t* v : GuiElementAlignmentMethods::values()) EXPECT_TRUE(GuiElementAlignmentMethods::validate(v));
    // Validation compares the whole string and its case: a bare constant name, a lower-case prefix
    // or name, and the prefix alone are all refused.
    for (const char16_t* bad : {u"STAGE_TOP_LEFT", u"guielementalignmentmethods.STAGE_TOP_LEFT",
                                u"GuiElementAlignmentMethods.stage_top_left", u"none", u"", u"GuiElementAlignmentMethods."})
        EXPECT_FALSE(GuiElementAlignmentMethods::validate(bad)) << platform::toUtf8(bad);
    EXPECT_EQ(String(GuiElementAlignmentMethods::PARENT_Y_BOTTOM), u"GuiElementAlignmentMethods.PARENT_Y_BOTTOM");
}

class BoundsTest : public testsupport::GuiFixture {};

TEST_F(BoundsTest, DerivedSizesAndTheirChecks) {
    Bounds open;
    // NaN is unequal to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(open.width()));
    EXPECT_TRUE(std::isnan(open.height()));
    // One open side on one axis: the stage size recorded at start-up on that axis.
    initGui(1.0, 300, 500);
    // Arguments run left, right, top, bottom. The two 300s have different sources: the width has
    // no sides and falls back to the stage width, the height is 300 - 0.
    Bounds band(NAN, NAN, 0, 300);
    EXPECT_EQ(band.width(), 300);
    EXPECT_EQ(band.height(), 300);
    // Top and bottom are left out, so the height is the stage's 500, while the width is 110 - 10 =
    // 100.
    Bounds column(10, 110);
    EXPECT_EQ(column.width(), 100);
    EXPECT_EQ(column.height(), 500);

    struct Bad {
        double l, r, t, b;
        const char16_t* error;
    };
    // Equal sides are refused as well as reversed ones. The last case has a valid width of 10,
    // which shows that the height is checked on its own.
    for (const Bad& c : {Bad{100, 100, NAN, NAN, u"Bounds width cant be zero or negative!"},
                         Bad{100, 50, NAN, NAN, u"Bounds width cant be zero or negative!"},
                         Bad{NAN, NAN, 50, 40, u"Bounds height cant be zero or negative!"},
                         Bad{0, 10, 7, 7, u"Bounds height cant be zero or negative!"}}) {
        try {
            // The constructor itself raises, and it throws a plain String instead of
            // platform::Error, which is why the handler below catches that type.
            Bounds b(c.l, c.r, c.t, c.b);
            FAIL() << "no error";
        } catch (const String& text) {
            EXPECT_EQ(text, c.error);
        }
    }
}

TEST_F(BoundsTest, TextFormJoinsTheFourSides) {
    // The sides follow each other as left, right, top, bottom with no separator, and an open side
    // reads NaN. The second case is 0.5, 2, -3 and 4.25 run together.
    EXPECT_EQ(Bounds(10, 200).toString(), u"10200NaNNaN");
    EXPECT_EQ(Bounds(0.5, 2, -3, 4.25).toString(), u"0.52-34.25");
}

TEST_F(BoundsTest, BoundingObjectsGiveTheFreeAreaBetweenThem) {
    // Each box is drawn from its own origin and then moved, so its size comes from the drawing and
    // its place from x and y.
    auto box = [&](double x, double y, double w, double h) {
        auto s = platform::make<platform::Shape>();
        s->graphics().beginFill(0);
        s->graphics().drawRect(0, 0, w, h);
        s->setX(x);
        s->setY(y);
        stage().addChild(s);
        return s;
    };
    auto top = box(0, 0, 450, 50);
    auto bottom = box(0, 700, 450, 100);
    auto left = box(0, 50, 20, 650);
    auto right = box(400, 50, 50, 650);
    // The order here is top, bottom, left, right, unlike the Bounds constructor. The inner edges
    // count: 0 + 50 = 50 for the top, 700 for the bottom, 0 + 20 = 20 for the left and 400 for the
    // right, which leaves 380 by 650.
    Bounds b = Bounds::fromBoundingObjects(*top, *bottom, *left, *right);
    EXPECT_EQ(b.getTop(), 50);
    EXPECT_EQ(b.getBottom(), 700);
    EXPECT_EQ(b.getLeft(), 20);
    EXPECT_EQ(b.getRight(), 400);
    EXPECT_EQ(b.width(), 380);
    EXPECT_EQ(b.height(), 650);
}

TEST(LiquidUtils, FitInsideKeepingTheAspect) {
    struct Case {
        int32_t ow, oh;
        double nw, nh, factor;
    };
    // The smaller of the two ratios wins: 200x100 into 100x100 gives min(0.5, 1) = 0.5, and
    // 100x100 into 200x100 gives min(2, 1) = 1. A NaN side takes no part, so 100x100 with only a
    // height of 300 grows by 3.
    for (const Case& c : {Case{200, 100, 100, 100, 0.5}, Case{100, 200, 100, 100, 0.5}, Case{100, 100, NAN, 300, 3},
                          Case{100, 50, 300, NAN, 3}, Case{100, 100, 50, 50, 0.5}, Case{100, 100, 200, 100, 1}})
        EXPECT_DOUBLE_EQ(LiquidUtils::getScalingFactor(c.ow, c.oh, c.nw, c.nh), c.factor)
            << c.ow << "x" << c.oh << " into " << c.nw << "x" << c.nh;
    try {
        LiquidUtils::getScalingFactor(10, 10, NAN, NAN);
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message, u"both newWidth & newHeight are NaN. either newWidth or newHeight must be a number!");
    }
}

TEST_F(BoundsTest, BoundedScalingNeverExceedsTheGivenScale) {
    auto picture = platform::make<platform::Shape>();
    picture->graphics().beginFill(0);
    // The width of 200.9 counts as 200: the expected 0.5 is 100 / 200, whereas 100 / 200.9 would
    // be about 0.498.
    picture->graphics().drawRect(0, 0, 200.9, 100);
    Bounds box(0, 100, 0, 100);
    // The given scale is an upper limit on the fitting factor of 0.5: 0.25 stays, 2 is cut to 0.5,
    // and without a scale the fitting factor itself is returned.
    EXPECT_DOUBLE_EQ(LiquidUtils::getBoundedScaling(*picture, box, 0.25), 0.25);
    EXPECT_DOUBLE_EQ(LiquidUtils::getBoundedScaling(*picture, box, 2), 0.5);
    EXPECT_DOUBLE_EQ(LiquidUtils::getBoundedScaling(*picture, box), 0.5);
}

}  // namespace
