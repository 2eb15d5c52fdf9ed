// The Writing Tutorials list: the gradual build on the virtual clock, the order of subjects and
// topics, tutorial texts of the wrong shapes, and the taps that open and close subjects and
// topics (drags excluded), with the list brought to an opened subject.
#include <gtest/gtest.h>

#include "lexiquill/gui/components/panels/PanelLine.hpp"
#include "lexiquill/gui/components/panels/enrichment/SwapEvent.hpp"
#include "lexiquill/gui/components/panels/tutorials/SubjectArea.hpp"
#include "lexiquill/gui/components/panels/tutorials/SubjectSwapComponent.hpp"
#include "lexiquill/gui/components/panels/tutorials/TutorialComponent.hpp"
#include "lexiquill/gui/components/panels/tutorials/TutorialSwapComponent.hpp"
#include "lexiquill/screens/TutorialsScreen.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "platform/core/Json.hpp"
#include "tests/appui/AppFixture.hpp"

namespace appuitest {
namespace {

using lexiquill::Globals;
using lexiquill::SubjectSwapComponent;
using lexiquill::TutorialComponent;
using lexiquill::TutorialSwapComponent;
using platform::String;

constexpr double kL = 600, kW = 400;

class TutorialsListTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(boot());
    }
    // A list over the texts, on the stage, made now; completions are recorded at their times.
    std::shared_ptr<TutorialComponent> makeList(const String& json) {
        Globals::tutorial = platform::parseJson(json);
        made = now();
        auto list = platform::make<TutorialComponent>([this] { completions.push_back(now() - made); }, kL, kW,
                                                      0.075 * kL, 0.55 * kL);
        stage().addChild(list);
        return list;
    }
    std::shared_ptr<TutorialComponent> builtList(const String& json) {
        auto list = makeList(json);
        EXPECT_TRUE(runUntil([&] { return list->built(); }, 10000));
        return list;
    }
    static std::vector<String> titles(const TutorialComponent& list) {
        std::vector<String> out;
        for (const auto& row : list.totalItems()) {
            if (auto s = std::dynamic_pointer_cast<TutorialSwapComponent>(row))
                out.push_back(s->key());
            else if (auto t = std::dynamic_pointer_cast<SubjectSwapComponent>(row))
                out.push_back(u"  " + t->key());
        }
        return out;
    }
    // A press and release at a point of an object (own coordinates), moved by dragBy between.
    void tapAt(const platform::DisplayObject& object, double x, double y, double dragBy = 0) {
        const auto p = object.localToGlobal(platform::Point(x, y));
        input().pointerMove(p.x, p.y);
        input().pointerDown(p.x, p.y);
        if (dragBy != 0) input().pointerMove(p.x, p.y + dragBy);
        input().pointerUp(p.x, p.y + dragBy);
        advance(50);
    }
    void tapTitle(const TutorialSwapComponent& row, double dragBy = 0) {
        tapAt(*row.title(), 2, row.title()->height() / 2, dragBy);
    }
    void tapTitle(const SubjectSwapComponent& row) { tapAt(*row.title(), 2, row.title()->height() / 2); }

    double made = 0;
    std::vector<double> completions;
};

TEST_F(TutorialsListTest, BuildsOneSubjectPer100msInCodeUnitOrderThenCompletes) {
    // Capitals sort before small letters; the file's order is not the display order.
    auto list = makeList(uR"({"grammar": {"b": "<p>2</p>", "a": "1"}, "Style": {"x": "3"}, "Adverbs": {}})");
    EXPECT_EQ(list->keys(), (std::vector<String>{u"Adverbs", u"Style", u"grammar"}));
    for (size_t expected : {0u, 1u, 2u, 3u}) {
        EXPECT_EQ(list->mainItems().size(), expected) << "at " << now() - made;
        EXPECT_FALSE(list->built());
        advance(100);
    }
    // The step after the last subject shows the list: (3 + 1) x 100 ms.
    ASSERT_TRUE(list->built());
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_GE(completions[0], 399.5);
    EXPECT_LT(completions[0], 450);
    EXPECT_EQ(list->scroll()->parent(), list.get());
    EXPECT_EQ(titles(*list), (std::vector<String>{u"Adverbs", u"Style", u"grammar"}));

    // Element ids come from the titles; topics are sorted too.
    const auto grammar = list->item(u"grammar");
    ASSERT_TRUE(grammar);
    EXPECT_EQ(grammar->id(), u"grammar");
    EXPECT_EQ(grammar->line()->id(), u"grammarline");
    ASSERT_EQ(grammar->topics().size(), 2u);
    EXPECT_EQ(grammar->topics()[0]->key(), u"a");
    EXPECT_EQ(grammar->topics()[1]->key(), u"b");
    EXPECT_EQ(grammar->topics()[1]->mainArea()->id(), u"SubjectArea_" + grammar->topics()[1]->id());
    EXPECT_DOUBLE_EQ(grammar->height(), 0.075 * kL);
    EXPECT_DOUBLE_EQ(grammar->topics()[0]->width(), 0.9 * kW);
}

