#pragma once
// The values a store must give back exactly, and a comparison that tells apart what the
// runtime told apart (NaN, -0, undefined vs null, key order, every code unit).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Value.hpp"

namespace storetest {

struct StoredCase {
    std::string name;
    platform::Value value;     // what is stored
    platform::Value expected;  // what must come back
};

std::vector<StoredCase> storedCases();

// Values hold their parts by shared reference, so a cycle is never freed: tests that make
// one empty every container reachable from the value when done.
void breakCycles(const platform::Value& v);

testing::AssertionResult sameValue(const platform::Value& expected, const platform::Value& actual);

}  // namespace storetest
