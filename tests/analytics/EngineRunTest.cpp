// Full engine runs against the analytics peer over real HTTP: configuration, server time,
// the release of the waiting queue, the records sent, their members and their event times.
#include <cmath>

#include "pimora/analyticsSolutions/engines/URLBatchLoader.hpp"
#include "platform/system/Capabilities.hpp"
#include "tests/analytics/EngineFixture.hpp"

namespace analyticstest {
namespace {

using pimora::Analytics;
using pimora::Vexlo;

// The peer's server time stays fixed while virtual time runs, so a record's EventTimeLong is that
// time plus the virtual milliseconds from the reply's arrival to the record's making, negative for
// records that were queued.
TEST_F(EngineRun, RecordsWaitForConfigurationAndServerTimeThenGoOneRequestEach) {
    const double serverTime = 5'000'000;
    peer.setServerTime(serverTime);
    start();
    EXPECT_EQ(Analytics::pimoraAnalytics(), engine);
    EXPECT_FALSE(engine->isPurged());

    // Timer readings are taken right beside each call because the exact differences checked below
    // depend on them; no virtual time may pass between a reading and its record.
    const double t0 = rt().getTimer();
    engine->click(u"ok", u"Click", 1, 2, u"Main");
    rt().advance(250);
    const double t1 = rt().getTimer();
    engine->screen(u"Main", u"Writer", u"3");
    // Both records are still in the queue here, as neither the configuration nor a server time has
    // been received.
    EXPECT_EQ(peer.count("Clicks"), 0u);

    // waitFor also requires that no transfer is in flight, so the replies have been handled before
    // the engine's state is read.
    ASSERT_TRUE(waitFor("Clicks") && waitFor("Screens"));
    EXPECT_TRUE(engine->isPurged());
    EXPECT_EQ(engine->queueLength(), 0u);
    EXPECT_FALSE(engine->waitingForServerTime());
    // The configuration had no time, so the engine asked for it.
    ASSERT_GE(peer.count("GetGameConfig"), 1u);
    ASSERT_GE(peer.count("GetSrvTime"), 1u);
    // The token goes with every request, while Data goes only with event records; the two requests
    // that fetch settings and time carry none.
    for (const auto& r : peer.received()) {
        EXPECT_EQ(r.token, "app-token") << r.servlet;
        EXPECT_EQ(r.hasData, r.servlet != "GetGameConfig" && r.servlet != "GetSrvTime") << r.servlet;
    }

    // This record is made after the release, so it skips the wait but must still be stamped from
    // the same clock offset as the queued ones.
    const double t2 = rt().getTimer();
    engine->customEvent(u"Translate", u"from,to", u"es,en", u"");
    ASSERT_TRUE(waitFor("Custom"));

    Value click = onlyRecord("Clicks");
    Value screen = onlyRecord("Screens");
    Value custom = onlyRecord("Custom");
    ASSERT_TRUE(click.get(u"EventTimeLong").isNumber());
    // The moment the real reply arrives varies between runs, so absolute times can't be predicted.
    // The offset cancels out in a difference: the screen made 250 ms after the click must be
    // stamped exactly t1 - t0 later.
    const double clickTime = click.get(u"EventTimeLong").asNumber();
    // Each record carries the time it was made, on the server's clock.
    EXPECT_EQ(screen.get(u"EventTimeLong").asNumber() - clickTime, t1 - t0);
    EXPECT_EQ(custom.get(u"EventTimeLong").asNumber() - clickTime, t2 - t0);
    // The two first were made before the server time came (at least a second's poll later).
    EXPECT_LE(clickTime, serverTime - 1000);
    // Made after the time reply arrived, so its distance from that moment is zero or more.
    EXPECT_GE(custom.get(u"EventTimeLong").asNumber(), serverTime);
    // Each record was sent once.
    runFor(3000);
    EXPECT_EQ(peer.count("Clicks"), 1u);
    EXPECT_EQ(peer.count("Screens"), 1u);
}

// The server time is given as text here and must be read as the number 123456789. With a time
// already in the configuration there is nothing to poll for, and the queue is released as soon as
// the configuration is in.
TEST_F(EngineRun, AServerTimeInTheConfigurationReleasesAtOnceWithoutAsking) {
    peer.setConfigJson(
        R"({"ClicksReportsEnabled":true,"ScreensReportsEnabled":true,"CurrentServerTimeStamp":"123456789"})");
    start();
    // Made before the configuration arrives, so this click goes through the queue and its stamp
    // can't be later than the server time; the screen below is made after it and can't be earlier.
    engine->click(u"ok", u"Click", 0, 0, u"Main");
    ASSERT_TRUE(waitFor("Clicks"));
    ASSERT_TRUE(engine->configuration().has_value());
    EXPECT_EQ(engine->configuration()->CurrentServerTimeStamp, 123456789);
    engine->screen(u"a", u"b", u"1");
    ASSERT_TRUE(waitFor("Screens"));
    runFor(3000);
    // The 3000 ms run before this check leaves room for a late poll to show itself, as polls start
    // a second apart.
    EXPECT_EQ(peer.count("GetSrvTime"), 0u);
    EXPECT_LE(onlyRecord("Clicks").get(u"EventTimeLong").asNumber(), 123456789);
    EXPECT_GE(onlyRecord("Screens").get(u"EventTimeLong").asNumber(), 123456789);
}

// Members expected in a record: a text, a number, or absent.
struct Member {
    // The name and text are borrowed pointers. A caller that passes c_str() must keep the String
    // alive until expectMembers has returned, as the tests do with hardwareID and appVersion.
    const char16_t* name;
    // The kind decides which of the two values below is compared; the other keeps its default and
    // is ignored.
    enum Kind { Text, Number, Absent } kind;
    const char16_t* text = u"";
    double number = 0;
};
Member text(const char16_t* name, const char16_t* value) { return {name, Member::Text, value}; }
Member number(const char16_t* name, double value) { return {name, Member::Number, u"", value}; }
Member absent(const char16_t* name) { return {name, Member::Absent}; }

// The ASSERT macros need a void function and leave only this one, so a failed record doesn't stop
// the caller from checking the next servlet. The two traces name the servlet and the member in a
// failure.
void expectMembers(const Value& record, const std::vector<Member>& members, const std::string& servlet) {
    SCOPED_TRACE(servlet);
    ASSERT_TRUE(record.isObject());
    for (const Member& m : members) {
        SCOPED_TRACE(toUtf8(m.name));
        const Value v = record.get(m.name);
        switch (m.kind) {
            // The type is checked before the value, so a coordinate sent as the number 10 instead
            // of the text "10" fails.
            case Member::Text:
                ASSERT_TRUE(v.isString());
                EXPECT_EQ(v.asString(), m.text);
                break;
            case Member::Number:
                ASSERT_TRUE(v.isNumber());
                EXPECT_EQ(v.asNumber(), m.number);
                break;
            // Absence is tested with has(), so a member that is present with an empty text fails
            // too. That matters because some records keep empty members and others leave them out.
            case Member::Absent: EXPECT_FALSE(record.has(m.name)); break;
        }
    }
}

// Each operation is called once with a mix of filled, empty, fractional and untidy arguments, and
// the one record per servlet is then compared member by member. The switches are given as the
// number 1, which counts as on.
TEST_F(EngineRun, EveryOperationSendsItsRecordWithTheMembersItWasGiven) {
    peer.setConfigJson(
        R"({"ScreensReportsEnabled":1,"TutorialsReportsEnabled":1,"ApplicationsReportsEnabled":1,
            "SocialsReportsEnabled":1,"AdsReportsEnabled":1,"UsersReportsEnabled":1,"ClicksReportsEnabled":1,
            "CustomEventsReportsEnabled":1,"AppPerformanceReportsEnabled":1,"DevicesInforeportsEnabled":1,
            "CurrentServerTimeStamp":1000000})");
    // These two values come back as XDpi and YDpi in the device report.
    Capabilities::setScreenResolution(1080, 1920);
    start();
    // Waiting for the release first means the records below are made with the switches and server
    // time already known.
    ASSERT_TRUE(waitPurged());

