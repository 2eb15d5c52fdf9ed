/*
 * Exercises LocalStore within one process, comparing what its live objects say with what reaches
 * the database file. A typical test changes a store, flushes it and calls reopen(), which drops
 * the live objects so that the next getLocal has to read the disk. The live stores and the
 * directory setting are static state shared by all tests in the process, so the fixture resets
 * them before and after each test. The storetest helpers look at rows, or plant bad ones, without
 * going through LocalStore. The LocalStoreDirectory tests do without the fixture because they need
 * the directory to come from the environment.
 */
#include "platform/storage/LocalStore.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>

#include "platform/core/Error.hpp"
#include "platform/storage/StoreCodec.hpp"
#include "tests/storage/StoreFiles.hpp"
#include "tests/storage/StoredValues.hpp"
#include "tests/support/ScopedEnv.hpp"
#include "tests/support/TempDir.hpp"

namespace fs = std::filesystem;
using platform::LocalStore;
using platform::String;
using platform::Value;
using testsupport::ScopedEnv;

namespace {

class LocalStoreTest : public ::testing::Test {
protected:
    void SetUp() override { reopen(); }
    // Runs before the dir member is destroyed, so no live store outlasts the temporary directory
    // it belongs to.
    void TearDown() override { LocalStore::resetForTests(); }
    // Forget the live stores as a new process would (no exit-time write), same directory.
    void reopen(const fs::path& where = {}) {
        // The reset comes before setDirectory because the LocalStoreDirectory tests count on it to
        // leave no directory set; the other way round, the choice made here would be lost.
        LocalStore::resetForTests();
        LocalStore::setDirectory(where.empty() ? dir.path() : where);
    }
    fs::path db() const { return dir.path() / "stores.sqlite"; }
    testsupport::TempDir dir;
};

TEST_F(LocalStoreTest, ANameHasOneLiveObjectAndAClearIsSeenEverywhere) {
    auto a = LocalStore::getLocal(u"prefs");
    auto b = LocalStore::getLocal(u"prefs");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, LocalStore::getLocal(u"other"));

    a->set(u"k", Value(1));
    EXPECT_EQ(b->get(u"k").asNumber(), 1);
    // Taken before the clear on purpose: clear() has to empty this very object, not swap in a new
    // one, or code holding the data would go on seeing the old keys.
    Value heldData = b->data();
    ASSERT_EQ(a->flush(), u"flushed");
    ASSERT_EQ(storetest::rowCount(db()), 1);

    b->clear();
    EXPECT_FALSE(a->has(u"k"));
    EXPECT_EQ(heldData.asObject().size(), 0u);
    EXPECT_EQ(storetest::rowCount(db()), 0) << "clear deletes from disk without a flush";
    reopen();
    EXPECT_EQ(LocalStore::getLocal(u"prefs")->data().asObject().size(), 0u);
}

TEST_F(LocalStoreTest, FlushWritesWhatTheDataHoldsNow) {
    auto s = LocalStore::getLocal(u"a");
    s->data().set(u"viaData", Value(String(u"v")));
    s->set(u"viaSet", Value(2));
    s->set(u"gone", Value(3));
    EXPECT_TRUE(s->remove(u"gone"));
    EXPECT_FALSE(s->remove(u"gone"));
    EXPECT_EQ(s->flush(), u"flushed");
    s->set(u"notFlushed", Value(4));

    reopen();
    auto t = LocalStore::getLocal(u"a");
    EXPECT_EQ(t->get(u"viaData").asString(), u"v");
    EXPECT_EQ(t->get(u"viaSet").asNumber(), 2);
    EXPECT_TRUE(t->get(u"gone").isUndefined());
    EXPECT_TRUE(t->get(u"notFlushed").isUndefined());
    // Comparing the whole key list shows that "gone" and "notFlushed" left no key at all; get()
    // returning undefined would not rule out a key that holds undefined.
    EXPECT_EQ(t->data().keys(), (std::vector<String>{u"viaData", u"viaSet"}));
}

TEST_F(LocalStoreTest, CloseWritesAndFlushAllWritesEveryChangedStore) {
    auto a = LocalStore::getLocal(u"a");
    a->set(u"k", Value(1));
    a->close();
    EXPECT_EQ(LocalStore::getLocal(u"a"), a) << "a closed store stays the live one";
    auto b = LocalStore::getLocal(u"b");
    auto c = LocalStore::getLocal(u"c");
    b->set(u"k", Value(2));
    c->set(u"k", Value(3));
    EXPECT_TRUE(LocalStore::flushAll());

    reopen();
    EXPECT_EQ(LocalStore::getLocal(u"a")->get(u"k").asNumber(), 1);
    EXPECT_EQ(LocalStore::getLocal(u"b")->get(u"k").asNumber(), 2);
    EXPECT_EQ(LocalStore::getLocal(u"c")->get(u"k").asNumber(), 3);
}

