/*
 * Drives the app through a fixed round trip by pairing, for each step, a condition to poll with an
 * action that sends input through a driver. Conditions and actions look up screens and widgets
 * afresh through the ScreenManager when called, so no widget pointer is held between steps. The
 * order matters: an action brings about the state that the next condition waits for, and many
 * lambdas dereference the Writer's card on the strength of an earlier step having reached it.
 */
#include "tests/appscreens/Walk.hpp"

#include "lexiquill/gui/buttons/CopyTextBtn.hpp"
#include "lexiquill/gui/buttons/CorrectionBtn.hpp"
#include "lexiquill/gui/buttons/EnrichmentBtn.hpp"
#include "lexiquill/gui/buttons/MenuBtn.hpp"
#include "lexiquill/gui/buttons/MoveToBtn.hpp"
#include "lexiquill/gui/components/ChoicesPanel.hpp"
#include "lexiquill/gui/components/EditArea.hpp"
#include "lexiquill/gui/components/menuOptions/MenuOptionsComponent.hpp"
#include "lexiquill/gui/components/menuOptions/WriterOption.hpp"
#include "lexiquill/gui/components/panels/choices/ChoicesScroller.hpp"
#include "lexiquill/gui/components/panels/choices/CorrectionItem.hpp"
#include "lexiquill/screens/EnrichmentScreen.hpp"
#include "lexiquill/screens/MainMenuScreen.hpp"
#include "lexiquill/screens/WriterScreen.hpp"
#include "lexiquill/server/descriptors/CorrectionDesc.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/animationUtils/TweenFactory.hpp"
#include "pimora/guiModule/gui/scrollers/scroller/GuiScroller.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "platform/display/Stage.hpp"
#include "platform/text/TextField.hpp"