    // Coordinates are rounded down, not toward zero, and sent as text: 10.7 becomes "10" and -3.2
    // becomes "-4".
    engine->click(u"ok", u"Click", 10.7, -3.2, u"Main");
    engine->screen(u"A", u"B", u"12");
    engine->customEvent(u"Translate", u"from,to", u"es,en", u"");
    // The empty lesson leaves LessonID out of the record, whereas the empty value of the custom
    // event above is kept as an empty text.
    engine->tutorial(u"", u"s1", u"TutorialStart");
    engine->social(u"facebook", u"123", u"Login");
    engine->user(u"Ann", u"", u"a@b.c", u"en_US", u"", u"facebook");
    engine->ad(u"1", u"AdMob", u"Android", u"Banner", u"Shown");
    // The sizes reach the application record as the texts given. In the device report that
    // follows, "1334" becomes the number 1334, while the fractional "750.5" leaves DeviceWidth
    // out.
    engine->application(u"AppStart", u"", u"1.1.0", u"Linux 6.1", u"", u"0.5", u"750", u"1334", u"750.5", u"1334");
    const double applicationAt = rt().getTimer();
    // In both texts only the first # is removed, so "#41 bad #2" turns into "41 bad #2". In the
    // stack each run of whitespace also becomes one space, which joins the lines.
    engine->error(u"TypeError: #41 bad #2", u"at a()\n\tat #b()  x", u"Main");
    for (const char* servlet : {"Clicks", "Screens", "Custom", "Tutorials", "Socials", "Users", "Advertisements",
                                "Applications", "Errors"})
        ASSERT_TRUE(waitFor(servlet)) << servlet;
    // The device report follows 2000 ms of virtual time after the application record. Virtual time
    // moves while real replies are awaited, so note the virtual time at which the report is first seen.
    double deviceSeenAt = -1;
    // The condition is evaluated repeatedly, so the time is stored only on the first sighting; -1
    // stands for not seen yet.
    ASSERT_TRUE(runUntil([&] {
        if (deviceSeenAt < 0 && peer.count("DeviceInfo") > 0) deviceSeenAt = rt().getTimer();
        return deviceSeenAt >= 0;
    }));
    // Only a lower bound holds, because the report is noticed some virtual time after it was sent.
    EXPECT_GE(deviceSeenAt - applicationAt, 2000);

