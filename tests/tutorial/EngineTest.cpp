// The lesson state machine over a small test screen: lessons in order, sections ended by OK,
// by a click on an element, by an event, by a screen change or by a countdown; pauses, quit and
// restart, the analytics reports, the GUI mouse switch, and the guarded cases (leaving a
// section drops its waits, one pause, a new start drops the old run, a failed activation is
// ended by OK, a failed load is logged).
#include <gtest/gtest.h>

#include <fstream>

#include "pimora/guiModule/screens/ScreenEvent.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/pimoraTutorialModule/PimoraTutorialModule.hpp"
#include "pimora/pimoraTutorialModule/parser/TutorialParser.hpp"
#include "pimora/pimoraTutorialModule/settings/TutorialSettings.hpp"
#include "pimora/pimoraTutorialModule/tutorialUtils/HighlightedCircle.hpp"
#include "pimora/pimoraTutorialModule/tutorialUtils/TutorialWindow.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Number.hpp"
#include "platform/net/ScriptedTransport.hpp"
#include "tests/support/TempDir.hpp"
#include "tests/tutorial/TutorialFixture.hpp"

namespace tutorialtest {
namespace {

using namespace pimora;
using platform::String;
using Strings = std::vector<String>;
using Event = RecordingAnalytics::Event;

// Each test feeds the tutorial engine a small XML document, moves it on with simulated clicks,
// dispatched events or an advanced clock, and reads back the current section, the window, the
// callback counts and the recorded analytics. Engine and window are singletons reached through
// static accessors, so a test sees the effect of whatever ran before on the same instances. Time
// moves in the tests by rt().advance(), which lets them check typing, countdowns and pauses to the
// millisecond. Once lessons have been read, a later start replays them and ignores its own source,
// which several tests rely on.
class EngineTest : public TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        initModule();
    }
    static TutorialParser& engine() { return TutorialParser::Instance(); }
    static TutorialWindow& window() { return TutorialWindow::Instance(); }
    // Gives 0 when no section is current, so the section ids in the documents start at 1. A quit
    // keeps the last section current, so 0 marks a run that completed or never began, not one that
    // was quit.
    uint32_t currentId() const { return engine().currentSection() ? engine().currentSection()->sectionID : 0; }
    // Holds only what has been typed so far, so tests advance the clock before comparing it with
    // the full text.
    String shownText() const { return window().typingText()->typed(); }
    // The body is pasted in as raw XML, so callers must pass well-formed elements.
    static String lessons(const String& body) { return u"<T><Lessons>" + body + u"</Lessons></T>"; }
    // The lesson name is derived from the id: lesson(4, ...) is named L4, the label that later
    // turns up in the LessonComplete and TutorialQuit reports.
    static String lesson(uint32_t id, const String& sections) {
        const String n = platform::Number::toString(double(id));
        return u"<L id='" + n + u"' name='L" + n + u"'>" + sections + u"</L>";
    }
};