namespace appscreenstest {

namespace {

using lexiquill::EditArea;
using pimora::ScreenManager;
using platform::String;

// Gives null when the manager is not supported yet, when the lookup throws, and when the screen
// has another type, so a condition can be polled before the screen exists.
template <class T>
std::shared_ptr<T> screenAs(const String& id) {
    if (!ScreenManager::isSupported()) return nullptr;
    try {
        return std::dynamic_pointer_cast<T>(ScreenManager::Instance().getScreenByID(id));
    } catch (...) {
        return nullptr;
    }
}

// Null while the Writer screen or its edit area is missing. The step lambdas use the result
// unchecked, so they belong after the step that waits for the Writer.
std::shared_ptr<EditArea> card() {
    auto writer = screenAs<lexiquill::WriterScreen>(lexiquill::WriterScreen::ID);
    return writer ? writer->editArea() : nullptr;
}

bool at(const String& id) { return ScreenManager::isSupported() && ScreenManager::Instance().currentScreenID() == id; }

// No card, no current correction and a correction without a type all give an empty string, so a
// comparison with "spelling" or "grammar" is simply false.
platform::String typeOf() {
    auto c = card();
    return c && c->currentCorrectionDesc ? c->currentCorrectionDesc->type.value_or(u"") : String();
}

// The bounds are taken in the object's own coordinates, whose origin need not be its top left
// corner: x = -20 and width = 100 give a local centre of 30, which is then mapped to the stage.
void tapCentre(WalkDriver& d, const platform::DisplayObject& object) {
    const auto b = object.getBounds(&object);
    const auto p = object.localToGlobal(platform::Point(b.x + b.width / 2, b.y + b.height / 2));
    d.tap(p.x, p.y);
}

}  // namespace

const String& Walk::typed() {
    static const String text = u"We will recieve a apple in order to share it: 3 < 4 & more.";
    return text;
}

// Differs from typed() only in "an apple". The walk applies the grammar suggestion alone, so
// "recieve" and "in order to" must stay as typed.
const String& Walk::corrected() {
    static const String text = u"We will recieve an apple in order to share it: 3 < 4 & more.";
    return text;
}

// The support check comes before Instance() is touched. A current screen without a parent counts
// as unsettled, as does a loading element that is still attached.
bool Walk::settled() {
    if (!ScreenManager::isSupported()) return false;
    auto& sm = ScreenManager::Instance();
    const auto current = sm.currentScreen();
    return current && current->parent() && sm.mockupLayer()->numChildren() == 0 &&
           (!sm.loadingElement() || !sm.loadingElement()->parent()) && pimora::TweenFactory::noTweensLeft();
}

// The marks come in the order spelling, grammar, style. Next and Prev go to grammar, back to
// spelling and to grammar again, so that the Enrichment screen is entered from, and returns to, a
// mark other than the first. Applying that one then leaves "style" as the current type.
std::vector<Walk::Step> Walk::steps() {
    auto menu = [] { return screenAs<lexiquill::MainMenuScreen>(lexiquill::MainMenuScreen::ID); };
    // Captured by copy in the steps, so the returned vector stays usable after this function ends;
    // the card is looked up only when a step acts.
    auto panel = [] { return card()->correctionArea(); };
    return {
        {"01-main-menu", [] { return at(lexiquill::MainMenuScreen::ID) && settled(); },
         [menu](WalkDriver& d) { tapCentre(d, *menu()->menuOptions()->writer()); }},
        {"02-writer", [] { return at(lexiquill::WriterScreen::ID) && settled(); },
         [](WalkDriver& d) { tapCentre(d, *card()->input()); }},
        {"03-focused",
         [] {
             auto c = card();
             auto stage = c->stage();
             // Until the card is on a stage there is no focus to compare, so the null test must
             // come first.
             return stage && stage->focus() == c->input()->textField() && settled();
         },
         [](WalkDriver& d) { d.type(typed()); }},
        // The card stands above the soft keyboard: the check's tap is held until it is whole again.
        {"04-typed", [] { return card()->text() == typed() && card()->showingKeybord() && settled(); },
         [](WalkDriver& d) { tapCentre(d, *card()->correctionBtn()); }},
        {"05-marked", [] { return card()->showingCorrections() && typeOf() == u"spelling" && settled(); },
         [panel](WalkDriver& d) { tapCentre(d, *panel()->nextBtn()); }},
        {"06-next", [] { return typeOf() == u"grammar" && settled(); },
         [panel](WalkDriver& d) { tapCentre(d, *panel()->prevBtn()); }},
        {"07-prev", [] { return typeOf() == u"spelling" && settled(); },
         [panel](WalkDriver& d) { tapCentre(d, *panel()->nextBtn()); }},
        {"08-grammar", [] { return typeOf() == u"grammar" && settled(); },
         [](WalkDriver& d) { tapCentre(d, *card()->enrichmentBtn()); }},
        {"09-enrichment", [] { return at(lexiquill::EnrichmentScreen::ID) && settled(); },
         [](WalkDriver& d) {
             tapCentre(d, *screenAs<lexiquill::EnrichmentScreen>(lexiquill::EnrichmentScreen::ID)->prevBtn());
         }},
        {"10-back-at-the-mark",
         [] { return at(lexiquill::WriterScreen::ID) && card()->showingCorrections() && typeOf() == u"grammar" && settled(); },
         [panel](WalkDriver& d) { tapCentre(d, *panel()->mainArea()->list()->items().front()); }},
        {"11-applied", [] { return card()->text() == corrected() && typeOf() == u"style" && settled(); },
         [](WalkDriver& d) { tapCentre(d, *card()->copyTextBtn()); }},
        {"12-copied",
         [] {
             // This is null until the popup is registered. The at() test comes first in the
             // condition below, so popup is dereferenced only once that screen is the current one.
             auto popup = screenAs<pimora::GuiBasicScreen>(u"CopyClipboardPopuop");
             return at(u"CopyClipboardPopuop") && popup->parent() == ScreenManager::Instance().popupLayer().get();
         },
         [](WalkDriver& d) { d.tap(5, 5); }},
        // Editing again, and the card stands above the keyboard once more.
        {"13-popup-closed",
         [] {
             return at(lexiquill::WriterScreen::ID) && !card()->showingCorrections() && card()->showingKeybord() &&
                    settled();
         },
         [](WalkDriver& d) { tapCentre(d, *lexiquill::Globals::menuBtn()); }},
        {"14-main-menu-again",
         [] { return at(lexiquill::MainMenuScreen::ID) && settled() && !lexiquill::Globals::menuBtn()->opened(); },
         [](WalkDriver& d) { d.escape(); }},
    };
}

}  // namespace appscreenstest
