// Text variables and host callbacks by name.
#include <gtest/gtest.h>

#include <stdexcept>

#include "pimora/pimoraTutorialModule/external/TutorialExternalizer.hpp"
#include "pimora/pimoraTutorialModule/external/error/TutorialFunctionMismatch.hpp"
#include "pimora/pimoraTutorialModule/external/error/TutorialVarMismatch.hpp"

namespace tutorialtest {
namespace {

using namespace pimora;
using platform::String;

// Checks the store that maps names to text variables and host callbacks. Every test fills its own
// TutorialExternalizer through the submit calls, then has replaceText or invokeFunction look the
// names up. A failed lookup or callback surfaces as one of two mismatch exceptions, whose message
// is compared word for word.
TEST(TutorialExternalizer, ReplacesTokensAsTheTokenRuleSays) {
    TutorialExternalizer ex;
    ex.submitVariable(u"color", u"blue");
    ex.submitVariable(u"a", u"1");
    ex.submitVariable(u"b", u"2");
    // The empty string is a usable name, and {} finds it.
    ex.submitVariable(u"", u"E");
    ex.submitVariable(u"nothing", u"");
    ex.submitVariable(u"loop", u"{color}");
    struct Case {
        const char16_t* text;
        const char16_t* result;
    };
    // A token counts only between whitespace or the ends of the text, so a comma or bracket beside
    // it leaves it untouched. One space cannot serve two tokens: in '{a} {b}' the first uses it up
    // and {b} stays, while two spaces let both be replaced.
    const Case cases[] = {
        {u"The sky is {color} today", u"The sky is blue today"},
        {u"{color}", u"blue"},
        {u"{color},", u"{color},"},
        {u"({color})", u"({color})"},
        {u"x {color})", u"x {color})"},
        {u"{a} {b}", u"1 {b}"},
        {u"{a}  {b}", u"1  2"},
        {u"say {} now", u"say E now"},
        {u"[{nothing}]", u"[{nothing}]"},
        {u"a {nothing} b", u"a  b"},
        {u"no tokens at all", u"no tokens at all"},
        {u"{loop} x", u"{color} x"},  // values are not scanned again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.text));
        EXPECT_EQ(ex.replaceText(c.text), c.result);
    }
}

TEST(TutorialExternalizer, UndefinedNamesRaiseWithTheNameAsFound) {
    TutorialExternalizer ex;
    ex.submitVariable(u"x", u"1");
    // A variable submitted without a value counts as undefined, unlike one holding an empty
    // string.
    ex.submitVariable(u"gone", std::nullopt);
    // Returns a marker text when nothing is thrown, so a missing exception shows up as a plain
    // mismatch.
    auto message = [&](const String& text) {
        try {
            ex.replaceText(text);
        } catch (const TutorialVarMismatch& e) {
            return e.message;
        }
        return String(u"(nothing thrown)");
    };
    const String prefix = u"PimoraTutorialModule::Tutorial Var Mismatch Error: ";
    // The variable x exists, but a tab, line break or no-break space beside the token stays part
    // of the name looked up, so the lookup fails.
    EXPECT_EQ(message(u"a\t{x} b"), prefix + u"Variable named '\t{x' is not defined.");
    EXPECT_EQ(message(u"{x}\nnext"), prefix + u"Variable named 'x}\n' is not defined.");
    EXPECT_EQ(message(u"{x}\u00A0y"), prefix + u"Variable named 'x}\u00A0' is not defined.");
    EXPECT_EQ(message(u"{gone}"), prefix + u"Variable named 'gone' is not defined.");
    // Names are case-sensitive: x is defined, X is not.
    EXPECT_EQ(message(u"{X}"), prefix + u"Variable named 'X' is not defined.");
    EXPECT_EQ(TutorialVarMismatch(u"m", 7).errorID, 7);
}

TEST(TutorialExternalizer, InvokesCallbacksByNameAndWrapsTheirFailures) {
    TutorialExternalizer ex;
    std::vector<int> calls;
    ex.submitFunction(u"f", [&] { calls.push_back(1); });
    // Submitting a name again replaces its callback, so one call records only 2.
    ex.submitFunction(u"f", [&] { calls.push_back(2); });
    ex.submitFunction(u"std", [] { throw std::runtime_error("broken"); });
    // A thrown value that is not a standard exception carries no text, so its message ends after
    // 'Additional Info: '.
    ex.submitFunction(u"text", [] { throw 42; });
    ex.invokeFunction(u"f");
    EXPECT_EQ(calls, std::vector<int>{2});
    auto message = [&](const String& key) {
        try {
            ex.invokeFunction(key);
        } catch (const TutorialFunctionMismatch& e) {
            return e.message;
        }
        return String(u"(nothing thrown)");
    };
    const String prefix = u"PimoraTutorialModule::Tutorial Function Mismatch Error: ";
    const String cant = u"' is not a function or cant be called. Make sure functions recieve no arguments. Additional Info: ";
    EXPECT_EQ(message(u"missing"), prefix + u"Function named 'missing' is not defined.");
    EXPECT_EQ(message(u"std"), prefix + u"Function named 'std" + cant + u"broken");
    EXPECT_EQ(message(u"text"), prefix + u"Function named 'text" + cant);
    // Destroying the store forgets its callbacks, so f is reported as undefined afterwards.
    ex.destroy();
    EXPECT_EQ(message(u"f"), prefix + u"Function named 'f' is not defined.");
}

}  // namespace
}  // namespace tutorialtest
