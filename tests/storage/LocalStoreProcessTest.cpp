// What survives a process: the exit-time write, a write read by another process, and a
// process killed in the middle of a large flush.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/LocalStore.hpp"
#include "platform/system/Application.hpp"
#include "tests/storage/StoreFiles.hpp"
#include "tests/storage/StoredValues.hpp"
#include "tests/support/ChildProcess.hpp"
#include "tests/support/TempDir.hpp"

namespace fs = std::filesystem;
using platform::LocalStore;
using platform::String;
using platform::Value;
using testsupport::ChildProcess;

namespace {

constexpr char kModeVar[] = "LEXIQUILL_STORE_CHILD";
constexpr char kMarkVar[] = "LEXIQUILL_STORE_CHILD_MARK";
// The name holds slashes, two dots and a non-ASCII letter, so every exchange between parent and
// child also carries a name that would lead elsewhere if it were used as a path.
const String kTypes = u"types/../st\u00f6re";

// A generation of the big store: every item carries its generation, so a mix would show.
constexpr int kBigItems = 300;
// Filler length in UTF-16 units, without the prefix: 300 items make 1,200,000 units a generation,
// so a flush has plenty to write when the kill comes.
constexpr int kItemUnits = 4000;

// Item 12 of generation 7 is "g7:12:" followed by 4000 filler units. checkWholeGeneration rebuilds
// the same prefix, so the format has to change in both places together.
Value bigGeneration(int gen, int items) {
    Value list = Value::array();
    String filler(kItemUnits, u'\u00e9');
    for (int i = 0; i < items; ++i)
        list.push(Value(platform::fromUtf8("g" + std::to_string(gen) + ":" + std::to_string(i) + ":") + filler));
    return list;
}

// Checks that the big store holds one whole generation; returns it.
int checkWholeGeneration(const std::shared_ptr<LocalStore>& s) {
    // The generation number is read first and decides what the items must look like. The writer
    // sets both in one store before each flush, so a half-applied flush shows up as items that
    // disagree with the number.
    int gen = static_cast<int>(s->get(u"gen").asNumber());
    Value items = s->get(u"items");
    // Generation 0 is the parent's short seed of 5 items; the child's generations start at 1 and
    // have 300.
    int expectedItems = gen == 0 ? 5 : kBigItems;
    EXPECT_EQ(static_cast<int>(items.length()), expectedItems) << "generation " << gen;
    for (size_t i = 0; i < items.length(); ++i) {
        String prefix = platform::fromUtf8("g" + std::to_string(gen) + ":" + std::to_string(i) + ":");
        const String& text = items.at(i).asString();
        // The length is checked as well as the prefix, which catches a text cut short: "g3:7:" has
        // 5 units, so that item must have 4005. The loop stops at the first bad item, as one
        // message says enough.
        if (text.compare(0, prefix.size(), prefix) != 0 || text.size() != prefix.size() + kItemUnits) {
            ADD_FAILURE() << "item " << i << " is not of generation " << gen;
            break;
        }
    }
    return gen;
}

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Kill delays in milliseconds to replay, "12,88,3": none when the variable is unset or empty.
constexpr char kDelaysVar[] = "LEXIQUILL_KILL_DELAYS_MS";
std::vector<int> killDelaysFromEnvironment() {
    std::vector<int> delays;
    std::stringstream list(env(kDelaysVar));
    // Empty pieces are skipped, so "12,,3" gives 12 and 3. std::stoi throws on a piece that does
    // not start with a number.
    for (std::string item; std::getline(list, item, ',');)
        if (!item.empty()) delays.push_back(std::stoi(item));
    return delays;
}

// The child's side: does what the parent asked through the environment (the data directory
// comes through LEXIQUILL_DATA_DIR). Skipped in an ordinary run.
TEST(LocalStoreChild, Act) {
    const std::string mode = env(kModeVar);
    if (mode.empty()) GTEST_SKIP() << "runs only as a child of the process tests";
    LocalStore::resetForTests();
    if (mode == "write-types") {
        // Not flushed: the exit-time write must save it.
        auto s = LocalStore::getLocal(kTypes);
        for (const auto& c : storetest::storedCases()) s->set(platform::fromUtf8(c.name), c.value);
        // This store is changed through data() alone, so the exit-time write must also pick up
        // changes that never went through LocalStore::set.
        LocalStore::getLocal(u"second")->data().set(u"k", Value(String(u"v")));
    } else if (mode == "check-types") {
        auto s = LocalStore::getLocal(kTypes);
        for (const auto& c : storetest::storedCases()) {
            SCOPED_TRACE(c.name);
            EXPECT_TRUE(storetest::sameValue(c.expected, s->get(platform::fromUtf8(c.name))));
        }
    } else if (mode == "app-exit") {
        LocalStore::getLocal(u"exit")->set(u"k", Value(String(u"written at exit")));
        // The code 5 cannot be mistaken for the test runner's own 0 or 1. If the call returned,
        // the failure below would give the child a different exit code and the parent would
        // notice.
        platform::Application::exit(5);
        ADD_FAILURE() << "exit returned";
    } else if (mode == "flush-loop") {
        auto s = LocalStore::getLocal(u"big");
        // Counting goes on from the generation on disk, so numbers keep rising from one killed
        // child to the next; the parent's check against lastGen depends on it.
        int gen = static_cast<int>(s->get(u"gen").asNumber());
        // The limit makes a child that nobody kills end by itself. It is longer than the parent's
        // wait of up to 10 seconds for the mark plus a drawn delay of under 120 ms.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool marked = false;
        while (std::chrono::steady_clock::now() < until) {
            ++gen;
            s->set(u"items", bigGeneration(gen, kBigItems));
            s->set(u"gen", Value(gen));
            if (!marked) {
                // The mark is made once, after the first new generation is set and just before it
                // is flushed, so the parent's delay starts counting close to a flush and not
                // during process start.
                std::ofstream(env(kMarkVar)) << "flushing";
                marked = true;
            }
            s->flush();
        }
        ADD_FAILURE() << "was not killed";
    } else {
        FAIL() << "unknown mode " << mode;
    }
}

class LocalStoreProcessTest : public ::testing::Test {
protected:
    void SetUp() override { reopen(); }
    void TearDown() override { LocalStore::resetForTests(); }
    void reopen() {
        LocalStore::resetForTests();
        LocalStore::setDirectory(dir.path());
    }
    // Runs one mode of LocalStoreChild.Act to its end on this fixture's directory and returns the
    // raw wait status. The live stores are forgotten before and after, so a test must call
    // getLocal again to see what the child left.
    int runChild(const std::string& mode) {
        LocalStore::resetForTests();  // no connection open across the child's writes
        ChildProcess child(TEST_BINARY_PATH, "LocalStoreChild.Act",
                           {{kModeVar, mode}, {"LEXIQUILL_DATA_DIR", dir.path().string()}});
        int status = child.wait();
        reopen();
        return status;
    }
    testsupport::TempDir dir;
};

TEST_F(LocalStoreProcessTest, UnflushedValuesAreWrittenWhenTheProcessEnds) {
    int status = runChild("write-types");
    ASSERT_EQ(ChildProcess::exitCode(status), 0);
    auto s = LocalStore::getLocal(kTypes);
    for (const auto& c : storetest::storedCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(storetest::sameValue(c.expected, s->get(platform::fromUtf8(c.name))));
    }
    EXPECT_EQ(LocalStore::getLocal(u"second")->get(u"k").asString(), u"v");
}

TEST_F(LocalStoreProcessTest, AFlushIsReadByTheNextProcess) {
    auto s = LocalStore::getLocal(kTypes);
    for (const auto& c : storetest::storedCases()) s->set(platform::fromUtf8(c.name), c.value);
    s->flush();
    EXPECT_EQ(ChildProcess::exitCode(runChild("check-types")), 0);

    // And the control: a wrong value makes the child fail.
    s = LocalStore::getLocal(kTypes);
    // 0.0 and -0.0 are equal under ==, so the expected exit code 1 also shows that sameValue tells
    // the two zeros apart.
    s->set(u"negativeZero", Value(0.0));
    s->flush();
    EXPECT_EQ(ChildProcess::exitCode(runChild("check-types")), 1);
}

TEST_F(LocalStoreProcessTest, ApplicationExitEndsWithItsCodeAndWritesTheStores) {
    EXPECT_EQ(ChildProcess::exitCode(runChild("app-exit")), 5);
    EXPECT_EQ(LocalStore::getLocal(u"exit")->get(u"k").asString(), u"written at exit");
}

TEST_F(LocalStoreProcessTest, AKillDuringALargeFlushLeavesOldOrNewContents) {
    {
        auto s = LocalStore::getLocal(u"big");
        // A complete generation is on disk before the first child starts, so a kill before its
        // first flush is finished still leaves something whole to check.
        s->set(u"items", bigGeneration(0, 5));
        s->set(u"gen", Value(0));
        s->flush();
    }
    // The kill delays are drawn from a new seed each run, or taken from the environment to
    // replay a run; both are printed, so any run can be replayed.
    constexpr int kRounds = 6;
    std::vector<int> delays = killDelaysFromEnvironment();
    const bool replayed = !delays.empty();
    const unsigned seed = std::random_device()();
    std::mt19937 rng(seed);
    // Each drawn delay is 0 to 119 ms. A replay skips the drawing and runs one round per delay
    // given, however many there are.
    for (int round = 0; !replayed && round < kRounds; ++round) delays.push_back(static_cast<int>(rng() % 120));
    std::string replay;
    // Delays 12, 88 and 3 become "12,88,3", the form killDelaysFromEnvironment reads back.
    for (int ms : delays) replay += (replay.empty() ? "" : ",") + std::to_string(ms);
    if (replayed)
        std::printf("kill during flush: delays %s ms from %s\n", replay.c_str(), kDelaysVar);
    else
        std::printf("kill during flush: seed %u, delays %s ms (replay with %s=%s)\n", seed, replay.c_str(), kDelaysVar,
                    replay.c_str());
    // Flushed now so the delays are already out if a later round hangs or crashes.
    std::fflush(stdout);
    RecordProperty("kill_delays_ms", replay);
    SCOPED_TRACE(std::string(kDelaysVar) + "=" + replay);
    int lastGen = 0;
    for (int round = 0; round < static_cast<int>(delays.size()); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        LocalStore::resetForTests();
        const fs::path mark = dir.path() / ("mark" + std::to_string(round));
        ChildProcess child(TEST_BINARY_PATH, "LocalStoreChild.Act",
                           {{kModeVar, "flush-loop"},
                            {kMarkVar, mark.string()},
                            {"LEXIQUILL_DATA_DIR", dir.path().string()}});
        // Up to 1000 polls of 10 ms, about 10 seconds, for the child to reach its first flush.
        for (int i = 0; i < 1000 && !fs::exists(mark); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(fs::exists(mark)) << "the child did not start flushing";
        std::this_thread::sleep_for(std::chrono::milliseconds(delays[round]));
        child.kill(SIGKILL);
        // Waiting makes sure the writer is gone before its file is opened. A child that ended in
        // some other way would make the round meaningless, so the test stops there.
        ASSERT_EQ(ChildProcess::killedBy(child.wait()), SIGKILL);

        // The file is checked before LocalStore opens it, because LocalStore sets a damaged
        // database aside and starts a fresh one, which would then be checked instead.
        EXPECT_EQ(storetest::integrity(dir.path() / "stores.sqlite"), "ok");
        reopen();
        std::shared_ptr<LocalStore> s;
        ASSERT_NO_THROW(s = LocalStore::getLocal(u"big"));
        int gen = checkWholeGeneration(s);
        // Equal is allowed: if generation 4 is on disk and the kill hits the flush of 5, either 4
        // or 5 may be found, but never 3.
        EXPECT_GE(gen, lastGen) << "contents went back";
        lastGen = gen;
    }
}

}  // namespace