TEST_F(LocalStoreTest, AnEmptiedStoreLeavesNoRow) {
    auto s = LocalStore::getLocal(u"s");
    s->set(u"k", Value(1));
    s->flush();
    EXPECT_EQ(storetest::rowCount(db()), 1);
    // A store without keys is represented by having no row, so this flush must delete the row
    // written above, not store an empty object in it.
    s->remove(u"k");
    s->flush();
    EXPECT_EQ(storetest::rowCount(db()), 0);
}

TEST_F(LocalStoreTest, EveryTypeComesBackFromTheDatabase) {
    auto s = LocalStore::getLocal(u"types");
    const auto cases = storetest::storedCases();
    for (const auto& c : cases) s->set(platform::fromUtf8(c.name), c.value);
    s->flush();
    reopen();
    auto back = LocalStore::getLocal(u"types");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(back->has(platform::fromUtf8(c.name)));
        EXPECT_TRUE(storetest::sameValue(c.expected, back->get(platform::fromUtf8(c.name))));
    }
}

TEST_F(LocalStoreTest, NamesAreKeysNeverPaths) {
    // The directory sits two levels down so that an escape would be visible: "../../escape" taken
    // as a path from data/deep would land in dir itself, where the listing below allows nothing
    // but "data".
    const fs::path deep = dir.path() / "data" / "deep";
    reopen(deep);
    // The lone surrogate and U+FFFD are both listed because a lossy conversion to UTF-8 would turn
    // them into the same key. The name with a NUL is given its length, 10 units, since a plain
    // literal would end at the NUL.
    const std::vector<String> names{
        u"/", u"..", u"../../escape", u"a/b/c", u"/etc/passwd", u"`backtick`", u"$(touch${IFS}x)",
        u"\u65e5\u672c\u8a9e", u"emoji\U0001F600", String(u"x\xD800"), u"x\uFFFD",
        String(u"nul\0inside", 10), u"a.b", u"CON", String(300, u'n'),
    };
    for (const String& n : names) {
        auto s = LocalStore::getLocal(n);
        // Each store holds its own name, so two names that fell together would be caught when the
        // values are read back.
        s->set(u"name", Value(n));
        s->flush();
    }
    reopen(deep);
    for (const String& n : names) {
        SCOPED_TRACE(platform::toUtf8(n));
        EXPECT_EQ(LocalStore::getLocal(n)->get(u"name").asString(), n);
    }
    // The 15 names must give 15 rows, which also rules out two names sharing one.
    EXPECT_EQ(storetest::rowCount(deep / "stores.sqlite"), static_cast<int>(names.size()));

    auto listing = [](const fs::path& p) {
        std::set<std::string> entries;
        for (const auto& e : fs::directory_iterator(p)) entries.insert(e.path().filename().string());
        return entries;
    };
    EXPECT_EQ(listing(dir.path()), (std::set<std::string>{"data"}));
    EXPECT_EQ(listing(dir.path() / "data"), (std::set<std::string>{"deep"}));
    // Only the beginning is compared, which leaves room for side files the database may keep next
    // to the main one.
    for (const std::string& f : listing(deep)) EXPECT_EQ(f.rfind("stores.sqlite", 0), 0u) << f;
}

TEST_F(LocalStoreTest, RefusedNamesThrowArgumentErrorAndTouchNothing) {
    std::vector<String> names{String()};
    // Each of the 14 characters is tried alone and inside a name, such as "~" and "ab~cd"; with
    // the empty name that makes 29 refusals.
    for (char16_t c : String(u"~%&\\;:\"',<>?# ")) {
        names.push_back(String(1, c));
        names.push_back(u"ab" + String(1, c) + u"cd");
    }
    for (const String& n : names) {
        SCOPED_TRACE(platform::toUtf8(n));
        EXPECT_FALSE(LocalStore::isValidName(n));
        try {
            LocalStore::getLocal(n);
            ADD_FAILURE() << "accepted";
        } catch (const platform::ArgumentError& e) {
            EXPECT_EQ(e.name, u"ArgumentError");
            EXPECT_NE(e.message.find(n), String::npos);
        }
    }
    EXPECT_FALSE(fs::exists(db())) << "a refused name opens nothing";
}

