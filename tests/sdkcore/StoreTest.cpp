// The key-value store over a named local store, and the debug run log kept in one.
#include <gtest/gtest.h>

#include <functional>

#include "pimora/data/LocalDataManager.hpp"
#include "pimora/log/Logger.hpp"
#include "pimora/log/debug/DebugLogger.hpp"
#include "platform/core/Error.hpp"
#include "tests/sdkcore/SdkFixture.hpp"

namespace sdktest {
namespace {

using pimora::DebugLogger;
using pimora::LocalDataManager;
using platform::String;
using platform::Value;

class StoreTest : public SdkFixture {};

// Returns the message of a platform error, or a marker text when nothing was thrown, so a missing
// error shows up as a text mismatch. Other exception types pass through and fail the test.
String errorOf(const std::function<void()>& make) {
    try {
        make();
    } catch (const platform::Error& e) {
        return e.message;
    }
    return u"(no error)";
}

TEST_F(StoreTest, RefusesNamesThatAreNoStoreIdentifier) {
    // An empty string and a null are both refused but are told apart in the message: the first is
    // quoted as nothing, the second as the word null.
    const std::pair<std::function<void()>, const char16_t*> cases[] = {
        {[] { LocalDataManager m{String()}; }, u"\"\" is either null or is not a legal shared object identifier."},
        {[] { LocalDataManager m(nullptr); }, u"\"null\" is either null or is not a legal shared object identifier."},
        {[] { LocalDataManager m(String(u"a b")); },
         u"\"a b\" is either null or is not a legal shared object identifier."},
    };
    for (const auto& [make, message] : cases) EXPECT_EQ(errorOf(make), message);
    EXPECT_NO_THROW(LocalDataManager(String(u"com.pimora.ok")));
}

TEST_F(StoreTest, SavedValuesOutliveARestartAndRemovalsWaitForTheNextSave) {
    {
        // The manager is never told to flush, yet its values are read back after the restart,
        // which forgets unwritten data. So saveOrUpdate itself must write, and a second save under
        // the same key replaces the first.
        LocalDataManager m(u"prefs");
        m.saveOrUpdate(u"n", Value(3));
        m.saveOrUpdate(u"list", Value::array({Value(String(u"a")), Value(true)}));
        m.saveOrUpdate(u"n", Value(4));
        EXPECT_EQ(m.load(u"n").asNumber(), 4);
        EXPECT_TRUE(m.load(u"missing").isUndefined());
    }
    restartStores();
    LocalDataManager m(u"prefs");
    EXPECT_EQ(m.load(u"n").asNumber(), 4);
    EXPECT_EQ(m.load(u"list").at(0).asString(), u"a");

    // clearEntry changes only the live store. The restart then reads the file again, and the old 4
    // comes back.
    m.clearEntry(u"n");
    EXPECT_TRUE(m.load(u"n").isUndefined()) << "gone in this run at once";
    restartStores();
    EXPECT_EQ(LocalDataManager(u"prefs").load(u"n").asNumber(), 4) << "the removal was not written";

    LocalDataManager(u"prefs").purge();
    EXPECT_TRUE(LocalDataManager(u"prefs").load(u"list").isUndefined());
    // Saving writes the store as it now stands, so the purge reaches the file along with the new
    // key and the old entries are gone after the restart.
    LocalDataManager(u"prefs").saveOrUpdate(u"k", Value(1));
    restartStores();
    LocalDataManager again(u"prefs");
    EXPECT_TRUE(again.load(u"n").isUndefined());
    EXPECT_TRUE(again.load(u"list").isUndefined());
    EXPECT_EQ(again.load(u"k").asNumber(), 1);
}

TEST_F(StoreTest, DebugLogIsOffByDefaultAndMakesNothing) {
    pimora::Logger log(u"[x]");
    log.info(u"a line");
    // The whole list is compared, so a single extra trace line would fail the test.
    EXPECT_EQ(traced, (std::vector<String>{u">> info | [x] : a line"})) << "no store was opened";
    restartStores();
    EXPECT_TRUE(LocalDataManager(u"com.pimora.debug.log.pimoraapp").load(u"log").isUndefined());
}

TEST_F(StoreTest, DebugLogKeepsTheRunAndHandsItToTheNextRun) {
    // Caching must be switched on before the first line, or that line would be missing from the
    // run.
    DebugLogger::CACHE_LOG = true;
    pimora::Logger log(u"[x]");
    log.info(u"one");
    log.printLine(u"two");
    log.info(u"three");
    // Every entry ends in a newline; info adds its level and prefix, while printLine stores the
    // bare text.
    const String run = u">> info | [x] : one\ntwo\n>> info | [x] : three\n";
    EXPECT_EQ(DebugLogger::extractCurrentLog(), run);
    EXPECT_TRUE(DebugLogger::extractCachedLog().isUndefined());

    // The next run: a fresh process reads what the last one saved.
    restartStores();
    // The logger's own state must go as well as the live stores, or the old run would still count
    // as the current one. The trace is cleared so that only the output of the next calls is
    // compared.
    DebugLogger::resetForTests();
    traced.clear();
    EXPECT_EQ(DebugLogger::extractCachedLog().asString(), run);
    EXPECT_EQ(DebugLogger::extractCurrentLog(), u"");
    const String stars(71, u'*');
    // Reading the cached log also traces it, as one entry between three lines of stars before and
    // three after.
    EXPECT_EQ(traced, (std::vector<String>{stars, stars, stars, run, stars, stars, stars}));
}

TEST_F(StoreTest, ClearedDebugLogIsWrittenBackWholeByTheNextLine) {
    DebugLogger::init(u"myapp");
    DebugLogger::CACHE_LOG = true;
    DebugLogger::appendText(u"a");
    DebugLogger::appendText(u"b");
    DebugLogger::clear();
    // This manager opens the same named store as the logger, so it sees the logger's changes
    // without a restart.
    LocalDataManager store(u"com.pimora.debug.log.myapp");
    EXPECT_TRUE(store.load(u"log").isUndefined());
    DebugLogger::appendText(u"c");
    // Clearing removes the stored entry but not the text the logger holds in memory, so the next
    // line writes a, b and c together.
    EXPECT_EQ(store.load(u"log").asString(), u"a\nb\nc\n");
    // The logger has already opened its store, so the new name has no effect and d is still added
    // under myapp.
    DebugLogger::init(u"other");
    DebugLogger::appendText(u"d");
    EXPECT_EQ(store.load(u"log").asString(), u"a\nb\nc\nd\n") << "the namespace only matters before the first use";
}

}  // namespace
}  // namespace sdktest