TEST_F(EngineTest, LessonsRunInFileOrderUntilANumberFalls) {
    // The ids run 1, 5, 5, 3. A lesson is entered as long as its id is not lower than the one
    // before, so both 5s run and the fall to 3 ends the run.
    start(lessons(lesson(1, u"<S id='1' action='null' okAnnotation='ok'/>") + u"<L id='5' name='empty'/>" +
                  lesson(5, u"<S id='2' action='null' okAnnotation='ok'/>") +
                  lesson(3, u"<S id='3' action='null' okAnnotation='ok'/>")));
    EXPECT_FALSE(GuiModuleSettings::ENABLE_MOUSE);
    EXPECT_EQ(window().parent(), TutorialSettings::TutorialWindowLayer().get());
    EXPECT_EQ(currentId(), 1u);
    clickOk();
    EXPECT_EQ(currentId(), 2u);  // the empty lesson 5 was complete as soon as reached; equal ids both run
    clickOk();
    // Lesson 3 is below 5: the run is over without it.
    EXPECT_EQ(engine().currentSection(), nullptr);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(TutorialSettings::TUTORIAL_DONE);
    EXPECT_TRUE(GuiModuleSettings::ENABLE_MOUSE);
    // The whole list is compared, so it also proves that the empty lesson is reported as complete
    // although it showed no section, and that L3 is not reported.
    EXPECT_EQ(analytics->events, (std::vector<Event>{{u"TutorialStart", std::nullopt},
                                                     {u"LessonComplete", u"L1"},
                                                     {u"LessonComplete", u"empty"},
                                                     {u"LessonComplete", u"L5"},
                                                     {u"TutorialComplete", std::nullopt}}));
    // The last window stays; OK now only hides it.
    EXPECT_TRUE(window().isVisible());
    clickOk();
    EXPECT_FALSE(window().isVisible());
    // The click that hides the window must not run the completion callback a second time.
    EXPECT_EQ(completions, 1);

    // A new start replays the lessons first read.
    PimoraTutorialModule::startTutorial(u"elsewhere.xml", [this] { ++completions; });
    // No clock advance is needed here: the lessons are already in memory, so section 1 is current
    // as soon as the call returns.
    EXPECT_EQ(currentId(), 1u);
    EXPECT_FALSE(TutorialSettings::TUTORIAL_DONE);
    EXPECT_EQ(actions().back(), u"TutorialStart");
    EXPECT_EQ(window().contentLayer()->parent(), &window());
    // One child means the new run replaced the old content layer instead of stacking another on
    // top of it.
    EXPECT_EQ(window().numChildren(), 1);
}

TEST_F(EngineTest, AFileWithoutLessonsCompletesAtOnce) {
    // There is no section to wait for, so the completion callback has already run when start()
    // returns.
    start(u"<T/>");
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(actions(), (Strings{u"TutorialStart", u"TutorialComplete"}));
}

TEST_F(EngineTest, AClickCountsInsideTheElementAndOutsideTheShownWindow) {
    // The window covers x 25 to 425 and y 200 to 600, so a button at (150, 400) lies beneath it
    // and the point (160, 410) falls inside both.
    button->setX(150);  // under the window (stage centre, 400 x 400 from (25, 200))
    button->setY(400);
    start(lessons(lesson(1, u"<S id='1' attachedItemID='btn' action='Click' okAnnotation='ok' visual='HighlightRound'/>"
                            u"<S id='2' action='null' okAnnotation='ok'/>")));
    EXPECT_EQ(HighlightedCircle::Istance().parent(), TutorialSettings::TutorialLayer().get());
    click(160, 410);  // on the element, but the window covers it
    click(20, 20);    // off the element
    EXPECT_EQ(currentId(), 1u);
    clickOk();  // OK only hides the window
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(currentId(), 1u);
    // The same point as the first click now counts, because the window is hidden and no longer
    // covers the element.
    click(160, 410);
    EXPECT_EQ(presses, 1);  // pressed by the engine; the real click is ignored with the mouse off
    EXPECT_EQ(currentId(), 2u);
    // The message may land in either record, so the two counts are added, and the sum must be
    // exactly one.
    EXPECT_EQ(logCount(u"GuiElement with id: 'btn' was clicked") + tracedCount(u"GuiElement with id: 'btn' was clicked"),
              1u);
    EXPECT_EQ(HighlightedCircle::Istance().parent(), nullptr);  // the markers went with the section
    EXPECT_TRUE(window().isVisible());
}