    const String hardwareID = u"0A-1B-2C-3D-4E-5F";
    for (const char* servlet : {"Clicks", "Screens", "Custom", "Tutorials", "Socials", "Users", "Advertisements",
                                "Applications", "Errors", "DeviceInfo"}) {
        // onlyRecord also fails when a servlet got more than one request or a batch of more than
        // one record, so this loop checks for duplicates as well.
        Value r = onlyRecord(servlet);
        expectMembers(r, {text(u"UserID", hardwareID.c_str())}, servlet);
        EXPECT_EQ(r.get(u"SessionID").toString().size(), 36u) << servlet;
        EXPECT_TRUE(r.get(u"EventTimeLong").isNumber()) << servlet;
    }
    expectMembers(onlyRecord("Clicks"),
                  {text(u"ButtonID", u"ok"), text(u"XCoord", u"10"), text(u"YCoord", u"-4"),
                   text(u"ButtonState", u"Click"), text(u"ScreenID", u"Main")},
                  "Clicks");
    expectMembers(onlyRecord("Screens"),
                  {text(u"TargetScreenID", u"B"), text(u"SourceScreenID", u"A"), text(u"SourceVisitTimeSecs", u"12")},
                  "Screens");
    expectMembers(onlyRecord("Custom"),
                  {text(u"Category", u"Translate"), text(u"Action", u"from,to"), text(u"Label", u"es,en"),
                   text(u"Value", u"")},
                  "Custom");
    expectMembers(onlyRecord("Tutorials"),
                  {absent(u"LessonID"), text(u"SectionID", u"s1"), text(u"EventType", u"TutorialStart")}, "Tutorials");
    expectMembers(onlyRecord("Socials"),
                  {text(u"SocialNwType", u"facebook"), text(u"SocialNwID", u"123"), text(u"EventType", u"Login"),
                   absent(u"Param1"), absent(u"Param2")},
                  "Socials");
    expectMembers(onlyRecord("Users"),
                  {text(u"HardwareID", hardwareID.c_str()), text(u"FirstName", u"Ann"), absent(u"LastName"),
                   text(u"Email", u"a@b.c"), text(u"Locale", u"en_US"), absent(u"Gender"),
                   text(u"SocialNwType", u"facebook"), absent(u"SocialNwID")},
                  "Users");
    expectMembers(onlyRecord("Advertisements"),
                  {text(u"AdsProviderID", u"1"), text(u"AdsProviderName", u"AdMob"), text(u"Platform", u"Android"),
                   text(u"AdType", u"Banner"), text(u"AdEvent", u"Shown")},
                  "Advertisements");
    expectMembers(onlyRecord("Applications"),
                  {text(u"Platform", u"desktop"), text(u"EventType", u"AppStart"),
                   text(u"HardwareID", hardwareID.c_str()), text(u"SDKVer", u"1.1.0"), text(u"OpSys", u"Linux 6.1"),
                   absent(u"Browser"), text(u"ScalingFactor", u"0.5"), text(u"OriginalWidth", u"750"),
                   text(u"OriginalHeight", u"1334"), text(u"DeviceWidth", u"750.5"), text(u"DeviceHeight", u"1334")},
                  "Applications");
    // The numbers in this report are JSON numbers, unlike the sizes in the application record,
    // which are texts.
    expectMembers(onlyRecord("DeviceInfo"),
                  {absent(u"DeviceWidth"), number(u"DeviceHeight", 1334), number(u"XDpi", 1080), number(u"YDpi", 1920),
                   number(u"DevicePixelRatio", 1), absent(u"BatteryLevel"), absent(u"DeviceModel"), absent(u"OpSys"),
                   absent(u"UniqueHardwareID")},
                  "DeviceInfo");
    // Kept in a local so that the pointer taken from it below stays valid during the comparison.
    const String appVersion = Capabilities::appVersionNumber();
    expectMembers(onlyRecord("Errors"),
                  {text(u"ErrorDecriptios", u"TypeError: 41 bad #2"), text(u"StackTrace", u"at a() at b() x"),
                   text(u"Platform", u"desktop"), text(u"Opsys", u"LNX"), text(u"Browser", u""),
                   text(u"SourceScreen", u"Main"), number(u"BatteryLevel", -1), number(u"MemoryUsage", 0),
                   text(u"AppVersion", appVersion.c_str()), text(u"DeviceModel", u"")},
                  "Errors");
}

// Any non-empty text counts as on, so "false" and "yes" both enable their category, while the
// boolean false and a missing member turn it off.
TEST_F(EngineRun, SwitchesFollowTheRuntimesTruthRules) {
    // Clicks off, Screens given as the text "false" (which is true), Custom missing (off).
    peer.setConfigJson(R"({"ClicksReportsEnabled":false,"ScreensReportsEnabled":"false",
                           "TutorialsReportsEnabled":"yes","CurrentServerTimeStamp":1000})");
    start();
    engine->click(u"early", u"Click", 0, 0, u"Main");  // queued whatever its switch, dropped at release
    engine->customEvent(u"c", u"a", u"l", u"v");
    ASSERT_TRUE(waitPurged());
    // This click is made with the switches known and takes the other path from the early one: it
    // is refused at the call instead of being dropped from the queue.
    engine->click(u"late", u"Click", 0, 0, u"Main");
    engine->screen(u"a", u"b", u"1");
    engine->tutorial(u"l", u"s", u"TutorialStart");
    ASSERT_TRUE(waitFor("Screens") && waitFor("Tutorials"));
    // Absence can only be shown by waiting, so stray requests get 2000 ms to turn up before the
    // counts are read.
    runFor(2000);
    EXPECT_EQ(peer.count("Clicks"), 0u);
    EXPECT_EQ(peer.count("Custom"), 0u);
    // Once the switches are known, a category that is off is not even built.
    EXPECT_EQ(engine->loader(u"Clicks"), nullptr);
    EXPECT_FALSE(engine->configuration()->ApplicationsReportsEnabled);
}

