/*
 * Checks SHA-1 results against fixed digests in hex, raw-byte and UTF-16 form. The hex form is
 * compared with known strings first; the raw digest is then tied to it through toHex, so the forms
 * must agree.
 */
#include "platform/system/Sha1.hpp"

#include <gtest/gtest.h>

using platform::Sha1;

namespace {

TEST(Sha1, Fips180Vectors) {
    const std::pair<std::string, const char*> cases[] = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
         "a49b2446a02c645bf419f995b67091253a04a259"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const auto& [input, expected] : cases) {
        // One input is a million characters long, so the trace shows just its start.
        SCOPED_TRACE(input.substr(0, 20));
        EXPECT_EQ(Sha1::hex(input), expected);
    }
    Sha1::Digest d = Sha1::digest("abc");
    EXPECT_EQ(d[0], 0xa9);
    EXPECT_EQ(d[19], 0x9d);
    EXPECT_EQ(Sha1::toHex(d), Sha1::hex("abc"));
    // The explicit length keeps the NUL in the string, so a hash that stopped at a zero byte would
    // fail here.
    EXPECT_NE(Sha1::hex(std::string("\0\xff", 2)), Sha1::hex(""));
    EXPECT_NE(Sha1::hex(std::string("\0\xff", 2)), Sha1::hex(std::string("\0", 1)));
}

// Low bytes: 0x0161 gives 0x61 and 0x3262 gives 0x62, so with "c" the hashed bytes are 61 62 63,
// those of "abc".
TEST(Sha1, TextsHashOneByteOfEachCodeUnit) {
    EXPECT_EQ(Sha1::hexOfCodeUnits(u"abc"), u"a9993e364706816aba3e25717850c26c9cd0d89d");
    // U+0161 and U+3261 keep their low byte 0x61 ("a"); the high bytes are dropped.
    EXPECT_EQ(Sha1::hexOfCodeUnits(u"\u0161\u3262c"), Sha1::hexOfCodeUnits(u"abc"));
}

}  // namespace