TEST_F(LocalStoreTest, FailedWritesThrowAndStayPending) {
    auto s = LocalStore::getLocal(u"p");
    s->set(u"k", Value(1));
    s->flush();
    // From here the disk holds 1 and memory holds 2, so the value read at the end tells whether
    // the pending change survived the failures.
    s->set(u"k", Value(2));
    std::ofstream(dir.path() / "blocker") << "a file where a directory would have to be";
    // No directory can be made below a regular file, so opening the database fails whatever rights
    // the user running the tests has.
    LocalStore::setDirectory(dir.path() / "blocker" / "sub");

    try {
        s->flush();
        ADD_FAILURE() << "flush reported success";
    } catch (const platform::IOError& e) {
        EXPECT_EQ(e.message.rfind(u"Unable to flush the local store", 0), 0u) << platform::toUtf8(e.message);
    }
    // The same failure is reported differently by each call: flush() throws, flushAll() returns
    // false, close() keeps quiet, and getLocal() throws because a store cannot be handed out
    // without reading the database.
    EXPECT_FALSE(LocalStore::flushAll());
    EXPECT_NO_THROW(s->close());
    EXPECT_THROW(LocalStore::getLocal(u"unopened"), platform::IOError);

    LocalStore::setDirectory(dir.path());
    EXPECT_EQ(s->flush(), u"flushed");
    reopen();
    s = LocalStore::getLocal(u"p");
    EXPECT_EQ(s->get(u"k").asNumber(), 2);

    LocalStore::setDirectory(dir.path() / "blocker" / "sub");
    // clear() deletes from disk at once, so it can fail like a flush. The data is emptied all the
    // same, and the delete stays pending until flushAll() succeeds further down.
    EXPECT_THROW(s->clear(), platform::IOError);
    EXPECT_EQ(s->data().asObject().size(), 0u);
    LocalStore::setDirectory(dir.path());
    EXPECT_TRUE(LocalStore::flushAll()) << "the failed delete is retried";
    EXPECT_EQ(storetest::rowCount(db()), 0);
}

TEST_F(LocalStoreTest, ATooDeepValueFailsAndTheDiskKeepsTheOldContents) {
    auto s = LocalStore::getLocal(u"deep");
    s->set(u"k", Value(1));
    s->flush();
    Value v = Value(0);
    // The loop runs kMaxDepth + 1 times, one array more than the codec accepts.
    for (size_t i = 0; i <= platform::StoreCodec::kMaxDepth; ++i) v = Value::array({v});
    s->set(u"deep", v);
    // The error is the codec's RangeError, not an IOError, and the row must not have been touched
    // by then: after reopening, k is still 1.
    EXPECT_THROW(s->flush(), platform::RangeError);
    reopen();
    s = LocalStore::getLocal(u"deep");
    EXPECT_EQ(s->get(u"k").asNumber(), 1);
    EXPECT_FALSE(s->has(u"deep"));
}

TEST_F(LocalStoreTest, WhatCannotBeReadIsNotOpenedAndNotOverwritten) {
    LocalStore::getLocal(u"seed")->set(u"k", Value(1));
    LocalStore::flushAll();
    reopen();
    // Two kinds of bad row: "garbage" does not decode at all, while the encoded number 5 decodes
    // well but is not the object a store needs.
    storetest::writeRawRow(db(), u"damaged", "garbage");
    storetest::writeRawRow(db(), u"notAnObject", platform::StoreCodec::encode(Value(5)));
    for (const char16_t* name : {u"damaged", u"notAnObject"}) {
        SCOPED_TRACE(platform::toUtf8(name));
        EXPECT_THROW(LocalStore::getLocal(name), platform::IOError);
        // A refused store must not stay behind as an empty live one, or this call would replace
        // its row; the second getLocal shows that the row is still the bad one.
        EXPECT_TRUE(LocalStore::flushAll());
        EXPECT_THROW(LocalStore::getLocal(name), platform::IOError) << "still there, untouched";
    }
    // One bad row spoils only its own store; the others in the same file still open.
    EXPECT_EQ(LocalStore::getLocal(u"seed")->get(u"k").asNumber(), 1);

}

