// Device, user and session identifiers: the hardware-id search, its store, and what survives
// a process.
#include <cstdlib>
#include <fstream>
#include <regex>

#include "pimora/analyticsSolutions/Analytics.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/analyticsSolutions/engines/generators/HardwareIDGenerator.hpp"
#include "pimora/analyticsSolutions/engines/generators/SessionIDGenerator.hpp"
#include "pimora/analyticsSolutions/engines/generators/UserIDGenerator.hpp"
#include "pimora/vexlo/VexloANEController.hpp"
#include "platform/net/ScriptedTransport.hpp"
#include "platform/storage/LocalStore.hpp"
#include "platform/system/NetworkInfo.hpp"
#include "tests/analytics/AnalyticsFixture.hpp"
#include "tests/support/ChildProcess.hpp"
#include "tests/support/TempDir.hpp"

namespace analyticstest {
namespace {

using pimora::Analytics;
using pimora::HardwareIDGenerator;
using pimora::SessionIDGenerator;
using pimora::UserIDGenerator;
using pimora::Vexlo;

// Checks which source each identifier comes from and how long it lasts. A hardware id lookup goes
// from the store to the device data of an engine's extension, then to the network interfaces, and
// ends with a new GUID; what it finds is written back to the store. The user id falls back on that
// hardware id, while the session id lives in memory. Tests call restartProcess() to drop the
// in-memory state but keep the store, so a value seen after it was persisted; the last test
// repeats this with real child processes.
constexpr char16_t kStore[] = u"PIMORA_HARDWARE_ID_SHARED_OBJECT_LOC";
const String kMac = u"0A-1B-2C-3D-4E-5F";  // the fixture's one interface

// Matches the whole string, 36 characters with upper-case hex digits, so an interface address of
// 17 characters such as kMac fails and the two fallbacks can be told apart.
bool isGuid(const String& s) {
    return std::regex_match(toUtf8(s), std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}"));
}

class Identifiers : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        Vexlo::setServiceUrl(u"http://analytics.test/API/");
        // Requests of the engines get a failure reply, so no test here depends on a server
        // configuration.
        ScriptedTransport::instance().scriptPrefix("http://analytics.test/", ScriptedReply::fail());
    }
    // Fetches the instance on each call, so no reference is held across restartProcess().
    static String hardwareID() { return HardwareIDGenerator::instance().getHardwareID(); }
    // Reads the store directly, past the generator and whatever it keeps in memory.
    static Value stored() { return LocalStore::getLocal(kStore)->get(u"guid"); }
    static void store(const String& id) {
        auto s = LocalStore::getLocal(kStore);
        s->set(u"guid", Value(id));
        s->flush();
    }
    // An engine as the settings parser makes one when analytics is on.
    static std::shared_ptr<Vexlo> engineOn() {
        // Each call makes and registers a new engine, which is why a test calls this again after
        // restartProcess().
        auto e = Vexlo::create();
        e->init(u"tok");
        Analytics::pimoraAnalytics(e);
        return e;
    }
    // One as it makes when analytics is off.
    static std::shared_ptr<Vexlo> holderEngine() {
        auto e = Vexlo::create();
        // Registered apart from the main engine and given no token; only its data provider is
        // started.
        Analytics::pimoraAnalyticsANE(e);
        e->initDataProvider();
        return e;
    }
};

TEST_F(Identifiers, AnIdInTheStoreIsUsedAsItIs) {
    store(u"stored-id");
    // The fixture's interface is available too, so this result shows the store taking precedence
    // over the network.
    EXPECT_EQ(hardwareID(), u"stored-id");
    EXPECT_EQ(hardwareID(), u"stored-id");
}

TEST_F(Identifiers, AnEmptyStoredIdCountsAsAbsentAndTheFoundOneIsStored) {
    store(u"");
    EXPECT_EQ(hardwareID(), kMac);
    // Restarting first makes the next read depend on what was persisted.
    restartProcess();
    EXPECT_EQ(stored().toString(), kMac);
    NetworkInfo::setInterfacesForTests(std::vector<NetworkInterface>{iface(u"eth0", u"77-77-77-77-77-77")});
    EXPECT_EQ(hardwareID(), kMac);  // later runs read the store, whatever the network says
}

TEST_F(Identifiers, TheExtensionsUniqueIdIsStoredAndLaterRunsDoNotAskAgain) {
    actAs(u"AND");
    auto fake = installFakeVexlo();
    fake->answer = deviceRecord({{u"deviceUniqueID", u"ext-uid"}});
    engineOn();
    EXPECT_EQ(hardwareID(), u"ext-uid");
    EXPECT_EQ(fake->count(u"getDeviceParams"), 1u);
    restartProcess();
    // The second run has an engine that could be asked as well, so the unchanged count shows that
    // the store is read before it.
    engineOn();
    EXPECT_EQ(hardwareID(), u"ext-uid");
    EXPECT_EQ(fake->count(u"getDeviceParams"), 1u);
}