// An array has none of the expected members, so each switch reads as off and the ping interval
// falls back to 10. The missing server time still has to be polled for, and the queue is still
// released, with its click dropped.
TEST_F(EngineRun, AConfigurationThatIsNotAnObjectTurnsEverythingOff) {
    peer.setConfigJson("[1, 2, 3]");
    peer.setServerTime(42);
    start();
    engine->click(u"ok", u"Click", 0, 0, u"Main");
    ASSERT_TRUE(waitPurged());
    ASSERT_GE(peer.count("GetSrvTime"), 1u);
    EXPECT_EQ(engine->configuration()->PingIntervalSecs, 10);
    EXPECT_FALSE(engine->configuration()->ScreensReportsEnabled);
    engine->screen(u"a", u"b", u"1");
    engine->error(u"e", u"s", u"Main");
    runFor(3000);
    for (const std::string& servlet : peers::AnalyticsPeer::eventServlets()) EXPECT_EQ(peer.count(servlet), 0u) << servlet;
}

// The token contains the characters that separate query parameters, so an unescaped one would
// split the query in the wrong places.
TEST_F(EngineRun, TokenAndDataAreSentUrlEncoded) {
    peer.setConfigJson(R"({"ClicksReportsEnabled":true,"CurrentServerTimeStamp":1})");
    start(u"a&b c=d");
    ASSERT_TRUE(waitPurged());
    engine->click(u"my button", u"Click", 1, 2, u"Main \u00e9cran");
    ASSERT_TRUE(waitFor("Clicks"));
    auto r = peer.received("Clicks").at(0);
    EXPECT_EQ(r.token, "a&b c=d");
    const std::string query = r.target.substr(r.target.find('?'));
    // A prefix test that also fixes the order, Token before Data. The & becomes %26, the space %20
    // and not +, the = %3D, and the data opens with the escaped form of [{ and a quote.
    EXPECT_EQ(query.rfind("?Token=a%26b%20c%3Dd&Data=%5B%7B%22", 0), 0u) << query;
    // The 6 is the length of "&Data=". The first match is the real separator, since the & inside
    // the token has been escaped.
    const std::string data = query.substr(query.find("&Data=") + 6);
    for (char c : std::string("[]{}\":, &=")) EXPECT_EQ(data.find(c), std::string::npos) << c;
    EXPECT_NE(data.find("my%20button"), std::string::npos);
    // The accented letter is escaped as its two UTF-8 bytes, C3 and A9.
    EXPECT_NE(data.find("%C3%A9cran"), std::string::npos);
    Value record = parseData(r.data).at(0);
    EXPECT_EQ(record.get(u"ScreenID").toString(), u"Main \u00e9cran");
}