TEST_F(TutorialsListTest, TextsOfTheWrongShapesStillComplete) {
    struct Case {
        const char16_t* json;
        std::vector<String> subjects;
        const char16_t* lesson;  // the first subject's first lesson, when there is one
        size_t warnings;
    };
    const Case cases[] = {
        {uR"({"S": {"t": "<i>x</i>"}})", {u"S"}, u"<i>x</i>", 0},
        {uR"({})", {}, nullptr, 0},
        {uR"(["S", "T"])", {}, nullptr, 1},
        {uR"("just text")", {}, nullptr, 1},
        {uR"({"S": "not topics", "T": {"t": "y"}})", {u"S", u"T"}, nullptr, 1},
        {uR"({"S": {"n": 12}})", {u"S"}, u"12", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.json));
        completions.clear();
        traced.clear();
        auto list = builtList(c.json);
        ASSERT_EQ(completions.size(), 1u);
        EXPECT_LT(completions[0], (c.subjects.size() + 1) * 100.0 + 50);
        EXPECT_EQ(list->keys(), c.subjects);
        EXPECT_EQ(tracedCount(u"tutorial texts"), c.warnings);
        if (c.lesson) {
            const auto& topics = list->mainItems().at(0)->topics();
            ASSERT_FALSE(topics.empty());
            EXPECT_EQ(topics[0]->mainArea()->html(), c.lesson);
        } else if (!c.subjects.empty()) {
            EXPECT_TRUE(list->mainItems().at(0)->topics().empty());
        }
        stage().removeChild(list);
    }
}

TEST_F(TutorialsListTest, SubjectAndTopicTapsOpenAndCloseDragsDoNothing) {
    auto list = builtList(uR"({"A": {"t1": "<p>one</p>", "t2": "two"}, "B": {"u": "three"}, "C": {}})");
    const auto a = list->item(u"A"), b = list->item(u"B"), c = list->item(u"C");

    tapTitle(*a, 60);  // the end of a drag
    EXPECT_FALSE(a->opened());
    EXPECT_EQ(titles(*list), (std::vector<String>{u"A", u"B", u"C"}));
    // The drag pulled the list down; a press while it springs back ends the spring at once,
    // so the taps below wait until it is back in place.
    ASSERT_TRUE(runUntil([&] { return list->scroll()->list()->y() == 0; }, 5000));

    tapTitle(*a);
    EXPECT_TRUE(a->opened());
    EXPECT_EQ(list->curropenItem, a);
    EXPECT_EQ(titles(*list), (std::vector<String>{u"A", u"  t1", u"  t2", u"B", u"C"}));
    EXPECT_FALSE(a->openBtn()->visible());
    EXPECT_FALSE(a->line()->visible());

    // A topic opens its lesson under its title; a tap on the lesson text does nothing.
    const auto t1 = a->topic(u"t1");
    const double closedHeight = t1->height();
    tapTitle(*t1);
    ASSERT_TRUE(t1->opened());
    EXPECT_EQ(t1->mainArea()->label()->htmlText().value_or(u""), u"<p>one</p>");
    EXPECT_GT(t1->height(), closedHeight);
    EXPECT_EQ(list->scroll()->list()->y(), 0);
    const auto& lesson = *t1->mainArea()->label();
    tapAt(lesson, 2, lesson.height() / 2);
    EXPECT_TRUE(t1->opened());
    tapTitle(*a->topic(u"t2"));
    EXPECT_FALSE(t1->opened());
    EXPECT_TRUE(a->topic(u"t2")->opened());
    tapTitle(*a->topic(u"t2"));
    EXPECT_FALSE(a->topic(u"t2")->opened());
    tapTitle(*t1);

    // Closing a subject by its title keeps its topics' state; opening another closes them.
    tapTitle(*a);
    EXPECT_FALSE(a->opened());
    EXPECT_EQ(list->curropenItem, nullptr);
    EXPECT_EQ(titles(*list), (std::vector<String>{u"A", u"B", u"C"}));
    EXPECT_TRUE(t1->opened());
    tapTitle(*a);
    tapTitle(*b);
    EXPECT_FALSE(a->opened());
    EXPECT_FALSE(t1->opened());
    EXPECT_EQ(list->curropenItem, b);
    EXPECT_EQ(titles(*list), (std::vector<String>{u"A", u"B", u"  u", u"C"}));

    // A subject without topics opens to nothing.
    tapTitle(*c);
    EXPECT_TRUE(c->opened());
    EXPECT_FALSE(b->opened());
    EXPECT_EQ(titles(*list), (std::vector<String>{u"A", u"B", u"C"}));
}

