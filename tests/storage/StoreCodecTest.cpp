/*
 * Checks StoreCodec in both directions: values must come back equal, with shared parts still
 * shared, and bytes that are not a valid encoding must end in an IOError. Most tests encode a
 * value and decode the result. Others feed decode() blobs written by hand, which start with "LQ"
 * and a version byte followed by one tagged value; these pin down the byte format, so a change to
 * it has to be carried into them.
 */
#include "platform/storage/StoreCodec.hpp"

#include <gtest/gtest.h>

#include <random>

#include "platform/core/Error.hpp"
#include "tests/storage/StoredValues.hpp"

using platform::StoreCodec;
using platform::String;
using platform::Value;

namespace {

TEST(StoreCodec, EveryTypeRoundTrips) {
    for (const auto& c : storetest::storedCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(storetest::sameValue(c.expected, StoreCodec::decode(StoreCodec::encode(c.value))));
    }
}

TEST(StoreCodec, SharedPartsAndCyclesStayShared) {
    Value shared = Value::object({{u"n", Value(1)}});
    Value root = Value::object();
    root.set(u"first", shared);
    root.set(u"second", shared);
    Value list = Value::array();
    list.push(list);  // an array holding itself
    root.set(u"self", root);
    root.set(u"list", list);

    Value back = StoreCodec::decode(StoreCodec::encode(root));
    EXPECT_EQ(back.get(u"first").identity(), back.get(u"second").identity());
    // The decoded value must be a separate copy, not the original object handed back.
    EXPECT_NE(back.get(u"first").identity(), shared.identity());
    EXPECT_EQ(back.get(u"self").identity(), back.identity());
    Value backList = back.get(u"list");
    EXPECT_EQ(backList.at(0).identity(), backList.identity());
    // Changing one holder changes the other, as before storing.
    back.get(u"first").set(u"n", Value(2));
    EXPECT_EQ(back.get(u"second").get(u"n").asNumber(), 2);
    storetest::breakCycles(root);
    // The decoded copy has cycles of its own, so it needs the same treatment as the original.
    storetest::breakCycles(back);
}

// Depth counts the arrays and not the number inside them: nested(0) is 1 and nested(2) is [[1]].
Value nested(size_t depth) {
    Value v = Value(1);
    for (size_t i = 0; i < depth; ++i) v = Value::array({v});
    return v;
}

TEST(StoreCodec, NestingLimitHoldsBothWays) {
    EXPECT_NO_THROW(StoreCodec::decode(StoreCodec::encode(nested(StoreCodec::kMaxDepth))));
    EXPECT_THROW(StoreCodec::encode(nested(StoreCodec::kMaxDepth + 1)), platform::RangeError);

    std::string deep = "LQ\x01";
    // Written by hand because encode() refuses to produce it: kMaxDepth + 1 arrays of one element
    // each, with "u" as the innermost value.
    for (size_t i = 0; i <= StoreCodec::kMaxDepth; ++i) deep += std::string("a\x01", 2);
    deep += "u";
    EXPECT_THROW(StoreCodec::decode(deep), platform::IOError);
}

TEST(StoreCodec, DamagedBlobsAreRefused) {
    // Blobs with zero bytes are given a length, since a plain literal would end at the first one.
    // Some literals are split, as in "\x01" "a", because the hex escape would otherwise take in
    // the letter.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"header only", "LQ"},
        {"other magic", std::string("XX\x01u", 4)},
        {"other version", std::string("LQ\x02u", 4)},
        {"no value", std::string("LQ\x01", 3)},
        {"truncated number", std::string("LQ\x01" "d\x00\x00", 6)},
        {"truncated text", std::string("LQ\x01s\x05" "a\x00", 7)},
        {"huge array count", std::string("LQ\x01" "a\xff\xff\xff\xff\x0f", 9)},
        {"huge object count", std::string("LQ\x01o\xff\xff\xff\xff\x0f", 9)},
        {"overlong count", std::string("LQ\x01s") + std::string(11, '\x80') + "\x01"},
        {"reference to nothing", std::string("LQ\x01r\x00", 5)},
        {"forward reference", std::string("LQ\x01" "a\x02r\x01u", 8)},
        {"unknown tag", std::string("LQ\x01z", 4)},
        {"trailing bytes", std::string("LQ\x01uu", 5)},
    };
    for (const auto& [name, blob] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(StoreCodec::decode(blob), platform::IOError);
    }
}

TEST(StoreCodec, MutatedBlobsDecodeOrFailCleanly) {
    Value sample = Value::object();
    for (const auto& c : storetest::storedCases()) sample.set(platform::fromUtf8(c.name), c.value);
    sample.set(u"self", sample);
    const std::string good = StoreCodec::encode(sample);
    // The fixed seed gives the same 3000 mutations on each run, so a failure can be repeated.
    std::mt19937 rng(12345);
    int refused = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string blob = good;
        switch (rng() % 3) {
        // Positions start at 3, behind the header, so that changes and insertions reach the value;
        // only the truncation below can cut into the header.
        case 0: blob[3 + rng() % (blob.size() - 3)] = static_cast<char>(rng()); break;
        case 1: blob.resize(rng() % blob.size()); break;
        default: blob.insert(3 + rng() % (blob.size() - 3), 1, static_cast<char>(rng())); break;
        }
        try {
            // A mutated blob may still decode, and its value can contain cycles. Exceptions other
            // than IOError are not caught and fail the test.
            storetest::breakCycles(StoreCodec::decode(blob));
        } catch (const platform::IOError&) {
            ++refused;
        }
    }
    EXPECT_GT(refused, 0);
    storetest::breakCycles(sample);
}

}  // namespace