TEST_F(Identifiers, TheSearchOrderBetweenTheEngineTheHolderEngineAndTheNetwork) {
    struct Case {
        const char* name;
        bool engine;        // analytics on: the facade hands out an engine
        bool holderEngine;  // the engine kept for the device data when analytics is off
        ExtensionValue answer;
        bool throws;
        String expected;
        size_t asked;  // getDeviceParams calls
    };
    // The count tells apart cases that end in the same id: kMac with 1 means the engine was asked
    // and gave nothing usable, kMac with 0 that nobody was asked. With both engines present a
    // count of 2 would mean that the search went on to the holder engine.
    const Case cases[] = {
        {"engine answers", true, true, deviceRecord({{u"deviceUniqueID", u"uid-1"}}), false, u"uid-1", 1},
        // A supported holder with an empty id: the holder engine is not asked.
        {"engine empty", true, true, deviceRecord({{u"deviceUniqueID", u""}}), false, kMac, 1},
        {"engine wrong type", true, true, ExtensionValue::dictionary({{u"deviceUniqueID", u"x"}}), false, kMac, 1},
        {"engine fails", true, true, deviceRecord({{u"deviceUniqueID", u"x"}}), true, kMac, 1},
        {"analytics off", false, true, deviceRecord({{u"deviceUniqueID", u"uid-2"}}), false, u"uid-2", 1},
        {"no engine at all", false, false, deviceRecord({{u"deviceUniqueID", u"uid-3"}}), false, kMac, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the clear and the restart, the uid-1 found by the first case would answer all
        // the later ones.
        LocalStore::getLocal(kStore)->clear();
        restartProcess();
        actAs(u"AND");
        // A new fake for each case starts its call count at zero.
        auto fake = installFakeVexlo();
        fake->answer = c.answer;
        fake->throwOnDeviceParams = c.throws;
        std::shared_ptr<Vexlo> e = c.engine ? engineOn() : nullptr;
        std::shared_ptr<Vexlo> h = c.holderEngine ? holderEngine() : nullptr;
        EXPECT_EQ(hardwareID(), c.expected);
        EXPECT_EQ(fake->count(u"getDeviceParams"), c.asked);
    }
}

TEST_F(Identifiers, AHolderThatWasNotStartedIsStartedFirstAndTheNewOneAsked) {
    actAs(u"AND");
    auto fake = installFakeVexlo();
    fake->answer = deviceRecord({{u"deviceUniqueID", u"uid"}});
    auto engine = engineOn();
    auto first = engine->vexloANE();
    // Puts the holder back into the not-started state by hand, after engineOn() has started it.
    first->initiated = false;
    EXPECT_EQ(hardwareID(), u"uid");
    // The engine swaps its holder for a new one instead of restarting the old one.
    EXPECT_NE(engine->vexloANE(), first);
    EXPECT_TRUE(engine->vexloANE()->initiated);
    // One start for the first holder and one for its replacement.
    EXPECT_EQ(fake->count(u"initDataProvider"), 2u);
}

TEST_F(Identifiers, NoLoopbackNoZerosAndAGuidWhenNothingIsLeft) {
    // The empty address and the all-zero one are passed over although they come first, so wlan0
    // supplies the id.
    NetworkInfo::setInterfacesForTests(std::vector<NetworkInterface>{
        iface(u"tun0", u""), iface(u"dummy0", u"00-00-00-00-00-00"), iface(u"wlan0", u"12-34-56-78-9A-BC"),
        iface(u"lo", u"00-00-00-00-00-00", true)});
    EXPECT_EQ(hardwareID(), u"12-34-56-78-9A-BC");

    // The wlan0 address is in the store by now and would be returned again without this clear.
    LocalStore::getLocal(kStore)->clear();
    restartProcess();
    NetworkInfo::setInterfacesForTests(
        std::vector<NetworkInterface>{iface(u"lo", u"00-00-00-00-00-00", true), iface(u"tun0", u"")});
    const String guid = hardwareID();
    EXPECT_TRUE(isGuid(guid)) << toUtf8(guid);
    restartProcess();
    // A newly made GUID would differ, so equality means it was read back from the store.
    EXPECT_EQ(hardwareID(), guid);
}

TEST_F(Identifiers, AStoreThatCannotBeOpenedKeepsTheIdForTheRun) {
    LocalStore::resetForTests();
    // Directories cannot be created under /proc, so the store has nowhere to go.
    LocalStore::setDirectory("/proc/no-such-dir/stores");
    // With no interface the id is a GUID, and a repeated search would give a different one; the
    // equal results below show that the first is kept in memory.
    NetworkInfo::setInterfacesForTests(std::vector<NetworkInterface>{});
    const String id = hardwareID();
    EXPECT_TRUE(isGuid(id));
    EXPECT_EQ(hardwareID(), id);
    EXPECT_EQ(UserIDGenerator::instance().getUserID(), id);
}

TEST_F(Identifiers, TheUserIdIsTheExplicitOneTheProvidersOrTheHardwareId) {
    // A provider with a fixed answer; an empty one stands for a provider that has no id to give.
    struct FixedGen : pimora::IIDGen {
        explicit FixedGen(String id) : id(std::move(id)) {}
        String create() override { return id; }
        String id;
    };
    EXPECT_EQ(UserIDGenerator::instance().getUserID(), kMac);
    UserIDGenerator::instance().userID(u"explicit");
    EXPECT_EQ(UserIDGenerator::instance().getUserID(), u"explicit");

    // Drops the explicit id, which would otherwise still be set when the provider is tried.
    UserIDGenerator::resetForTests();
    UserIDGenerator::instance().useridProvider(std::make_shared<FixedGen>(u"from-provider"));
    EXPECT_EQ(UserIDGenerator::instance().getUserID(), u"from-provider");

    UserIDGenerator::resetForTests();
    UserIDGenerator::instance().useridProvider(std::make_shared<FixedGen>(u""));
    EXPECT_EQ(UserIDGenerator::instance().getUserID(), kMac);
    // No reset before this: the explicit id takes effect with the empty provider still in place.
    Vexlo::userID(u"set-through-the-engine");
    EXPECT_EQ(UserIDGenerator::instance().getUserID(), u"set-through-the-engine");

    // The engine's init takes a userID member of its configuration.
    UserIDGenerator::resetForTests();
    auto engine = Vexlo::create();
    // The engine is not registered with Analytics; its init alone passes the id on.
    engine->init(u"tok", Value::object({{u"userID", Value(String(u"configured"))}}));
    EXPECT_EQ(UserIDGenerator::instance().getUserID(), u"configured");
}

TEST_F(Identifiers, OneSessionIdPerRun) {
    const String first = SessionIDGenerator::instance().getSessionID();
    EXPECT_TRUE(isGuid(first));
    EXPECT_EQ(SessionIDGenerator::instance().getSessionID(), first);
    // The session id is not read back after a restart, unlike the hardware id.
    restartProcess();
    EXPECT_NE(SessionIDGenerator::instance().getSessionID(), first);
}

// --- across processes

constexpr char kChildStore[] = "ANALYTICS_IDS_CHILD_STORE";
// The parent test sets both variables for its child; in an ordinary run they are absent and the
// child test skips itself.
constexpr char kChildOut[] = "ANALYTICS_IDS_CHILD_OUT";

TEST_F(Identifiers, ChildReportsItsIdentifiers) {
    const char* dir = std::getenv(kChildStore);
    const char* out = std::getenv(kChildOut);
    if (!dir || !out) GTEST_SKIP() << "runs only as a child of the process tests";
    LocalStore::resetForTests();
    LocalStore::setDirectory(dir);
    NetworkInfo::setInterfacesForTests(std::vector<NetworkInterface>{});  // so the id is a new GUID
    // The hardware id goes first and the session id second, the order in which runChild reads
    // them. The temporary stream closes at the end of the statement, so the file is complete
    // before the process exits.
    std::ofstream(out) << toUtf8(hardwareID()) << "\n" << toUtf8(SessionIDGenerator::instance().getSessionID()) << "\n";
}

TEST_F(Identifiers, TheHardwareIdSurvivesTheProcessAndTheSessionIdDoesNot) {
    testsupport::TempDir shared;
    // Both children share one store directory but write to separate output files. The call waits
    // for the child to end, so the second starts with the first one's id already stored.
    auto runChild = [&](const std::string& name) {
        const std::string out = (shared.path() / name).string();
        // The filter has to match the suite and test name of the child test above.
        testsupport::ChildProcess child(TEST_BINARY_PATH, "Identifiers.ChildReportsItsIdentifiers",
                                        {{kChildStore, (shared.path() / "stores").string()}, {kChildOut, out}});
        // A skipped child also exits with 0; its output file would then be missing, both strings
        // empty, and the GUID checks below would fail.
        EXPECT_EQ(testsupport::ChildProcess::exitCode(child.wait()), 0);
        std::ifstream in(out);
        std::string hw, session;
        std::getline(in, hw);
        std::getline(in, session);
        return std::make_pair(hw, session);
    };
    auto first = runChild("first");
    auto second = runChild("second");
    EXPECT_TRUE(isGuid(fromUtf8(first.first))) << first.first;
    EXPECT_EQ(first.first, second.first);
    EXPECT_TRUE(isGuid(fromUtf8(first.second)));
    EXPECT_NE(first.second, second.second);

    // This process now opens the directory the children used, to confirm that the id they reported
    // is the stored one.
    LocalStore::resetForTests();
    LocalStore::setDirectory(shared.path() / "stores");
    EXPECT_EQ(toUtf8(stored().toString()), first.first);
}

}  // namespace
}  // namespace analyticstest
