// The registry by id, typed calls, status events delivered later on the loop, disposal.
#include <cmath>

#include "platform/core/ProcessState.hpp"
#include "tests/extensions/ExtensionsFixture.hpp"

namespace extensionstest {
namespace {

// An unknown id is an ordinary result, reported as a null context and not as an exception.
TEST_F(ExtensionsTest, NoContextForAnIdNobodyRegistered) {
    EXPECT_EQ(ExtensionContext::createExtensionContext(u"com.example.absent", u""), nullptr);
    EXPECT_FALSE(ExtensionRegistry::isRegistered(u"com.example.absent"));
    // The ad networks are absent unless something registers them.
    EXPECT_EQ(ExtensionContext::createExtensionContext(AdMobExtension::EXTENSION_ID, u""), nullptr);
}

TEST_F(ExtensionsTest, TheDeviceDataStandInIsThereByDefaultAndCanBeTakenAway) {
    EXPECT_TRUE(ExtensionRegistry::isRegistered(u"com.pimora.vexlo"));
    EXPECT_NE(ExtensionContext::createExtensionContext(u"com.pimora.vexlo", u""), nullptr);
    ExtensionRegistry::unregisterExtension(u"com.pimora.vexlo");
    EXPECT_EQ(ExtensionContext::createExtensionContext(u"com.pimora.vexlo", u""), nullptr);
    // Resetting the process state brings the default registration back, so removing it here does
    // not affect later tests.
    platform::ProcessState::reset();
    EXPECT_TRUE(ExtensionRegistry::isRegistered(u"com.pimora.vexlo"));
}

TEST_F(ExtensionsTest, FactoryGetsTheContextTypeAndItsErrorsReachTheCaller) {
    std::vector<String> types;
    // The return type is spelled out because the lambda would otherwise deduce a pointer to
    // EchoExtension instead of the base type. The context type arrives as a view, so it is stored
    // as a String of its own.
    ExtensionRegistry::registerExtension(u"test.factory", [&types](StringView type) -> std::shared_ptr<NativeExtension> {
        // Recorded before the throw, which is why the failed attempt also appears in the list at
        // the end.
        types.emplace_back(type);
        if (type == u"broken") throw IllegalOperationError(u"cannot start");
        return std::make_shared<EchoExtension>();
    });
    auto context = ExtensionContext::createExtensionContext(u"test.factory", u"main");
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->extensionID(), u"test.factory");
    EXPECT_EQ(context->contextType(), u"main");
    // The exception leaves createExtensionContext with its own type and is not turned into a null
    // context.
    EXPECT_THROW(ExtensionContext::createExtensionContext(u"test.factory", u"broken"), IllegalOperationError);
    EXPECT_EQ(types, (std::vector<String>{u"main", u"broken"}));
}

TEST_F(ExtensionsTest, CallsPassEveryKindOfArgumentInOrder) {
    auto echo = std::make_shared<EchoExtension>();
    ExtensionRegistry::registerExtension(u"test.echo", echo);
    auto context = ExtensionContext::createExtensionContext(u"test.echo", u"");
    ASSERT_NE(context, nullptr);
    // The C++ type of an argument decides its kind: 2.5 becomes a Number and int32_t{7} an
    // Integer, with no merging of the two.
    ExtensionValue result = context->call(u"mixed", u"text", 2.5, int32_t{7}, true,
                                          ExtensionValue::dictionary({{u"printToConsole", u"true"}}));
    ASSERT_EQ(echo->calls.size(), 1u);
    const auto& args = echo->calls[0].second;
    ASSERT_EQ(args.size(), 5u);
    EXPECT_EQ(args[0].kind(), ExtensionValue::Kind::Text);
    EXPECT_EQ(args[0].toText(), u"text");
    EXPECT_EQ(args[1].kind(), ExtensionValue::Kind::Number);
    EXPECT_EQ(args[1].toNumber(), 2.5);
    EXPECT_EQ(args[2].kind(), ExtensionValue::Kind::Integer);
    EXPECT_EQ(args[2].toInteger(), 7);
    EXPECT_EQ(args[3].kind(), ExtensionValue::Kind::Boolean);
    EXPECT_TRUE(args[3].toBoolean());
    ASSERT_TRUE(args[4].isDictionary());
    ASSERT_NE(args[4].find(u"printToConsole"), nullptr);
    EXPECT_EQ(args[4].find(u"printToConsole")->toText(), u"true");

    // The native side answers with the call name and the number of arguments it got, so 5 confirms
    // the count on the return path too.
    ASSERT_TRUE(result.isDictionary());
    EXPECT_EQ(result.find(u"name")->toText(), u"mixed");
    EXPECT_EQ(result.find(u"count")->toInteger(), 5);
    // An exception thrown by the native side reaches the caller unchanged. This call also appends
    // to echo->calls, which may move its storage, so args must not be read after it.
    EXPECT_THROW(context->call(u"fail"), RangeError);
}

// Reading a value as another kind does not throw: it gives false, 0, NaN or an empty text. The one
// conversion is between the numeric kinds, where 7.9 reads as integer 7 and -3 as number -3. The
// text "12" is not parsed, and true does not read as 1.
TEST_F(ExtensionsTest, LooseReadsOfValues) {
    struct Case {
        ExtensionValue value;
        bool boolean;
        int32_t integer;
        double number;  // NaN: not a number
        String text;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {ExtensionValue(), false, 0, nan, u""},
        {ExtensionValue(true), true, 0, nan, u""},
        {ExtensionValue(int32_t{-3}), false, -3, -3, u""},
        {ExtensionValue(7.9), false, 7, 7.9, u""},
        {ExtensionValue(u"12"), false, 0, nan, u"12"},
        {ExtensionValue::dictionary({}), false, 0, nan, u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.toBoolean(), c.boolean);
        EXPECT_EQ(c.value.toInteger(), c.integer);
        // NaN is unequal to itself, so these rows need isnan instead of EXPECT_EQ.
        if (std::isnan(c.number)) {
            EXPECT_TRUE(std::isnan(c.value.toNumber()));
        } else {
            EXPECT_EQ(c.value.toNumber(), c.number);
        }
        EXPECT_EQ(c.value.toText(), c.text);
    }
    ExtensionValue record = ExtensionValue::object(u"pkg::Rec", {{u"a", 1}});
    EXPECT_TRUE(record.isObjectOf(u"pkg::Rec"));
    EXPECT_FALSE(record.isObjectOf(u"pkg::Other"));
    EXPECT_FALSE(ExtensionValue::dictionary({{u"a", 1}}).isObjectOf(u""));
    // A missing key gives a null pointer, so a result of find needs a check before it is
    // dereferenced.
    EXPECT_EQ(record.find(u"b"), nullptr);
}

// Delivery follows the delay and not the order of the calls: "second" is requested first with 50
// ms, "first" afterwards with 0.
TEST_F(ExtensionsTest, StatusEventsArriveLaterOnTheLoopInOrder) {
    auto echo = std::make_shared<EchoExtension>();
    ExtensionRegistry::registerExtension(u"test.echo", echo);
    auto context = ExtensionContext::createExtensionContext(u"test.echo", u"");
    StatusLog log;
    log.attach(*context);

    context->call(u"status", u"second", u"warning", 50.0);
    context->call(u"status", u"first", u"status", 0.0);
    EXPECT_TRUE(log.seen.empty());  // never inside the call
    // Runs what is due now without reaching the 50 ms status, so one entry is expected.
    rt().drain();
    ASSERT_EQ(log.seen.size(), 1u);
    EXPECT_EQ(log.seen[0], (std::pair<String, String>{u"first", u"status"}));
    // Stops at 49 ms, one short of the delay. The next step reaches 50 and releases the second
    // status, which pins the boundary exactly.
    rt().advance(49);
    EXPECT_EQ(log.seen.size(), 1u);
    rt().advance(1);
    ASSERT_EQ(log.seen.size(), 2u);
    EXPECT_EQ(log.seen[1], (std::pair<String, String>{u"second", u"warning"}));
}

// Two contexts share one native object, so disposing one must leave the other working.
TEST_F(ExtensionsTest, ADisposedContextTakesNoCallAndHearsNoStatus) {
    auto echo = std::make_shared<EchoExtension>();
    ExtensionRegistry::registerExtension(u"test.echo", echo);
    auto kept = ExtensionContext::createExtensionContext(u"test.echo", u"");
    auto dropped = ExtensionContext::createExtensionContext(u"test.echo", u"");
    StatusLog keptLog, droppedLog;
    keptLog.attach(*kept);
    droppedLog.attach(*dropped);
    EXPECT_EQ(echo->live(), 2u);

    // Queued while both contexts are live and due at 10 ms, after dropped has been disposed. This
    // shows that disposal also holds for a status already on its way.
    kept->call(u"status", u"late", u"status", 10.0);
    dropped->dispose();
    // Disposing again has no effect: the native side is told once, so disposals stays at 1.
    dropped->dispose();
    EXPECT_TRUE(dropped->disposed());
    EXPECT_EQ(echo->disposals, 1);
    EXPECT_EQ(echo->live(), 1u);
    EXPECT_THROW(dropped->call(u"anything"), IllegalOperationError);
    rt().advance(20);
    EXPECT_EQ(keptLog.seen.size(), 1u);
    EXPECT_TRUE(droppedLog.seen.empty());
}

}  // namespace
}  // namespace extensionstest