TEST_F(TutorialsListTest, OpeningASubjectBelowTheViewportBringsItUp) {
    // 20 subjects of 0.075 L: the list is 1.5 L long.
    String json = u"{";
    for (int i = 0; i < 20; ++i) json += String(i ? u"," : u"") + u"\"S" + platform::fromUtf8(std::to_string(10 + i)) + u"\": {\"t\": \"x\"}";
    auto list = builtList(json + u"}");
    const double c = 0.075 * kL;

    // Within the first L: the list stays at its top.
    list->dispatchEvent(std::make_shared<lexiquill::SwapEvent>(lexiquill::SwapEvent::SWAP_ITEM_CLICKED, u"S12"));
    EXPECT_TRUE(list->item(u"S12")->opened());
    EXPECT_EQ(list->scroll()->list()->y(), 0);

    // S25's bottom lies below L: the list moves up by its offset, as far as the list reaches.
    auto& inner = *list->scroll()->list();
    inner.setY(-(20 * c - kL));  // scrolled to the end
    const auto s25 = list->item(u"S25");
    // Raised as the row's tap raises it, without the scroller's own handling of the press.
    list->dispatchEvent(std::make_shared<lexiquill::SwapEvent>(lexiquill::SwapEvent::SWAP_ITEM_CLICKED, u"S25"));
    ASSERT_TRUE(s25->opened());
    const double full = list->scroll()->fullHeight();
    // The scroller's window catch-up may carry the list a few pixels on in the same direction.
    EXPECT_NEAR(inner.y(), -std::min(full - kL, s25->y()), 10);
    EXPECT_LT(inner.y(), 0);
    EXPECT_EQ(s25->parent(), &inner);
}

TEST_F(TutorialsListTest, TheScreenShowsTheListOnceBuiltAndALessonOpens) {
    auto& screens = pimora::ScreenManager::Instance();
    auto screen = std::dynamic_pointer_cast<lexiquill::TutorialsScreen>(screens.getScreenByID(lexiquill::TutorialsScreen::ID));
    ASSERT_TRUE(screen);
    // As the Writing Tutorials option does on the first visit; a second init starts no second build.
    screens.showLoading();
    screen->init();
    const auto list = screen->component();
    ASSERT_TRUE(list);
    screen->init();
    EXPECT_EQ(screen->component(), list);
    ASSERT_TRUE(runUntil([&] { return screen->completeLoading; }, 20000));
    advance(1200);
    EXPECT_EQ(currentScreen(), lexiquill::TutorialsScreen::ID);
    ASSERT_FALSE(list->mainItems().empty());
    EXPECT_EQ(list->keys().size(), Globals::tutorial.keys().size());
    const auto subject = list->mainItems().front();
    ASSERT_FALSE(subject->topics().empty());
    list->dispatchEvent(std::make_shared<lexiquill::SwapEvent>(lexiquill::SwapEvent::SWAP_ITEM_CLICKED, subject->key()));
    subject->dispatchEvent(std::make_shared<lexiquill::SwapEvent>(lexiquill::SwapEvent::SWAP_SUBJECT_ITEM_CLICKED,
                                                                  subject->topics().front()->key()));
    advance(100);
    EXPECT_TRUE(subject->topics().front()->opened());
    EXPECT_FALSE(subject->topics().front()->mainArea()->html().empty());
    EXPECT_TRUE(screenshot(screenshotPath("apppanels-tutorials.png")));
}

}  // namespace
}  // namespace appuitest