TEST_F(EngineTest, EventsOfTheElementOrTheStageAndStageClicksEndTheirSections) {
    // Four kinds of wait in a row: an event on a named element, an event on the stage when no
    // element is named, a click anywhere on the stage, and a click on a named element.
    start(lessons(lesson(1, u"<S id='1' attachedItemID='panel' action='picked' okAnnotation='ok'/>"
                            u"<S id='2' action='ping' okAnnotation='ok'/>"
                            u"<S id='3' action='Click' okAnnotation='ok'/>"
                            u"<S id='4' attachedItemID='panel' action='Click'/>")));
    // The section waits for its event, so OK hides the window but does not end it.
    clickOk();
    EXPECT_EQ(currentId(), 1u);
    panel->dispatchEvent(std::make_shared<platform::Event>(u"picked"));
    EXPECT_EQ(currentId(), 2u);
    // Section 2 waits for another event on the stage. A listener left on the panel would wrongly
    // move the run on here.
    panel->dispatchEvent(std::make_shared<platform::Event>(u"picked"));  // no longer heard
    EXPECT_EQ(currentId(), 2u);
    stage().dispatchEvent(std::make_shared<platform::Event>(u"ping"));
    EXPECT_EQ(currentId(), 3u);
    clickOk();  // the click on OK is itself the awaited stage click
    EXPECT_EQ(currentId(), 4u);
    // The point lies below the window's bottom edge at y 600, so the window does not cover it.
    // This is the last section, so ending it also completes the run.
    click(250, 670);  // a plain element: nothing to press, the section still ends
    EXPECT_EQ(currentId(), 0u);
    EXPECT_EQ(completions, 1);
}

TEST_F(EngineTest, AWindowEventSectionWaitsForTheNextScreenChange) {
    ScreenManager::Instance();
    start(lessons(lesson(1, u"<S id='1' action='null' okAnnotation='ok' text='first'/>"
                            u"<S id='2' action='WindowEvent' okAnnotation='ok' text='after' visual='HighlightRect' "
                            u"attachedItemID='panel'/>"
                            u"<S id='3' action='WindowEvent' delay='1' text='raced'/>"
                            u"<S id='4' action='null' okAnnotation='ok' text='last'/>")));
    clickOk();
    EXPECT_EQ(currentId(), 2u);
    EXPECT_FALSE(window().isVisible());
    // Two seconds pass without a screen change and the window stays hidden, so time alone does not
    // reveal a WindowEvent section.
    rt().advance(2000);
    EXPECT_FALSE(window().isVisible());
    ScreenManager::Instance().dispatchEvent(std::make_shared<platform::Event>(ScreenEvent::SCREEN_CHANGE));
    EXPECT_TRUE(window().isVisible());
    // Typing starts when the window appears. Five letters take (5 + 1) x 40 = 240 ms, so one
    // second is ample.
    rt().advance(1000);
    EXPECT_EQ(shownText(), u"after");
    clickOk();
    // Section 3: its countdown presses OK before any screen change; the engine moves on, and
    // the screen change that comes later belongs to no section.
    EXPECT_EQ(currentId(), 3u);
    // The delay is one second. Typing 'raced' first would take 240 ms more and end at 1240 ms, so
    // reaching section 4 within 1100 ms shows that this countdown does not wait for the text.
    rt().advance(1100);
    EXPECT_EQ(currentId(), 4u);
    ScreenManager::Instance().dispatchEvent(std::make_shared<platform::Event>(ScreenEvent::SCREEN_CHANGE));
    EXPECT_EQ(currentId(), 4u);
    rt().advance(1000);
    EXPECT_EQ(shownText(), u"last");
}

TEST_F(EngineTest, ACountdownPressesOkOnceTheTextIsTyped) {
    start(lessons(lesson(1, u"<S id='1' action='null' text='ab' delay='1' okAnnotation='ok'/>"
                            u"<S id='2' action='null' okAnnotation='ok'/>")));
    rt().advance(120);  // (2 + 1) x 40 ms of typing
    EXPECT_EQ(shownText(), u"ab");
    // Typing ended at 120 ms and the one-second countdown began there, so it is due at 1120 ms.
    // This stops one millisecond short, at 1119.
    rt().advance(999);
    EXPECT_EQ(currentId(), 1u);
    rt().advance(1);
    EXPECT_EQ(currentId(), 2u);
    EXPECT_TRUE(window().isVisible());
}

