/*
 * Drives the screen manager through visits, history, popups and transitions on the fixture's
 * clock. Screens are submitted once and then visited by ID; time is moved forward by hand, and the
 * checks look at which layer holds a screen, what the history lists and when SCREEN_CHANGE
 * arrives. The later tests use screens that note their resets in a journal, where the listener of
 * one test also writes its announcements, so the order of the two can be compared. A visit with a
 * transition takes about 700 ms, and the waits are chosen around that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pimora/guiModule/gpu/events/ScreenEvent.hpp"
#include "pimora/guiModule/gpu/screens/StrBasicScreen.hpp"
#include "pimora/guiModule/gpu/screens/StrScreenManager.hpp"
#include "pimora/guiModule/screens/ScreensSettings.hpp"
#include "pimora/log/debug/DebugLogger.hpp"
#include "platform/core/Error.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/display/Shape.hpp"
#include "platform/gpu/Stage.hpp"
#include "tests/support/GuiFixture.hpp"
#include "tests/support/HeldPopupRows.hpp"
#include "tests/support/Pixels.hpp"

using namespace pimora;
using platform::make;
using platform::String;
namespace g = platform::gpu;
using Layer = StrScreenManager::Layer;

namespace {

class StrScreenManagerTest : public testsupport::GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        gpu = g::Stage::start(stage());
    }
    // A screen filled with one colour over the whole stage.
    StrBasicScreenPtr screen(const String& id, uint32_t argb, const String& type = u"SCREEN",
                             std::optional<String> transition = std::nullopt) {
        auto s = make<StrBasicScreen>(id, type, transition);
        // Popups are the exception to the full-stage size: they get 200 by 100, leaving the screen
        // below partly in sight.
        platform::BitmapData data(type == u"POPUP" ? 200 : stage().stageWidth(),
                                  type == u"POPUP" ? 100 : stage().stageHeight(), true, argb);
        s->addChild(make<g::Image>(g::Texture::fromBitmapData(data)));
        return s;
    }
    StrScreenManager& manager() {
        StrScreenManager& m = StrScreenManager::Instance();
        // The manager joins the GPU root when it has no parent yet, so calling this again changes
        // nothing. Instance() gives a reference, while addChild needs a shared pointer.
        if (!m.parent()) gpu->addChild(m.sharedAs<StrScreenManager>());
        return m;
    }
    static bool on(StrScreenManager& m, Layer l, const platform::DisplayObjectPtr& o) {
        // Looks at the direct parent, so a screen nested deeper in the layer does not count, and a
        // null object is simply not there.
        return o && o->parent() == m.layer(l).get();
    }
    g::StagePtr gpu;
};

}  // namespace

TEST_F(StrScreenManagerTest, AVisitWithATransitionFollowsTheTimeline) {
    // Asked before manager() runs, because that call puts the manager on the GPU root and turns
    // the answer to true.
    EXPECT_FALSE(StrScreenManager::isSupported());
    StrScreenManager& m = manager();
    EXPECT_TRUE(StrScreenManager::isSupported());
    EXPECT_EQ(m.currentScreenID(), std::nullopt);
    auto a = screen(u"A", 0xFFFF0000);
    auto b = screen(u"B", 0xFF0000FF);
    m.submitScreen(a);
    m.submitScreen(b);
    std::vector<std::pair<double, std::optional<String>>> changes;
    m.addEventListener(gpu::ScreenEvent::SCREEN_CHANGE, [&](platform::Event& e) {
        // The time is stored with the ID so that the delay from the visit to the event can be
        // worked out later.
        changes.emplace_back(now(), static_cast<gpu::ScreenEvent&>(e).ScreenID);
    });

    // The first visit has nothing to snapshot: it shows at the build, the event at once.
    const double t0 = now();
    m.gotoScreen(u"A", String(u"SWEEP_LEFT"));
    EXPECT_FALSE(m.layer(Layer::Loading)->numChildren() == 0);  // the overlay is on
    rt().advance(200);
    ASSERT_EQ(changes.size(), 1u);
    // Exact, as there is no motion to wait for: the event comes with the build at 200 ms.
    EXPECT_EQ(changes[0].first - t0, 200);
    EXPECT_TRUE(on(m, Layer::Content, a));
    EXPECT_EQ(m.layer(Layer::Loading)->numChildren(), 0);

    // The second: overlay, 200 ms build, 400 ms the motion starts, about 700 ms the event.
    const double t1 = now();
    m.gotoScreen(u"B", String(u"SWEEP_LEFT"));
    EXPECT_GT(m.layer(Layer::Loading)->numChildren(), 0);
    rt().advance(200);
    EXPECT_TRUE(on(m, Layer::Content, b));
    EXPECT_EQ(m.layer(Layer::Mockup)->numChildren(), 1);  // the snapshot of A
    EXPECT_EQ(m.layer(Layer::Loading)->numChildren(), 0);
    // The new screen is already in the content layer but hidden, and the snapshot stands in for
    // the old one until the motion begins.
    EXPECT_FALSE(b->visible());
    rt().advance(200);
    EXPECT_TRUE(b->visible());
    EXPECT_NEAR(b->x(), stage().stageWidth(), 1);  // a left sweep comes in from the right
    // This brings the visit to 550 ms, between the start of the motion at 400 and its end near
    // 700, so x must lie strictly between the two ends and no second event may have come.
    rt().advance(150);
    EXPECT_GT(b->x(), 0);
    EXPECT_LT(b->x(), stage().stageWidth());
    ASSERT_TRUE(screenshot((std::filesystem::path(TEST_BINARY_PATH).parent_path() / "screenshots" / "gpu" / "sweep_midway.png").string()));
    EXPECT_EQ(changes.size(), 1u);
    // Ends at 800 ms, past the event. The screen must then rest at exactly 0 and the snapshot be
    // gone.
    rt().advance(250);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_NEAR(changes[1].first - t1, 700, 40);
    EXPECT_EQ(changes[1].second, String(u"B"));
    EXPECT_EQ(b->x(), 0);
    EXPECT_EQ(m.layer(Layer::Mockup)->numChildren(), 0);
}

TEST_F(StrScreenManagerTest, HistoryBackPopupsAndMisuse) {
    StrScreenManager& m = manager();
    for (const char16_t* id : {u"A", u"B", u"C", u"D"}) m.submitScreen(screen(id, 0xFF808080));
    auto popup = screen(u"P", 0xFF00FF00, u"POPUP");
    m.submitScreen(popup);
    // The manager is reached through a shared instance, so the history is emptied to give the
    // lists below a known start.
    m.clearHistory();
    EXPECT_TRUE(m.history().empty());

    // The three visits are asked for without letting time pass between them, and the history still
    // records them all in order.
    for (const char16_t* id : {u"A", u"B", u"C"}) m.gotoScreen(id);
    rt().advance(300);
    // Takes C off the history and visits B again without adding a second B, which leaves A and B.
    m.back();
    rt().advance(300);
    EXPECT_EQ(m.history(), (std::vector<String>{u"A", u"B"}));
    EXPECT_EQ(m.currentScreenID(), String(u"B"));
    m.gotoScreen(u"D");
    // Checked before the clock moves: an entry is made when the visit is asked for, not when the
    // screen has come.
    EXPECT_EQ(m.history(), (std::vector<String>{u"A", u"B", u"D"}));
    rt().advance(300);

    // A popup enters the history; back re-visits the screen before it; the popup layer keeps
    // its content until clearPopup.
    m.gotoScreen(u"P");
    rt().advance(500);
    EXPECT_TRUE(on(m, Layer::Popup, popup));
    EXPECT_EQ(m.history().back(), u"P");
    m.back();
    rt().advance(500);
    EXPECT_EQ(m.currentScreenID(), String(u"D"));
    EXPECT_TRUE(on(m, Layer::Popup, popup));
    m.clearPopup();
    EXPECT_EQ(m.layer(Layer::Popup)->numChildren(), 0);

    // An unknown screen is recorded, then refused.
    EXPECT_THROW(m.gotoScreen(u"nowhere"), platform::Error);
    EXPECT_EQ(m.history().back(), u"nowhere");
    // removeScreen takes the ID out of the history too.
    m.removeScreen(u"nowhere");
    // The history was A, B, D, nowhere. Removing an ID that was never submitted is accepted and
    // still cleans its entry, and removing B from the middle joins A to D.
    m.removeScreen(u"B");
    EXPECT_EQ(m.history(), (std::vector<String>{u"A", u"D"}));
    // Later visits record as before.
    m.gotoScreen(u"C");
    m.removeScreen(u"A");
    m.submitScreen(screen(u"X", 0xFF000000));
    m.gotoScreen(u"X");
    EXPECT_EQ(m.history(), (std::vector<String>{u"D", u"C", u"X"}));
    // Lets the pending visits finish before the lookups. A removed screen is reported by an
    // exception, not by a null pointer.
    rt().advance(500);
    EXPECT_THROW(m.getScreenByID(u"A"), platform::Error);
    EXPECT_EQ(m.getScreenByID(u"X")->id(), u"X");
}

TEST_F(StrScreenManagerTest, TheGpuScreenLiesUnderTheDisplayTreeAndAStillLayerDrawsNothing) {
    StrScreenManager& m = manager();
    m.submitScreen(screen(u"A", 0xFFFF0000));
    m.gotoScreen(u"A");
    // The timeline test sees a first visit done at 200 ms, so the screen is up by now.
    rt().advance(300);
    auto overlay = make<platform::Shape>();
    overlay->graphics().beginFill(0x00FF00, 1);
    overlay->graphics().drawRect(0, 0, 50, 50);
    overlay->graphics().endFill();
    stage().addChild(overlay);
    ASSERT_TRUE(stage().render());
    cairo_surface_t* s = stage().renderer().surface();
    EXPECT_EQ(testsupport::surfaceRgb(s, 10, 10), 0x00FF00u);
    EXPECT_EQ(testsupport::surfaceRgb(s, 100, 100), 0xFF0000u);
    // Nothing has changed since the last frame, so a second render has to report that it drew
    // nothing.
    EXPECT_FALSE(stage().render());
}

namespace {

// A GPU screen that notes its resets in a journal and may run a step in its reset.
class JournalScreen : public StrBasicScreen {
public:
    // The key is supplied by make, so callers begin with the ID. The journal is borrowed, not
    // owned, and has to outlive the screen.
    JournalScreen(platform::MakeKey makeKey, const String& id, const String& type, std::optional<String> transition,
                  std::vector<std::string>* journal)
        : StrBasicScreen(makeKey, id, type, transition), m_journal(journal) {}
    void reset() override {
        // The base reset runs first, then the entry is written, then the extra step. The entry is
        // therefore in the journal even when that step changes the manager.
        StrBasicScreen::reset();
        m_journal->push_back(platform::toUtf8(id()) + ":reset");
        if (onReset) onReset();
    }
    // May be empty, in which case the reset just notes itself. What it captures must live until it
    // is cleared or the screen is gone.
    std::function<void()> onReset;

private:
    std::vector<std::string>* m_journal;
};

class StrScreenManagerVisitsTest : public StrScreenManagerTest {
protected:
    // Unlike screen(), this submits the screen as well. By default it has a transition, so the
    // visits are long enough for something to happen during them.
    std::shared_ptr<JournalScreen> journalScreen(const String& id, const String& type = u"SCREEN",
                                                 std::optional<String> transition = String(u"SWEEP_LEFT")) {
        auto s = make<JournalScreen>(id, type, transition, &journal);
        platform::BitmapData data(type == u"POPUP" ? 200 : stage().stageWidth(),
                                  type == u"POPUP" ? 100 : stage().stageHeight(), true, 0xFF336699);
        s->addChild(make<g::Image>(g::Texture::fromBitmapData(data)));
        manager().submitScreen(s);
        return s;
    }
    void show(const String& id) {
        manager().gotoScreen(id);
        // Longer than the 700 ms or so of a transition, so the screen has come and been announced
        // on return.
        rt().advance(800);
    }
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(StrScreenManagerVisitsTest, BackSurvivesAScreenThatChangesTheHistoryWhileItComes) {
    // IDs too long to sit inside the string object, so that the entry freed below takes its
    // text with it; the flow logger reads the ID after the screen's reset.
    DebugLogger::CACHE_LOG = true;
    StrScreenManager& m = manager();
    journalScreen(u"FirstLongScreen");
    auto b = journalScreen(u"SecondLongScreen");
    journalScreen(u"ThirdLongScreen");
    std::vector<std::optional<String>> changes;
    m.addEventListener(gpu::ScreenEvent::SCREEN_CHANGE,
                       [&](platform::Event& e) { changes.push_back(static_cast<gpu::ScreenEvent&>(e).ScreenID); });
    show(u"FirstLongScreen");
    show(u"SecondLongScreen");
    show(u"ThirdLongScreen");
    b->onReset = [&m] { m.clearHistory(); };  // frees the entry back() is going to
    m.back();
    // Taken off once back() has returned and before the clock moves, so the clearing happens
    // during that call and not in a later reset.
    b->onReset = nullptr;
    rt().advance(800);
    EXPECT_EQ(m.currentScreenID(), String(u"SecondLongScreen"));
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), String(u"SecondLongScreen"));
    // FirstLongScreen went with the clearing, and the screen that was on its way is the one entry
    // left.
    EXPECT_EQ(m.history(), (std::vector<String>{u"SecondLongScreen"}));
    const String log = DebugLogger::extractCurrentLog();
    // The target ID in the log must be intact, though the history entry it came from was freed
    // during the reset.
    EXPECT_NE(log.find(u"{TargetScreenID:SecondLongScreen, SourceScreenID:ThirdLongScreen,"), String::npos)
        << platform::toUtf8(log);
}

// A popup asked for while a full-screen change is under way waits for that change to be
// announced, whenever it is asked for; closing it shows the new screen.
TEST_F(StrScreenManagerVisitsTest, APopupAskedForDuringAChangeOpensOverTheNewScreenOnceItIsAnnounced) {
    StrScreenManager& m = manager();
    journalScreen(u"A");
    auto b = journalScreen(u"B");
    auto p = journalScreen(u"P", u"POPUP", std::nullopt);
    m.addEventListener(gpu::ScreenEvent::SCREEN_CHANGE, [&](platform::Event&) {
        // Goes into the same journal as the resets, which is what makes their order comparable.
        journal.push_back("announced:" + platform::toUtf8(m.currentScreenID().value_or(u"")));
    });
    for (const double at : testsupport::kPopupAskedAt) {
        SCOPED_TRACE(at);
        show(u"A");
        // Dropped after A has come, so the entries that remain belong to the change to B and the
        // popup.
        journal.clear();
        const double t0 = now();
        m.gotoScreen(u"B");
        rt().advance(at);
        m.gotoScreen(u"P");
        // Before 700 ms the change is still under way, so the popup waits and B stays the current
        // screen. After that it opens at once.
        EXPECT_EQ(m.currentScreenID(), String(at < 700 ? u"B" : u"P"));
        // Runs to 1600 ms after the change began, whenever the popup was asked for: at 100 ms this
        // waits another 1500.
        rt().advance(t0 + 1600 - now());
        EXPECT_TRUE(on(m, Layer::Content, b));
        EXPECT_TRUE(b->visible());
        EXPECT_TRUE(on(m, Layer::Popup, p));
        EXPECT_EQ(m.currentScreenID(), String(u"P"));
        const auto announced = std::find(journal.begin(), journal.end(), "announced:B");
        const auto popupCame = std::find(journal.begin(), journal.end(), "P:reset");
        // Both iterators point into the same vector, so the smaller one is the earlier entry. The
        // first test makes sure the announcement was found at all.
        EXPECT_TRUE(announced != journal.end() && announced < popupCame) << ::testing::PrintToString(journal);
        // Closing the popup hands the current screen back to B and leaves the layer empty for the
        // next round.
        m.clearPopup();
        EXPECT_EQ(m.currentScreenID(), String(u"B"));
        EXPECT_FALSE(on(m, Layer::Popup, p));
    }
}

TEST_F(StrScreenManagerVisitsTest, AHeldPopupFollowsALaterChangeGivesWayToALaterPopupAndClearPopupDropsIt) {
    StrScreenManager& m = manager();
    journalScreen(u"A");
    journalScreen(u"B");
    journalScreen(u"C");
    auto p = journalScreen(u"P", u"POPUP", std::nullopt);
    auto q = journalScreen(u"Q", u"POPUP", std::nullopt);
    for (const testsupport::HeldPopupRow& row : testsupport::kHeldPopupRows) {
        SCOPED_TRACE(row.name);
        show(u"A");
        m.gotoScreen(u"B");
        // At 100 ms the change to B is under way, so the popup asked for next is held. The row's
        // own step follows at 200 ms, still within that change.
        rt().advance(100);
        m.gotoScreen(u"P");
        rt().advance(100);
        switch (row.then) {
            case testsupport::HeldPopupRow::ChangeToC: m.gotoScreen(u"C"); break;
            case testsupport::HeldPopupRow::PopupQ: m.gotoScreen(u"Q"); break;
            case testsupport::HeldPopupRow::ClearPopup: m.clearPopup(); break;
        }
        // Right after the step P is not current in any row: it is still held, replaced or dropped.
        EXPECT_NE(m.currentScreenID(), String(u"P"));
        // Leaves room for two transitions of about 700 ms in a row and for a popup after them.
        rt().advance(2000);
        auto shown = m.getScreenByID(row.shown);
        EXPECT_TRUE(on(m, Layer::Content, shown));
        EXPECT_TRUE(shown->visible());
        // A row without a popup has a null pointer here, which must be tested before it becomes a
        // String. Both popups are then expected to be off the layer.
        EXPECT_EQ(on(m, Layer::Popup, p), row.popup && String(row.popup) == u"P");
        EXPECT_EQ(on(m, Layer::Popup, q), row.popup && String(row.popup) == u"Q");
        EXPECT_EQ(m.currentScreenID(), String(row.popup ? row.popup : row.shown));
        // Done in every row, even with no popup open, where the call must leave the shown screen
        // current.
        m.clearPopup();
        EXPECT_EQ(m.currentScreenID(), String(row.shown));
        EXPECT_EQ(m.layer(Layer::Popup)->numChildren(), 0);
    }
}
