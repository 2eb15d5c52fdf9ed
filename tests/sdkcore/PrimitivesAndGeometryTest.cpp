/*
 * Checks helpers for numbers, texts, dictionaries and display geometry. The first group works on
 * plain values and needs no runtime. The second builds small display trees, mostly under a 400 by
 * 300 stage, and compares the results with positions reckoned by hand. The last test scales
 * pictures to fit inside a box or to cover it, where a side of 0 means that the side was not
 * given.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "pimora/utils/Constrainer.hpp"
#include "pimora/utils/GeometricTools.hpp"
#include "pimora/utils/PrimitivesTools.hpp"
#include "platform/core/Error.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "tests/sdkcore/SdkFixture.hpp"

namespace sdktest {
namespace {

using pimora::Constrainer;
using pimora::GeometricTools;
using pimora::PrimitivesTools;
using platform::String;
using platform::Value;

TEST(PrimitivesTools, ConstrainWithOpenBounds) {
    // NaN as a bound means no limit on that side. When the bounds cross, as with 7 between 8 and
    // 3, the lower bound wins and the result is 8.
    const struct {
        double v, min, max, expected;
    } cases[] = {{5, NAN, 3, 3}, {-1, 0, NAN, 0}, {2, 0, 3, 2}, {7, 8, 3, 8}, {-7, NAN, NAN, -7}};
    for (const auto& c : cases) EXPECT_EQ(PrimitivesTools::constrain(c.v, c.min, c.max), c.expected);
    // NaN is not equal to itself, so this case cannot go in the table.
    EXPECT_TRUE(std::isnan(PrimitivesTools::constrain(NAN, 0, 1)));
}

TEST(PrimitivesTools, CommaSeparatedNumbersAndHex) {
    // Empty text gives no value at all, which differs from an empty list.
    EXPECT_FALSE(PrimitivesTools::csvToVect(u"").has_value());
    // A part that is not a number becomes 0, and fractions are cut towards zero, so 4.7 gives 4
    // and -2.9 gives -2. Hexadecimal parts are read too, and large numbers wrap at 32 bits:
    // 4294967297 is 2^32 + 1 and becomes 1.
    EXPECT_EQ(PrimitivesTools::csvToVect(u"3,x,4.7"), (std::vector<int32_t>{3, 0, 4}));
    EXPECT_EQ(PrimitivesTools::csvToVect(u"-2.9, 0x10,4294967297"), (std::vector<int32_t>{-2, 16, 1}));
    EXPECT_EQ(PrimitivesTools::csvFromVector({1, -2, 30}), u"1,-2,30");
    EXPECT_EQ(PrimitivesTools::csvFromVector({}), u"");
    // Numbers are padded to seven digits. Beyond 16777215, the largest 24-bit value, a fixed text
    // takes the place of the digits.
    const std::pair<uint32_t, const char16_t*> hex[] = {
        {255, u"0x00000ff"}, {16777215, u"0x0ffffff"}, {16777216, u"uint.MAX_VALUE"}, {0, u"0x0000000"}};
    for (const auto& [v, text] : hex) EXPECT_EQ(PrimitivesTools::uintToHex(v), text);
}

TEST(PrimitivesTools, DeduplicationAndWhiteSpace) {
    // Objects are compared by identity: the one listed twice counts once, while a fresh object
    // that is just as empty counts separately.
    Value obj = Value::object();
    const platform::ValueArray input = {Value(1), Value(String(u"a")), Value(1), obj, Value(String(u"a")), obj,
                                        Value::object(), Value(String(u"")), Value(nullptr)};
    auto unique = PrimitivesTools::RemoveArrayDuplicants(input);
    EXPECT_EQ(unique.size(), 6u) << "1, a, obj, a fresh object, the empty text, null";
    // Of the six unique values, the empty text and null are dropped as well, which leaves 4.
    auto texts = PrimitivesTools::RemoveArrayDuplicantsAndEmptyStrings(input);
    EXPECT_EQ(texts.size(), 4u);
    // The order of first appearance is kept, so b stays ahead of a.
    EXPECT_EQ(PrimitivesTools::RemoveArrayDuplicantsAndEmptyStrings(std::vector<String>{u"b", u"", u"a", u"b"}),
              (std::vector<String>{u"b", u"a"}));
    // The no-break space and the em space count as white space here, besides the ASCII ones.
    EXPECT_EQ(PrimitivesTools::removeWhiteSpaces(u" a\tb\r\nc\u00A0d\u2003e "), u"abcde");
}

TEST(PrimitivesTools, DictionariesToAndFromText) {
    // Items are split at commas and then at colons, and only the first two parts count, so c:x:y
    // stores x. An item without a colon still creates its key, with an undefined value; has and
    // get must therefore be told apart.
    Value d = PrimitivesTools::dictionaryFromString(u"a:1,b,c:x:y,a:2");
    EXPECT_EQ(d.keys(), (std::vector<String>{u"a", u"b", u"c"}));
    EXPECT_EQ(d.get(u"a").asString(), u"2") << "a later item wins";
    EXPECT_TRUE(d.has(u"b"));
    EXPECT_TRUE(d.get(u"b").isUndefined());
    EXPECT_EQ(d.get(u"c").asString(), u"x");
    EXPECT_EQ(PrimitivesTools::dictionarySize(d), 3u);
    // The entry with an empty key is left out of the text.
    Value shown = Value::object({{u"k", Value(1)}, {u"", Value(2)}, {u"t", Value(String(u"v"))}});
    EXPECT_EQ(PrimitivesTools::stringifyDictionary(shown), u"k:1,t:v");
}

TEST(PrimitivesTools, ClearDictionaryCallsTheCleanUpAndSwallowsItsFailures) {
    int disposed = 0;
    // The counter goes up before the throw, so a failing clean-up is counted too.
    auto item = [&](bool fails) {
        return Value::object({{u"dispose", Value::function([&, fails](const std::vector<Value>&) {
                                   ++disposed;
                                   if (fails) throw platform::Error(u"already gone");
                                   return Value();
                               })}});
    };
    // The first clean-up throws and the second must still run. Values without the method, a number
    // and null, are passed over, and the dictionary ends up empty in all cases.
    Value d = Value::object({{u"a", item(true)}, {u"b", item(false)}, {u"c", Value(3)}, {u"d", Value(nullptr)}});
    PrimitivesTools::clearDictionary(d, u"dispose");
    EXPECT_EQ(disposed, 2);
    EXPECT_EQ(PrimitivesTools::dictionarySize(d), 0u);
    Value untouched = Value::object({{u"a", item(false)}});
    PrimitivesTools::clearDictionary(untouched);
    EXPECT_EQ(disposed, 2) << "no name: nothing is called";
    EXPECT_EQ(PrimitivesTools::dictionarySize(untouched), 0u);

    // This one throws an int, so swallowing only platform errors would not be enough. The null
    // pointer beside it is skipped, which makes the count 3 and not a crash.
    struct Res {
        int* count;
        void dispose() {
            ++*count;
            throw 1;
        }
    };
    std::map<String, std::shared_ptr<Res>> native{{u"x", std::make_shared<Res>(Res{&disposed})}, {u"y", nullptr}};
    PrimitivesTools::clearDictionary(native, &Res::dispose);
    EXPECT_EQ(disposed, 3);
    EXPECT_TRUE(native.empty());
}

TEST(PrimitivesTools, ObjectTexts) {
    // Values longer than the limit are cut and marked: 60 letters become 50 and three dots. The
    // entry whose key is a single blank is left out.
    Value obj = Value::object({{u"a", Value(1)}, {u"b", Value(String(60, u'z'))}, {u" ", Value(5)}});
    EXPECT_EQ(PrimitivesTools::stringifyObject(obj, 50), u"a:1, b:" + String(50, u'z') + u"...");
    EXPECT_EQ(PrimitivesTools::stringifyObject(obj, 50, u"|"), u"a:1|b:" + String(50, u'z') + u"...");
    // Falsy values all read as null, whereas an object without fields gives an empty text.
    for (const Value& falsy : {Value(), Value(nullptr), Value(0), Value(false), Value(NAN), Value(String())})
        EXPECT_EQ(PrimitivesTools::stringifyObject(falsy), u"null");
    EXPECT_EQ(PrimitivesTools::stringifyObject(Value::object()), u"");

    // Nested fields are printed before the field that holds them, so inner comes ahead of outer.
    Value tree = Value::object({{u"outer", Value::object({{u"inner", Value(2)}})}, {u"leaf", Value(String(u"x"))}});
    std::vector<String> printed;
    PrimitivesTools::printoutObjectFields(tree, [&](const String& line) { printed.push_back(line); });
    EXPECT_EQ(printed, (std::vector<String>{u"Key:'inner' val:'2'", u"Key:'outer' val:'[object Object]'",
                                            u"Key:'leaf' val:'x'"}));
}

class DisplayHelpersTest : public SdkFixture {
protected:
    std::shared_ptr<platform::Stage> stage = platform::make<platform::Stage>(400, 300);
};

TEST_F(DisplayHelpersTest, PointerInsideCountsTheEdges) {
    auto s = platform::make<platform::Sprite>();
    s->graphics().beginFill(0);
    s->graphics().drawRect(0, 0, 10, 10);
    s->graphics().endFill();
    s->setX(50);
    s->setY(50);
    // Doubling the width makes the box on the stage run from 50 to 70 across and from 50 to 60
    // down. Both far edges count as inside, and half a unit more does not.
    s->setScaleX(2);
    stage->addChild(s);
    const struct {
        double x, y;
        bool inside;
    } cases[] = {{50, 50, true}, {70, 55, true}, {70.5, 55, false}, {49, 55, false}, {60, 60, true}, {60, 60.5, false}};
    for (const auto& c : cases) {
        stage->setPointer(c.x, c.y);
        EXPECT_EQ(PrimitivesTools::isMouseInside(*s), c.inside) << c.x << "," << c.y;
    }
}

// Records every x written through its own setter.
class WatchedSprite : public platform::Sprite {
public:
    using platform::Sprite::Sprite;
    // Notes the value before handing it on, so the list shows the order of writes, including
    // temporary ones.
    void setX(double v) override {
        writes.push_back(v);
        Sprite::setX(v);
    }
    std::vector<double> writes;
};

TEST_F(DisplayHelpersTest, StageCoordinatesAsTheChainReckonsThem) {
    auto outer = platform::make<platform::Sprite>();
    auto inner = platform::make<WatchedSprite>();
    outer->setX(100);
    outer->setScaleX(2);
    outer->setY(30);
    outer->setScaleY(3);
    inner->setX(10);
    inner->setY(5);
    outer->addChild(inner);
    stage->addChild(outer);
    EXPECT_EQ(GeometricTools::getStageX(*inner), 120);  // 10 x 2 + 100 x 1 + 0
    EXPECT_EQ(GeometricTools::getStageY(*inner), 45);   // 5 x 3 + 30
    // Drops the write made while the tree was set up, leaving only those of the next call.
    inner->writes.clear();
    // The object is moved to 0 for the measurement and put back to 10 afterwards. An overridden
    // setter therefore sees two writes, and must cope with the passing 0.
    EXPECT_EQ(GeometricTools::getObjX(120, *inner), -80);  // 120 - 100 x 2 - 0
    EXPECT_EQ(inner->writes, (std::vector<double>{0, 10})) << "through its own setter, then restored";
    EXPECT_EQ(inner->x(), 10);
    EXPECT_EQ(GeometricTools::getObjY(45, *inner), 45 - 90);

    // With a scale of 2, turning 120 back gave -80 and not 10. At scale 1 both directions count
    // the parent as 100, so 10 becomes 110 and then 10 again.
    outer->setScaleX(1);
    outer->setScaleY(1);
    EXPECT_EQ(GeometricTools::getObjX(GeometricTools::getStageX(*inner), *inner), inner->x()) << "inverse when unscaled";
    EXPECT_EQ(GeometricTools::getObjY(GeometricTools::getStageY(*inner), *inner), inner->y());

    // Without a parent the object's own x is the answer.
    auto loose = platform::make<platform::Sprite>();
    loose->setX(7);
    EXPECT_EQ(GeometricTools::getStageX(*loose), 7);
    // The result is 9 + 16 = 25; no square root is taken.
    EXPECT_EQ(GeometricTools::DistanceSqure({0, 0}, {3, 4}), 25);
}

TEST_F(DisplayHelpersTest, StageBoundsOfTheChainsRoot) {
    // The drawing starts at 12 inside the child and the root sits at 40, which gives 52. Joining
    // the stage changes nothing while this is the topmost content.
    auto root = platform::make<platform::Sprite>();
    auto child = platform::make<platform::Shape>();
    child->graphics().beginFill(0);
    child->graphics().drawRect(0, 12, 5, 5);
    child->graphics().endFill();
    root->addChild(child);
    root->setY(40);
    EXPECT_EQ(GeometricTools::getStageBoundsY(*child, *stage), 52) << "the root is the loose sprite";
    stage->addChild(root);
    EXPECT_EQ(GeometricTools::getStageBoundsY(*child, *stage), 52) << "now the stage is the root";
    // This shape is no relative of the child, yet its top at 3 becomes the result, because the box
    // of the root is measured and not that of the child.
    auto higher = platform::make<platform::Shape>();
    higher->graphics().beginFill(0);
    higher->graphics().drawRect(0, 3, 1, 1);
    higher->graphics().endFill();
    stage->addChild(higher);
    EXPECT_EQ(GeometricTools::getStageBoundsY(*child, *stage), 3) << "the box of the whole stage";
}

TEST_F(DisplayHelpersTest, FitAndCoverFactors) {
    auto picture = std::make_shared<platform::BitmapData>(200, 100, true, 0xFF00FF00);
    auto bmp = platform::make<platform::Bitmap>(picture);
    // Fitting takes the smaller of 100 / 200 and 100 / 100, which is 0.5. Covering takes the
    // larger, 1, and does not cut off what sticks out.
    EXPECT_EQ(Constrainer::constrainBitmapScale(*bmp, 100, 100), 0.5);
    auto fitted = Constrainer::constrainBitmap(*bmp, 100, 100);
    EXPECT_EQ(fitted->bitmapData()->width(), 100);
    EXPECT_EQ(fitted->bitmapData()->height(), 50);
    auto covered = Constrainer::cropBitmap(*bmp, 100, 100);
    EXPECT_EQ(covered->bitmapData()->width(), 200) << "the height fills the box, the width overflows";
    // With only w given the box ratio w/0 is infinite, so the fit takes H / height = 1.
    auto fromData = Constrainer::constrainBitmapData(picture, 50, 0);
    EXPECT_EQ(fromData->bitmapData()->width(), 200);
    EXPECT_EQ(fromData->bitmapData()->height(), 100);
    EXPECT_EQ(Constrainer::constrainBitmapData(picture, 50, 50)->bitmapData()->width(), 50);

    // A side of 0 counts as the picture's own length and so has a factor of 1. With w missing the
    // box ratio is 0, so the fit follows the width and gives 1, while covering follows the height:
    // 100 / 50 = 2 for the tall picture.
    EXPECT_EQ(Constrainer::constrainDisplayObj(*bmp, 0, 100), 1) << "only h given";
    auto tall = platform::make<platform::Bitmap>(std::make_shared<platform::BitmapData>(30, 50));
    EXPECT_EQ(Constrainer::cropBitmap(*tall, 0, 100)->bitmapData()->height(), 100);  // scaled by 2
    EXPECT_EQ(Constrainer::coverFactor(30, 50, 0, 100), 2);
    EXPECT_EQ(Constrainer::fitFactor(30, 50, 60, 0), 1) << "h 0: the ratio is infinite";
    EXPECT_EQ(Constrainer::coverFactor(30, 50, 60, 0), 2);

    try {
        // With both sides missing there is nothing to scale to, and the call throws.
        Constrainer::constrainBitmapScale(*bmp, 0, 0);
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message, u"illegal bitmap data");
    }
    // The bitmap is rasterised first, and the flag applies to that raster. The data shown by the
    // bitmap stays usable for its owner.
    auto disposing = std::make_shared<platform::BitmapData>(10, 10);
    auto shown = platform::make<platform::Bitmap>(disposing);
    Constrainer::constrainBitmap(*shown, 5, 5, true);
    EXPECT_FALSE(disposing->disposed()) << "only the intermediate raster is disposed";
}

}  // namespace
}  // namespace sdktest