TEST_F(EngineTest, OnePauseBetweenSectionsAndOkIsIgnoredMeanwhile) {
    int posts = 0, pres = 0;
    // Sections refer to these callbacks by name in postSection and preSection, and {who} in a text
    // is replaced by the submitted variable.
    PimoraTutorialModule::submitFunctionDefinition(u"post", [&] { ++posts; });
    PimoraTutorialModule::submitFunctionDefinition(u"pre", [&] { ++pres; });
    PimoraTutorialModule::submitTextVariables(u"who", u"Ann");
    start(lessons(lesson(1, u"<S id='1' action='null' okAnnotation='ok' postSection='post' pause='500'/>"
                            u"<S id='2' action='Click' preSection='pre' text='Hi {who}' okAnnotation='ok'/>"
                            u"<S id='3' action='null' okAnnotation='ok'/>")));
    // OK runs the postSection callback at once, and only then does the 500 ms pause hold back the
    // next section.
    clickOk();
    EXPECT_EQ(posts, 1);
    // Two more presses during the pause must neither run the callback again nor queue a further
    // step.
    clickOk();
    clickOk();
    EXPECT_EQ(posts, 1);
    // Until the pause is over section 1 stays current and the preSection callback of section 2 has
    // not run; both change together on the 500th millisecond.
    rt().advance(499);
    EXPECT_EQ(pres, 0);
    EXPECT_EQ(currentId(), 1u);
    rt().advance(1);
    EXPECT_EQ(pres, 1);
    EXPECT_EQ(currentId(), 2u);  // not skipped by the extra OKs
    rt().advance(1000);
    EXPECT_EQ(shownText(), u"Hi Ann");
}

TEST_F(EngineTest, QuitDropsEveryWaitAndReportsWhereTheRunStood) {
    // No lesson is current yet, so the quit is still reported, with an empty label.
    PimoraTutorialModule::quitTutorials();  // before anything: empty label, nothing else
    EXPECT_EQ(analytics->events, (std::vector<Event>{{u"TutorialQuit", u""}}));
    analytics->events.clear();

    start(lessons(lesson(4, u"<S id='1' action='null' okAnnotation='ok' pause='500'/>"
                            u"<S id='2' action='Click'/>")));
    clickOk();
    EXPECT_TRUE(engine().pausePending());
    PimoraTutorialModule::quitTutorials();
    // The label joins lesson id, lesson name and part. It still says part 1, because a pending
    // pause leaves section 1 current.
    EXPECT_EQ(analytics->events.back(), (Event{u"TutorialQuit", u"LESSON:4_L4||PART:1"}));
    // A quit gives the mouse back to the GUI, takes the window off its layer and drops its
    // content.
    EXPECT_TRUE(GuiModuleSettings::ENABLE_MOUSE);
    EXPECT_EQ(window().parent(), nullptr);
    EXPECT_EQ(window().contentLayer(), nullptr);
    rt().advance(1000);
    EXPECT_EQ(currentId(), 1u);  // the pause never ended into section 2
    PimoraTutorialModule::quitTutorials();  // twice is safe

    // Restarted and quit while waiting for any stage click: later clicks do nothing.
    PimoraTutorialModule::startTutorial(u"again.xml");
    clickOk();
    rt().advance(500);
    EXPECT_EQ(currentId(), 2u);
    PimoraTutorialModule::quitTutorials();
    // Section 2 is the last one, so a wait that outlived the quit would complete the run on this
    // click and raise the completion count.
    click(10, 10);
    EXPECT_EQ(currentId(), 2u);
    EXPECT_EQ(completions, 0);
}

TEST_F(EngineTest, ANewStartDropsTheWaitsOfTheRunningOne) {
    start(lessons(lesson(1, u"<S id='1' action='Click'/><S id='2' action='Click'/><S id='3' action='null'/>")));
    EXPECT_EQ(currentId(), 1u);
    start(u"<ignored/>");
    EXPECT_EQ(currentId(), 1u);
    // Both starts put a stage click wait on section 1. Had the first one survived, this single
    // click would have passed through section 2 into section 3.
    click(10, 10);
    EXPECT_EQ(currentId(), 2u);  // one wait heard the click, not two
}

