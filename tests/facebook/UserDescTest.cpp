/*
 * Checks how a user's names, age and picture are derived, and how a dialog's answer address is
 * split into variables. The names, age and address checks work on values alone, while the picture
 * tests load from the local peer and need the loop to run before anything arrives. Setting a
 * picture address starts a load; its result counts only while that address is still the current
 * one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "pimora/facebookAPI/descriptors/UserDesc.hpp"
#include "pimora/facebookAPI/windows/DialogWindow.hpp"
#include "platform/core/Error.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/system/DateTime.hpp"
#include "tests/facebook/FacebookFixture.hpp"

namespace facebooktest {
namespace {

using namespace platform;
using pimora::UserDesc;

class UserDescTest : public FacebookPeerTest {};

TEST_F(UserDescTest, BestNamesFallBackOnMissingOnes) {
    struct Case {
        UserDesc::Text first, last;
        const char16_t* full;
        const char16_t* minimal;
    };
    // Without a usable first name the social id stands in, even when a last name is known. Only
    // "null" and "NULL" count as missing; "Null" is kept as a real name.
    for (const Case& c : {Case{String(u"Ada"), String(u"Quill"), u"Ada Quill", u"Ada"},
                          Case{String(u"Ada"), std::nullopt, u"Ada", u"Ada"},
                          Case{String(u"Ada"), String(u"null"), u"Ada", u"Ada"},
                          Case{String(u"NULL"), String(u"Quill"), u"fb_1", u"fb_1"},
                          Case{String(u""), String(u"Quill"), u"fb_1", u"fb_1"},
                          Case{String(u"Null"), std::nullopt, u"Null", u"Null"}}) {
        auto user = UserDesc::createUser(String(u"fb_1"), c.first, c.last, String(u"1"), std::nullopt, 3);
        EXPECT_EQ(user->getMostSutableUserName(), c.full);
        EXPECT_EQ(user->getMostSutableUserNameMinimal(), c.minimal);
        EXPECT_EQ(user->Coins, 3u);
    }
}

TEST_F(UserDescTest, AgeIsTheYearDifferenceAndZeroWithoutAYear) {
    const int year = static_cast<int>(DateTime::now().year);
    struct Case {
        UserDesc::Text birthday;
        uint32_t age;
    };
    // Both ends of the birth year give 36 on whatever day the test runs, since month and day are
    // not considered. A date without a third part, or with one that is no number, gives 0.
    for (const Case& c : {Case{S("12/31/" + std::to_string(year - 36)), 36}, Case{S("1/1/" + std::to_string(year - 36)), 36},
                          Case{String(u"12/31"), 0}, Case{String(u"a/b/19x0"), 0}, Case{std::nullopt, 0}}) {
        UserDesc user;
        user.Birthday = c.birthday;
        EXPECT_EQ(user.Age(), c.age);
    }
}

TEST_F(UserDescTest, ThePictureArrivesOnceCutToItsCentredSquare) {
    UserDesc user;
    auto placeholder = user.getRoundedImage(50);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_FALSE(user.hasPhoto());
    // 1.9 is refused and 2 is accepted below, so the limit lies between them. NaN compares false
    // with everything, so a plain "too small" test would let it through.
    for (double bad : {1.9, std::nan("")}) {
        try {
            user.getFilletedImage(bad);
            ADD_FAILURE();
        } catch (const Error& e) {
            EXPECT_EQ(e.message, u"h was set to NaN or is too small. Cant supply an image of undefined height!");
        }
    }
    EXPECT_NE(user.getFilletedImage(2), nullptr);
    int updates = 0;
    user.submitUpdateFunction([&] { ++updates; });
    // Neither text counts as an address, so the property stays unset and nothing is requested.
    for (const char16_t* ignored : {u"", u"null"}) user.PhotoURL(String(ignored));
    EXPECT_EQ(user.PhotoURL(), std::nullopt);
    const String url = base() + u"/7300519/picture";
    user.PhotoURL(url);
    // Setting the same address again must not start a second load; the request count below would
    // be 2.
    user.PhotoURL(url);
    ASSERT_TRUE(waitFor([&] { return user.hasPhoto(); }));
    EXPECT_EQ(peer->requests("/7300519/picture").size(), 1u);
    EXPECT_EQ(updates, 1);
    user.submitUpdateFunction([&] { ++updates; });
    EXPECT_EQ(updates, 1) << "registration ended with the first picture";

    // The 300 x 200 picture's centred 200 x 200 square is all blue; the circle leaves its corners clear.
    auto round = user.getRoundedImage(100);
    ASSERT_NE(round, nullptr);
    // The circle has its centre at (50, 50) and a radius of 50. The corner pixel (1, 1) is about
    // 69 away and stays clear, while (50, 2) is 48 away and is painted.
    const BitmapData& px = *round->bitmapData();
    EXPECT_EQ(px.width(), 100);
    EXPECT_EQ(px.getPixel32(50, 50) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(px.getPixel32(1, 1) >> 24, 0u);
    EXPECT_EQ(px.getPixel32(50, 2) & 0xFFFFFF, 0x0000FFu) << "no red margin is left";

    user.PhotoURL(String(u"0"));
    EXPECT_FALSE(user.hasPhoto()) << "\"0\" is kept but never loaded";
    EXPECT_EQ(peer->requests().size(), 1u);
}

TEST_F(UserDescTest, OnlyTheCurrentAddressesPictureIsApplied) {
    peer->override("/slow.png", [] {
        testsupport::HttpPeerReply r = testsupport::HttpPeerReply::text("not a picture");
        return r;
    }());
    UserDesc user;
    user.PhotoURL(base() + u"/slow.png");
    // The loop has not run since the first address was set, so that load is replaced while still
    // under way.
    user.PhotoURL(base() + u"/7300519/gone.png");  // a failure that logs no line with the id
    rt().runUntil([] { return false; }, 500, 500);
    EXPECT_FALSE(user.hasPhoto()) << "neither a replaced load nor a failed one gives a picture";
}

TEST_F(UserDescTest, DialogVariablesAreReadTolerantly) {
    struct Case {
        const char16_t* address;
        std::vector<std::pair<String, String>> vars;
    };
    // One "#_=_" is cut from the end, and only one, so a doubled tail leaves the other in the
    // value. A broken escape such as "%zz" stays as written, a name without "=" gets an empty
    // text, and the three escaped bytes join into one euro sign.
    for (const Case& c : {Case{u"https://x/done?a=1&b=two%20words#_=_", {{u"a", u"1"}, {u"b", u"two words"}}},
                          Case{u"https://x/done", {}},
                          Case{u"https://x/done?bad=%zz&flag&c=%E2%82%AC", {{u"bad", u"%zz"}, {u"flag", u""}, {u"c", u"\u20ac"}}},
                          Case{u"https://x/done?a=1#_=_#_=_", {{u"a", u"1#_=_"}}}}) {
        SCOPED_TRACE(toUtf8(c.address));
        Value vars = pimora::DialogWindow::getURLVariables(c.address);
        // Comparing the number of keys first catches variables that should not be there, which the
        // loop below would miss.
        ASSERT_EQ(vars.keys().size(), c.vars.size());
        for (auto& [k, v] : c.vars) EXPECT_EQ(vars.get(k).toString(), v);
    }
}

}  // namespace
}  // namespace facebooktest
