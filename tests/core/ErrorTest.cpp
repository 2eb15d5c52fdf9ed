/*
 * Checks how errors turn into text, both through their own toString() and what(), and through
 * describeException, which accepts whatever was thrown.
 */
#include "platform/core/Error.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform;

TEST(Error, TextForm) {
    EXPECT_EQ(Error(u"boom").toString(), u"Error: boom");
    EXPECT_EQ(Error().toString(), u"Error");
    // The id is kept in errorID but left out of the text.
    EXPECT_EQ(ArgumentError(u"bad", 2004).toString(), u"ArgumentError: bad");
    EXPECT_EQ(ArgumentError(u"bad", 5).errorID, 5);
    EXPECT_EQ(TypeError().name, u"TypeError");
    EXPECT_EQ(URIError(u"x").name, u"URIError");
    EXPECT_EQ(ReferenceError(u"x").name, u"ReferenceError");
    EXPECT_EQ(Error(u"Custom", u"m", 7).toString(), u"Custom: m");
    // what() gives UTF-8, so the single UTF-16 unit for the accented letter becomes two bytes.
    EXPECT_STREQ(Error(u"caf\u00E9").what(), "Error: caf\xC3\xA9");
    // Kinds are Errors, so one handler catches them all.
    try {
        throw RangeError(u"r", 1);
    } catch (const Error& e) {
        EXPECT_EQ(e.name, u"RangeError");
        EXPECT_EQ(e.message, u"r");
    }
}

TEST(Error, DescribeAnythingThrown) {
    // Taking the argument by value makes a string literal decay, so a plain character pointer is
    // what gets thrown.
    auto described = [](auto thrown) { return describeException(std::make_exception_ptr(thrown)); };
    EXPECT_EQ(described(SyntaxError(u"at 3")), u"SyntaxError: at 3");
    EXPECT_EQ(described(String(u"bare text")), u"bare text");
    EXPECT_EQ(described(std::string("caf\xC3\xA9")), u"caf\u00E9");
    EXPECT_EQ(described("c text"), u"c text");
    EXPECT_EQ(described(u"wide text"), u"wide text");
    EXPECT_EQ(described(std::runtime_error("std")), u"std");
    EXPECT_EQ(described(42), u"unknown error");
    // A null exception pointer is described too, with the same fallback as an unrecognized type
    // like the int above.
    EXPECT_EQ(describeException(nullptr), u"unknown error");
}