TEST_F(EngineTest, AQuitOrANewStartDropsAFileStillLoading) {
    // The file answers 500 ms after it is asked for; what came meanwhile must keep its effect.
    const std::string url = "http://tutorials.test/first.xml";
    // Section id 40 occurs nowhere else, so a late file that took over the run would show up as
    // current id 40.
    platform::ScriptedTransport::instance().script(
        url, platform::ScriptedReply::text("<T><Lessons><L id='1' name='remote'><S id='40' action='null' "
                                           "okAnnotation='ok'/></L></Lessons></T>",
                                           200, 500));
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
        std::function<void()> check;
    };
    // Each case acts at 100 ms, while the reply is still on its way, and is checked at 1100 ms,
    // well after the reply was due at 500 ms.
    const std::vector<Case> cases = {
        {"quit",
         [] { PimoraTutorialModule::quitTutorials(); },
         [&] {
             EXPECT_TRUE(GuiModuleSettings::ENABLE_MOUSE);
             EXPECT_EQ(window().stage(), nullptr) << "no window came back";
             EXPECT_EQ(engine().currentSection(), nullptr);
             EXPECT_FALSE(engine().fileRead()) << "the next start loads again";
         }},
        {"a start with an XML object",
         [&] {
             start(lessons(lesson(1, u"<S id='7' action='null' okAnnotation='ok'/>"
                                     u"<S id='8' action='null' okAnnotation='ok'/>")));
         },
         [&] {
             EXPECT_EQ(currentId(), 7u) << "the file did not take the run over";
             // One report for each start; the file arriving late must not add a third.
             EXPECT_EQ(actions(), (Strings{u"TutorialStart", u"TutorialStart"}));
             clickOk();
             EXPECT_EQ(currentId(), 8u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The engine outlives a case, and lessons read in one case would be replayed in the next
        // instead of loading the url. The reset must therefore come before the new initialisation
        // and start.
        PimoraTutorialModule::resetForTests();
        analytics->events.clear();
        initModule();
        PimoraTutorialModule::startTutorial(platform::fromUtf8(url), [this] { ++completions; });
        rt().advance(100);
        EXPECT_FALSE(engine().fileRead());
        c.meanwhile();
        rt().advance(1000);
        c.check();
    }
}

TEST_F(EngineTest, AFailedActivationThrowsAndIsEndedByOk) {
    // Section 6 names an element that does not exist. Section 7 has a real element and a valid
    // first visual, but its second visual is unknown. Section 8 has nothing that can fail.
    const String doc = lessons(u"<L id='1' name='basics'>"
                               u"<S id='6' attachedItemID='ghost' action='Click' okAnnotation='ok'/>"
                               u"<S id='7' attachedItemID='panel' action='Click' visual='HighlightRect,Clear' "
                               u"okAnnotation='ok'/>"
                               u"<S id='8' action='null' okAnnotation='ok'/></L>");
    // The exception comes out of start() itself, and section 6 is already current by then, so the
    // run can still be carried on.
    EXPECT_EQ(thrown([&] { start(doc); }),
              u"GuiElement named 'ghost' was not found! cannot preform tutorial phase '6' in tutorial section named: "
              u"'basics'");
    EXPECT_EQ(currentId(), 6u);
    // OK normally only hides the window of a Click section, but after a failed activation it ends
    // the section. Entering section 7 then fails in turn, and its exception passes out through the
    // click.
    EXPECT_EQ(thrown([&] { clickOk(); }),
              u"No VisualAction called 'Clear'. Availble visual actions are: 'HighlightRound', 'HighlightRect', "
              u"'ArrowTop', 'ArrowBottom', 'ArrowLeft', 'ArrowRight', 'OscillatingGlow', 'MouseMove'");
    EXPECT_EQ(currentId(), 7u);
    clickOk();
    EXPECT_EQ(currentId(), 8u);
}

TEST_F(EngineTest, AFailedLoadIsLoggedAndLeavesTheFileUnread) {
    testsupport::TempDir dir;
    const auto write = [&](const char* name, const char* text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before its path is handed out for loading.
        std::ofstream(dir.path() / name) << text;
        return platform::fromUtf8((dir.path() / name).string());
    };
    const String broken = write("broken.xml", "<T><Lessons>");
    const String good = write("good.xml", "<T><Lessons><L id='1'><S id='1' action='null'/></L></Lessons></T>");
    // The query part is added so that the test can check that it never reaches the trace.
    const String missing = platform::fromUtf8((dir.path() / "missing.xml").string()) + u"?key=secret";
    // Each failure must leave the file marked as unread; otherwise the later start with the good
    // file would not load it.
    for (const String& location : {missing, broken}) {
        PimoraTutorialModule::startTutorial(location, [this] { ++completions; });
        rt().advance(100);
        EXPECT_FALSE(engine().fileRead());
    }
    // One entry for the missing file and one for the malformed one.
    EXPECT_EQ(tracedCount(u"' could not be read: "), 2u);
    EXPECT_EQ(tracedCount(u"secret"), 0u);
    EXPECT_EQ(engine().currentSection(), nullptr);
    PimoraTutorialModule::startTutorial(good, [this] { ++completions; });
    rt().advance(100);
    EXPECT_TRUE(engine().fileRead());
    EXPECT_EQ(currentId(), 1u);
}

TEST_F(EngineTest, TheExitPopupQuitsOnYesAndGoesOnOnNo) {
    TutorialSettings::ENABLE_QUIT_TUTORIAL = true;
    Strings calls;
    // Each callback records its own name, so the list shows which ones ran and in what order. The
    // name is captured by value because the loop variable changes, the list by reference so that
    // all four share it.
    for (const char16_t* name : {u"p", u"o", u"c", u"n"})
        PimoraTutorialModule::submitFunctionDefinition(name, [&calls, name] { calls.push_back(name); });
    // Written out in full because Exit stands beside Lessons under the root, where lessons() has
    // no place for it.
    start(u"<T><Lessons><L id='1'><S id='1' action='null' okAnnotation='ok'/></L></Lessons>"
          u"<Exit text='Leave?' okAnnotation='Yes' cancelAnnotation='No' pauseFunction='p' okFunction='o' "
          u"continueFunction='c' cancelFunction='n'/></T>");
    // Takes the bounds in stage coordinates and clicks the centre, so it works however deeply the
    // button is nested.
    auto press = [this](const std::shared_ptr<GuiButtonWithBackground>& b) {
        const platform::Rectangle r = b->getBounds(&stage());
        click(r.x + r.width / 2, r.y + r.height / 2);
    };
    ASSERT_NE(window().closeButton(), nullptr);
    press(window().closeButton());
    ASSERT_NE(window().exitPopup(), nullptr);
    EXPECT_TRUE(window().exitPopup()->visible());
    EXPECT_EQ(calls, Strings{u"p"});
    // No runs continueFunction and then cancelFunction, removes the popup and leaves the run in
    // its section.
    press(window().noButton());
    EXPECT_EQ(calls, (Strings{u"p", u"c", u"n"}));
    EXPECT_EQ(window().exitPopup()->parent(), nullptr);
    EXPECT_EQ(currentId(), 1u);
    press(window().closeButton());
    // Yes runs only okFunction and then quits. The second p in the list comes from reopening the
    // popup.
    press(window().yesButton());
    EXPECT_EQ(calls, (Strings{u"p", u"c", u"n", u"p", u"o"}));
    EXPECT_EQ(actions().back(), u"TutorialQuit");
    EXPECT_EQ(window().contentLayer(), nullptr);
    EXPECT_TRUE(GuiModuleSettings::ENABLE_MOUSE);
}

}  // namespace
}  // namespace tutorialtest
