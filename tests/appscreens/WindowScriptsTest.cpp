// The Translator's language list (71 rows with 3 pixels between them) in a window, moved as a
// person moves it: wheel notches and drags with the pointer on a row or between two rows, drags
// with pauses, and a drag right after a flick. Each script is a row of the table; after every
// step the list's position is checked. The Writer's tap sequence through the Enrichment screen
// and back, then Escape, checks the screen after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "lexiquill/gui/buttons/EnrichmentBtn.hpp"
#include "lexiquill/gui/buttons/MoveToBtn.hpp"
#include "lexiquill/gui/components/ChooseLang.hpp"
#include "lexiquill/gui/components/ChooseLangBtn.hpp"
#include "lexiquill/gui/components/EditArea.hpp"
#include "lexiquill/gui/components/TranslatorEditArea.hpp"
#include "lexiquill/gui/components/menuOptions/MenuOptionsComponent.hpp"
#include "lexiquill/gui/components/menuOptions/TranslatorOption.hpp"
#include "lexiquill/gui/components/menuOptions/WriterOption.hpp"
#include "lexiquill/gui/buttons/CorrectionBtn.hpp"
#include "lexiquill/gui/buttons/DisplayKeyboardBtn.hpp"
#include "lexiquill/gui/components/ChoicesPanel.hpp"
#include "lexiquill/server/descriptors/CorrectionDesc.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/text/TextField.hpp"
#include "lexiquill/screens/EnrichmentScreen.hpp"
#include "lexiquill/screens/LangPopup.hpp"
#include "lexiquill/screens/MainMenuScreen.hpp"
#include "lexiquill/screens/TranslatorScreen.hpp"
#include "lexiquill/screens/WriterScreen.hpp"
#include "pimora/animationUtils/TweenFactory.hpp"
#include "pimora/guiModule/gui/scrollers/scroller/GuiScroller.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "platform/display/Stage.hpp"
#include "tests/appscreens/WindowRun.hpp"