// The click makes the Clicks sender under the first token, and Screens gets its sender only after
// the change, so both an existing and a new sender are covered.
TEST_F(EngineRun, ANewTokenReachesTheSendersAlreadyMadeAndLaterOnes) {
    peer.setConfigJson(R"({"ClicksReportsEnabled":true,"ScreensReportsEnabled":true,"CurrentServerTimeStamp":1})");
    start(u"first");
    ASSERT_TRUE(waitPurged());
    engine->click(u"a", u"Click", 0, 0, u"Main");
    ASSERT_TRUE(waitFor("Clicks"));
    // Setting the token it already has must leave the sender's token as it was.
    engine->token(u"first");
    EXPECT_EQ(engine->loader(u"Clicks")->token(), u"first");
    engine->token(u"second");
    EXPECT_EQ(engine->loader(u"Clicks")->token(), u"second");
    engine->click(u"b", u"Click", 0, 0, u"Main");
    engine->screen(u"a", u"b", u"1");
    ASSERT_TRUE(waitFor("Clicks", 2) && waitFor("Screens"));
    auto clicks = peer.received("Clicks");
    int second = 0;
    // The matching requests are counted, so the check doesn't rely on arrival order; exactly one
    // click may carry the new token.
    for (const auto& c : clicks) second += c.token == "second";
    EXPECT_EQ(second, 1);
    EXPECT_EQ(peer.received("Screens").at(0).token, "second");
}

}  // namespace
}  // namespace analyticstest
