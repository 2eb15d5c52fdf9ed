/*
 * Checks a tracker that lists which objects are still alive. Objects are registered with a label
 * but not kept alive; gcAndCheck then waits for three frames and another 40 milliseconds before it
 * reports the survivors to the trace output and a text field. A stage has to be set first, as the
 * wait depends on it.
 */
#include "pimora/utils/MemoryTracker.hpp"

#include <gtest/gtest.h>

#include "platform/display/Sprite.hpp"
#include "platform/text/TextField.hpp"
#include "tests/sdkcore/SdkFixture.hpp"

namespace sdktest {
namespace {

using pimora::MemoryTracker;
using platform::String;

// Carries class information with a qualified name, of which the reports show only the last part.
// Plain has none, and its text comes from the C++ type.
struct Widget : platform::HasClassInfo {
    PLATFORM_CLASS_INFO
};
PLATFORM_DEFINE_CLASS_INFO(Widget, u"guiModule.gui.basic::Widget", nullptr)

struct Plain {};

class MemoryTrackerTest : public SdkFixture {};

TEST_F(MemoryTrackerTest, WithoutAStageItAsksForOne) {
    MemoryTracker::gcAndCheck();
    EXPECT_EQ(traced, std::vector<String>{u"Please set the Stage reference in MemoryTracker.stage before calling this"});
}

TEST_F(MemoryTrackerTest, ReportsWhatSurvivesAfterThreeFramesAndFortyMilliseconds) {
    // A bare event dispatcher is enough as the stage.
    auto stage = std::make_shared<platform::EventDispatcher>();
    auto field = platform::make<platform::TextField>();
    MemoryTracker::setStage(stage);
    MemoryTracker::setDebugTextField(field);
    auto kept = std::make_shared<Widget>();
    auto released = std::make_shared<Widget>();
    // Tracking an object again replaces its label instead of adding an entry, so two objects count
    // as 2 and the report says kept, not first.
    MemoryTracker::track(kept, u"first");
    MemoryTracker::track(kept, u"kept");
    MemoryTracker::track(released, u"gone");
    EXPECT_EQ(MemoryTracker::liveCount(), 2u);
    released.reset();
    EXPECT_EQ(MemoryTracker::liveCount(), 1u) << "tracking keeps nothing alive";

    MemoryTracker::gcAndCheck();
    rt().runFrame();
    rt().runFrame();
    EXPECT_TRUE(traced.empty());
    // The 40 milliseconds start with the third frame: 39 are still silent and one more brings the
    // report.
    rt().runFrame();
    rt().advance(39);
    EXPECT_TRUE(traced.empty());
    rt().advance(1);
    const String rule(49, u'-');
    const std::vector<String> expected = {rule, u"Remaining references in the MemoryTracker:",
                                          u"  Found reference to [object Widget], label:'kept'",
                                          u"----> TOTAL REFERENCES:1", rule};
    EXPECT_EQ(traced, expected);
    String copied;
    for (const String& line : expected) copied += line + u"\r";  // the field reads line breaks as "\r"
    EXPECT_EQ(field->text(), copied);

    traced.clear();
    rt().advance(1000);
    EXPECT_TRUE(traced.empty()) << "one report per check";
}

TEST_F(MemoryTrackerTest, TextFormNamesTheClass) {
    EXPECT_EQ(MemoryTracker::textForm(Widget()), u"[object Widget]");
    EXPECT_EQ(MemoryTracker::textForm(*platform::make<platform::Sprite>()), u"[object Sprite]");
    EXPECT_EQ(MemoryTracker::textForm(Plain()), u"[object Plain]");
}

}  // namespace
}  // namespace sdktest