namespace appscreenstest {
namespace {

using pimora::ScreenManager;
using platform::String;

template <class T>
std::shared_ptr<T> screenAs(const String& id) {
    return std::dynamic_pointer_cast<T>(ScreenManager::Instance().getScreenByID(id));
}

bool at(const String& id) { return ScreenManager::Instance().currentScreenID() == id; }

void tapCentre(WalkDriver& d, const platform::DisplayObject& object) {
    const auto b = object.getBounds(&object);
    const auto p = object.localToGlobal(platform::Point(b.x + b.width / 2, b.y + b.height / 2));
    d.tap(p.x, p.y);
}

pimora::GuiScroller& list() { return *screenAs<lexiquill::LangPopup>(u"LangPopup")->scroll(); }
double listY() { return list().list()->y(); }
bool idle() { return Walk::settled() && pimora::TweenFactory::noTweensLeft(); }

// Stage places over the list: the pointer's x, the middle of the row nearest the viewport's
// middle, and the middle of the 3-pixel gap under that row.
double pointerX() {
    const auto& l = list();
    return l.localToGlobal(platform::Point(l.viewport().width / 2, 0)).x;
}
double viewportMiddle() {
    const auto& l = list();
    return l.localToGlobal(platform::Point(0, l.viewport().height / 2)).y;
}
platform::Rectangle rowNearTheMiddle() {
    auto& l = list();
    const auto stage = l.stage();
    platform::Rectangle best;
    double distance = 1e9;
    for (int32_t i = l.firstAttached(); i >= 0 && i < l.lastAttached(); ++i) {
        const auto b = l.items()[i]->getBounds(stage);
        const double d = std::abs(b.y + b.height / 2 - viewportMiddle());
        if (d < distance) {
            distance = d;
            best = b;
        }
    }
    return best;
}
double onARow() { return std::round(rowNearTheMiddle().y + rowNearTheMiddle().height / 2); }
double betweenRows() {
    return std::floor(rowNearTheMiddle().bottom()) + 1;  // the gap's middle pixel
}

// One script: steps that act on the list, each followed by its check.
struct Pointer {
    double pressedAt = 0;  // the pointer's stage y at the press
    double listAtPress = 0;
    double y = 0;          // the pointer's stage y now
    double listBefore = 0;
    uint32_t positionBefore = 0;
    std::string failure;
};

struct ListStep {
    std::string what;
    std::function<bool()> ready;                      // null: the list is idle
    std::function<void(SdlDriver&, Pointer&)> act;
    std::function<void(Pointer&, const std::string&)> check;
};

// The rest range of the list's y, and the few pixels the window's catch-up takes the list on
// in its direction each time an item comes in or goes.
double lowest() { return list().viewport().height - list().fullHeight(); }
constexpr double kCatchUp = 4;
void expectAtRest(const std::string& where) {
    EXPECT_GE(listY(), lowest() - kCatchUp) << where;
    EXPECT_LE(listY(), kCatchUp) << where;
}

ListStep press(const char* what, std::function<double()> where, bool duringAGlide = false) {
    return {what, duringAGlide ? std::function<bool()>([] { return !pimora::TweenFactory::noTweensLeft(); }) : nullptr,
            [where](SdlDriver& d, Pointer& p) {
                p.y = p.pressedAt = where();
                d.press(pointerX(), p.y);
            },
            [duringAGlide](Pointer& p, const std::string& where) {
                p.listAtPress = listY();
                if (duringAGlide) {
                    // The press ends the glide at its end: a whole number in the rest range.
                    EXPECT_TRUE(pimora::TweenFactory::noTweensLeft()) << where;
                    EXPECT_EQ(listY(), std::trunc(listY())) << where;
                    expectAtRest(where);
                } else {
                    EXPECT_EQ(listY(), p.listBefore) << where;
                }
            }};
}

ListStep drag(double by) {
    return {"drag by " + std::to_string(static_cast<int>(by)), nullptr,
            [by](SdlDriver& d, Pointer& p) {
                p.y += by;
                d.dragTo(pointerX(), p.y, 4, 10, false);
            },
            [](Pointer& p, const std::string& where) {
                // Inside the rest range the list follows the pointer.
                EXPECT_NEAR(listY(), p.listAtPress + (p.y - p.pressedAt), kCatchUp) << where;
            }};
}

ListStep pause(int ms) {
    auto until = std::make_shared<double>(0);
    return {"pause " + std::to_string(ms) + " ms",
            [until, ms] {
                if (*until == 0) *until = platform::getTimer() + ms;
                return platform::getTimer() >= *until;
            },
            [](SdlDriver&, Pointer&) {}, [](Pointer& p, const std::string& where) {
                EXPECT_NEAR(listY(), p.listAtPress + (p.y - p.pressedAt), kCatchUp) << where;
            }};
}

ListStep release() {
    return {"release", nullptr, [](SdlDriver& d, Pointer& p) { d.release(pointerX(), p.y); },
            [](Pointer&, const std::string& where) {
                EXPECT_FALSE(list().dragging()) << where;
                expectAtRest(where);
            }};
}

// A flick: fast moves by `by`, then the release; the list glides on.
ListStep flick(double by) {
    return {"flick by " + std::to_string(static_cast<int>(by)), nullptr,
            [by](SdlDriver& d, Pointer& p) {
                p.y = p.pressedAt = onARow();
                d.press(pointerX(), p.y);
                p.y += by;
                d.dragTo(pointerX(), p.y, 5, 12, true);
            },
            nullptr};
}

ListStep wheel(int notches, std::function<double()> where) {
    return {"wheel " + std::to_string(notches), nullptr,
            [notches, where](SdlDriver& d, Pointer& p) {
                p.y = where();
                d.moveTo(pointerX(), p.y);
                d.wheel(notches);
            },
            [notches](Pointer& p, const std::string& where) {
                // Three lines a notch: the position moves by 3 per notch (one more or less for the
                // window's catch-up pixels), and the list with it.
                const int expected = std::clamp<int>(static_cast<int>(p.positionBefore) - 3 * notches, 0, 100);
                EXPECT_NEAR(static_cast<double>(list().relativePosition()), expected, 1.0) << where;
                EXPECT_NE(listY(), p.listBefore) << where;
            }};
}

struct Script {
    const char* name;
    bool fromTheTop;  // else from the 16th row, with room both ways
    std::vector<ListStep> steps;
};

std::vector<Script> scripts() {
    return {
        {"wheel on a row", true, {wheel(-1, onARow), wheel(-1, onARow), wheel(-1, onARow), wheel(1, onARow)}},
        {"wheel between rows",
         true,
         {wheel(-1, betweenRows), wheel(-1, betweenRows), wheel(-1, betweenRows), wheel(1, betweenRows)}},
        {"drag from a row with pauses",
         false,
         {press("press on a row", onARow), drag(-40), pause(400), drag(-80), pause(400), drag(60), release()}},
        {"drag from between rows",
         false,
         {press("press between rows", betweenRows), drag(-60), drag(-60), drag(100), release()}},
        {"drag on a row right after a flick",
         false,
         {flick(-180), press("press on a row during the glide", onARow, true), drag(60), drag(-30), release()}},
        {"drag between rows right after a flick",
         false,
         {flick(150), press("press between rows during the glide", betweenRows, true), drag(-60), release()}},
    };
}

class WindowListTest : public WindowAppTest {};

TEST_F(WindowListTest, TheLanguageListMovesWithEveryNotchAndDrag) {
    auto host = openApp("450x800");
    SdlDriver driver(*host);
    std::vector<Walk::Step> steps = {
        {"main menu", [] { return ScreenManager::isSupported() && at(lexiquill::MainMenuScreen::ID) && Walk::settled(); },
         [](WalkDriver& d) {
             tapCentre(d, *screenAs<lexiquill::MainMenuScreen>(lexiquill::MainMenuScreen::ID)->menuOptions()->translator());
         }},
        {"translator", [] { return at(u"TranslatorScreen") && Walk::settled(); },
         [](WalkDriver& d) {
             tapCentre(d, *screenAs<lexiquill::TranslatorScreen>(u"TranslatorScreen")->card()->chooseLang()->lang1Btn());
         }},
    };
    Pointer pointer;
    for (const Script& script : scripts()) {
        const bool top = script.fromTheTop;
        steps.push_back({std::string(script.name) + ": start", [] { return at(u"LangPopup") && idle(); },
                         [top](WalkDriver&) {
                             // From the top, or moved down in steps to about the 16th row.
                             list().resetPosition();
                             if (!top)
                                 for (double y = -30; y > -1000; y -= 30) list().list()->setY(y);
                         }});
        for (const ListStep& step : script.steps) {
            const std::string where = std::string(script.name) + ", " + step.what;
            auto ready = step.ready ? step.ready : std::function<bool()>(idle);
            steps.push_back({where, ready, [&pointer, act = step.act](WalkDriver& d) {
                                 pointer.listBefore = listY();
                                 pointer.positionBefore = list().relativePosition();
                                 act(static_cast<SdlDriver&>(d), pointer);
                             }});
            if (!step.check) continue;
            // Checked once the step's events have come and the list rests (a glide or a drag in
            // progress counts as resting for the press and the moves).
            steps.push_back({where + ": check", [] { return !list().dragging() ? idle() : true; },
                             [&pointer, check = step.check, where](WalkDriver&) { check(pointer, where); }});
        }
    }
    const StepsRun run = runSteps(*host, driver, steps, 20000, 50);
    EXPECT_EQ(run.stuck, "");
    EXPECT_EQ(run.ran, steps.size());
}

// The Writer's road through the Enrichment screen and back, by taps, then Escape: the screen
// (and the Writer card's mode and correction) after every step.
std::shared_ptr<lexiquill::EditArea> card() {
    return screenAs<lexiquill::WriterScreen>(lexiquill::WriterScreen::ID)->editArea();
}
String shownType() {
    auto c = card();
    return c && c->showingCorrections() && c->currentCorrectionDesc ? c->currentCorrectionDesc->type.value_or(u"")
                                                                       : String();
}

struct TapStep {
    std::string what;
    std::function<void(SdlDriver&)> act;
    String screen;      // where the step leads
    String correction;  // on the Writer: the correction shown ("" for edit mode)
};

TapStep toTheWriter() {
    return {"the Writer option",
            [](SdlDriver& d) {
                tapCentre(d, *screenAs<lexiquill::MainMenuScreen>(lexiquill::MainMenuScreen::ID)->menuOptions()->writer());
            },
            lexiquill::WriterScreen::ID, u""};
}
// Editing, the text typed on the first visit, then the check.
TapStep check() {
    return {"the keyboard button, then the check",
            [](SdlDriver& d) {
                auto c = card();
                if (c->text().empty()) {
                    tapCentre(d, *c->input());
                    d.type(Walk::typed());
                } else {
                    tapCentre(d, *c->closeBtn());
                }
                platform::Runtime::instance().setTimeout(1500, [&d] { tapCentre(d, *card()->correctionBtn()); });
            },
            lexiquill::WriterScreen::ID, u"spelling"};
}
TapStep next() {
    return {"Next", [](SdlDriver& d) { tapCentre(d, *card()->correctionArea()->nextBtn()); }, lexiquill::WriterScreen::ID,
            u"grammar"};
}
TapStep theGrammarMark() {
    return {"a tap on the grammar mark",
            [](SdlDriver& d) {
                auto& field = *card()->input()->textField();
                const auto box = field.getCharBoundaries(static_cast<long>(Walk::typed().find(u"a apple")));
                const auto p = field.localToGlobal(platform::Point(box->x + box->width / 2, box->y + box->height / 2));
                d.tap(p.x, p.y);
            },
            lexiquill::WriterScreen::ID, u"grammar"};
}
TapStep enrichment() {
    return {"Enrichment", [](SdlDriver& d) { tapCentre(d, *card()->enrichmentBtn()); }, lexiquill::EnrichmentScreen::ID,
            u""};
}
TapStep corrections(int taps) {
    return {taps == 1 ? "Corrections" : "Corrections, twice",
            [taps](SdlDriver& d) {
                auto& button = *screenAs<lexiquill::EnrichmentScreen>(lexiquill::EnrichmentScreen::ID)->prevBtn();
                const auto b = button.getBounds(&button);
                const auto p = button.localToGlobal(platform::Point(b.x + b.width / 2, b.y + b.height / 2));
                for (int i = 0; i < taps; ++i)
                    platform::Runtime::instance().setTimeout(120 * i + 1, [&d, p] { d.tap(p.x, p.y); });
            },
            lexiquill::WriterScreen::ID, u"grammar"};
}
TapStep escape(const String& to, const String& correction = u"") {
    return {"Escape", [](SdlDriver& d) { d.escape(); }, to, correction};
}

struct TapScript {
    const char* name;
    std::vector<TapStep> steps;
};

class WindowWriterTest : public WindowAppTest {};

TEST_F(WindowWriterTest, BackFromTheEnrichmentScreenAtTheMarkThenEscapeGoesToTheMainMenu) {
    const String menu = lexiquill::MainMenuScreen::ID;
    const TapScript scripts[] = {
        {"grammar by Next", {toTheWriter(), check(), next(), enrichment(), corrections(1), escape(menu)}},
        {"grammar by a tap on its mark",
         {toTheWriter(), check(), theGrammarMark(), enrichment(), corrections(1), escape(menu)}},
        {"Corrections tapped twice", {toTheWriter(), check(), next(), enrichment(), corrections(2), escape(menu)}},
        {"Escape on the Enrichment screen",
         {toTheWriter(), check(), next(), enrichment(), escape(lexiquill::WriterScreen::ID), escape(menu)}},
    };
    auto host = openApp("450x800");
    SdlDriver driver(*host);
    std::vector<Walk::Step> steps;
    for (const TapScript& script : scripts) {
        for (const TapStep& step : script.steps) {
            const std::string where = std::string(script.name) + ", " + step.what;
            steps.push_back({where, [] { return ScreenManager::isSupported() && idle(); },
                             [act = step.act](WalkDriver& d) { act(static_cast<SdlDriver&>(d)); }});
            // Checked once the screen has settled there and, on the Writer, the card shows the
            // mode, or after 4 s in any case.
            auto since = std::make_shared<double>(-1);
            steps.push_back({where + ": check",
                             [since, screen = step.screen, correction = step.correction] {
                                 if (*since < 0) *since = platform::getTimer();
                                 const bool there = ScreenManager::Instance().currentScreenID() == screen &&
                                                    (screen != lexiquill::WriterScreen::ID || shownType() == correction);
                                 return (idle() && there) || platform::getTimer() - *since > 4000;
                             },
                             [where, screen = step.screen, correction = step.correction](WalkDriver&) {
                                 EXPECT_EQ(platform::toUtf8(ScreenManager::Instance().currentScreenID()),
                                           platform::toUtf8(screen))
                                     << where;
                                 if (screen == lexiquill::WriterScreen::ID)
                                     EXPECT_EQ(platform::toUtf8(shownType()), platform::toUtf8(correction)) << where;
                             }});
        }
    }
    const StepsRun run = runSteps(*host, driver, steps, 20000, 50);
    EXPECT_EQ(run.stuck, "");
    EXPECT_EQ(run.ran, steps.size());
}

}  // namespace
}  // namespace appscreenstest