TEST_F(LocalStoreTest, ADamagedOrEmptiedFileIsKeptAsideAndAFreshOneStarts) {
    // A sound file with one store, for the damaged-page case.
    LocalStore::getLocal(u"seed")->set(u"k", Value(1));
    LocalStore::flushAll();
    // Live stores are dropped before the file is copied, so the bytes are taken with nothing left
    // to write to it.
    LocalStore::resetForTests();
    std::string sound;
    {
        std::ifstream in(db(), std::ios::binary);
        sound.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GE(sound.size(), 8192u);
    std::string damagedPage = sound;
    // Bytes 4096 to 8191 are overwritten and the first 4096 stay as they were, so the file still
    // starts like a sound database and the damage lies further in.
    std::fill(damagedPage.begin() + 4096, damagedPage.begin() + 8192, '\xFF');
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {{"empty", ""}, {"not a database", std::string(4096, 'j')}, {"a damaged page", damagedPage}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer difference is the index of the case, giving case-0, case-1 and case-2.
        // Separate directories keep one case's set-aside file out of the next one's count.
        const fs::path where = dir.path() / (std::string("case-") + std::to_string(&c - cases));
        fs::create_directories(where);
        std::ofstream(where / "stores.sqlite", std::ios::binary) << c.bytes;
        reopen(where);
        // Capturing ends right after getLocal, so the warning has to come from the opening itself
        // and not from the later flush.
        testing::internal::CaptureStderr();
        auto store = LocalStore::getLocal(u"any");
        const std::string warnings = testing::internal::GetCapturedStderr();
        EXPECT_EQ(store->data().asObject().size(), 0u);
        store->set(u"x", Value(2));
        EXPECT_EQ(store->flush(), u"flushed") << "the fresh database takes writes";
        // One warning line naming the file kept aside, which holds the bytes as they were.
        EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(where))
            if (entry.path().filename().string().rfind("stores.sqlite.damaged-", 0) == 0) kept.push_back(entry.path());
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_NE(warnings.find(kept[0].string()), std::string::npos) << warnings;
        std::ifstream in(kept[0], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes);
        reopen(where);
        EXPECT_EQ(LocalStore::getLocal(u"any")->get(u"x").asNumber(), 2) << "and keeps them";
    }
}

TEST_F(LocalStoreTest, SizeIsTheStoredFormsBytes) {
    auto s = LocalStore::getLocal(u"size");
    // The empty size is measured, not assumed to be zero, so the test does not depend on the
    // overhead of the stored form.
    const size_t empty = s->size();
    s->set(u"t", Value(String(1000, u'x')));
    // Text is stored with 2 bytes per UTF-16 unit, even for plain letters, so 1000 units add at
    // least 2000 bytes; key and framing come on top.
    EXPECT_GE(s->size(), empty + 2000);
    s->remove(u"t");
    EXPECT_EQ(s->size(), empty);
}

TEST(LocalStoreDirectory, SettingThenEnvironmentThenXdgThenHome) {
    LocalStore::resetForTests();
    struct Case {
        const char* dataDir;
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    // LEXIQUILL_DATA_DIR is used as it stands, while the other two get a subdirectory added. An
    // empty LEXIQUILL_DATA_DIR counts as not set, and a relative XDG_DATA_HOME is passed over in
    // favour of HOME.
    const Case cases[] = {
        {"/d/env", "/x", "/h", "/d/env"},
        {nullptr, "/x", "/h", "/x/lexiquill"},
        {"", "/x", "/h", "/x/lexiquill"},
        {nullptr, "relative/xdg", "/h", "/h/.local/share/lexiquill"},
        {nullptr, nullptr, "/h", "/h/.local/share/lexiquill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.string());
        ScopedEnv a("LEXIQUILL_DATA_DIR", c.dataDir), b("XDG_DATA_HOME", c.xdg), h("HOME", c.home);
        EXPECT_EQ(LocalStore::directory(), c.expected);
        EXPECT_EQ(LocalStore::databaseFile(), c.expected / "stores.sqlite");
        LocalStore::setDirectory("/set");
        EXPECT_EQ(LocalStore::directory(), fs::path("/set"));
        // An empty path withdraws the setting so that the environment decides again. Without this
        // "/set" would still be in force for the next case, as nothing is reset between cases.
        LocalStore::setDirectory({});
        EXPECT_EQ(LocalStore::directory(), c.expected);
    }
}

TEST(LocalStoreDirectory, TheEnvironmentsDirectoryIsMadeAndUsed) {
    testsupport::TempDir dir;
    // Neither "made" nor "here" exists yet, so the whole chain of directories has to be created.
    const fs::path target = dir.path() / "made" / "here";
    ScopedEnv env("LEXIQUILL_DATA_DIR", target.c_str());
    LocalStore::resetForTests();
    auto s = LocalStore::getLocal(u"e");
    s->set(u"k", Value(1));
    s->flush();
    EXPECT_EQ(storetest::rowCount(target / "stores.sqlite"), 1);
    LocalStore::resetForTests();
}

}  // namespace
