#pragma once
// What the two screen managers (the display tree's and the GPU layer's) do alike around their
// own layers: the current, previous and popup-saved screens, the history and its step back, the
// first steps of a visit up to its build, the analytics report of a visit, and the hold of a
// popup asked for while a full-screen change is under way.
//
// A full-screen change (a visit of anything but a popup) is under way from its gotoScreen until
// its chain ends: its screen-change event has been dispatched, or it can go no further. A later
// full-screen change takes over and is then the one under way. The build and motion steps of a
// change work on whatever screen is current when they run, so a popup shown meanwhile would take
// them over: its visit is held instead and made right after the chain ends, over the new screen,
// and until then the current screen stays the full screen. A later popup request replaces the
// held one; clearPopup drops it.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "pimora/guiModule/screens/ScreensSettings.hpp"
#include "pimora/guiModule/screens/types/ScreenType.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/utils/TimerUtils.hpp"
#include "platform/core/String.hpp"

namespace pimora {

// The parts of a visit that need no screen type.
class ScreenNavigationBase {
public:
    // A full-screen change's chain, numbered from 1; 0 stands for a popup's.
    using Chain = uint64_t;

    std::vector<platform::String> history;
    bool keepInHistory = true;

    // Holds the visit of the popup `id` while a full-screen change is under way (`show` makes
    // it later); false, and nothing held, otherwise.
    bool holdPopup(const platform::String& type, const platform::String& id, std::function<void()> show);
    // The chain can go no further (its event dispatched, or nothing left to show). When it is the
    // change under way, the held popup is shown now.
    void chainEnded(Chain chain);
    // clearPopup: a held popup is not shown.
    void dropHeldPopup();
    // The screens are gone: no change is under way and nothing is held.
    void forgetChanges();

    // One step back in the history: with fewer than two entries the warning (logged as `logAs`),
    // otherwise the last entry is dropped and `visit` gets a copy of the one before it, which is
    // not recorded again; recording comes back on even when that visit fails.
    void back(const std::function<void(const platform::String&)>& visit, const platform::String& logAs);
    // Empties the history; a current screen ID that is not empty stays as the one entry.
    void clearHistory(const platform::String& currentID);

    // The analytics report of a visit: the flow logger, the page view and the engine's screen
    // record, with the whole seconds since the previous visit ("0" for the first).
    void reportScreen(const platform::String& sourceID, const platform::String& targetID);

    static uint32_t buildDelay();

protected:
    // A new full-screen change is under way; undone by `abandon` when its visit failed before
    // its build was due.
    Chain begin();
    void abandon(Chain chain, Chain before);
    Chain underWay() const { return m_underWay; }

    // removeScreen: a held popup of that ID is not shown.
    void forgetHeld(const platform::String& id);

private:
    Chain m_lastChain = 0;
    Chain m_underWay = 0;
    platform::String m_heldID;
    std::function<void()> m_heldPopup;
    double m_lastVisit = NAN;  // until the first visit
};

template <class Screen, class Snapshot>
class ScreenNavigation : public ScreenNavigationBase {
public:
    using ScreenPtr = std::shared_ptr<Screen>;

    // How a manager's visit differs from the other's.
    struct Steps {
        // Sets the screen's transition for this visit.
        std::function<void(Screen&)> setTransition;
        // A popup is coming: its picture when it moves in (or none); the popup layer is emptied.
        std::function<Snapshot(Screen&)> popupSnapshot;
        // The picture of the screen being left, none when it cannot be taken (never throws).
        std::function<Snapshot(Screen&)> snapshotOf;
        // The loading overlay (none: not shown).
        std::function<void()> showLoading;
        // SCREEN_BUILD_DELAY ms later, with the picture and the chain of the change.
        std::function<void(const Snapshot&, Chain)> preBuild;
    };

    ScreenPtr current, previous;
    ScreenPtr popupSavedCurrent, popupSavedPrevious;

    // The visit of `screen` (registered under `id`) up to its build: the source noted, previous
    // and current move on, the screen is initialised once and reset, its transition for this
    // visit is set, a popup saves the pair it covers, a full screen with a transition has the
    // screen it leaves pictured (without the tutorial drawing), the overlay shows, the build is
    // due SCREEN_BUILD_DELAY ms later and analytics hears of it.
    void visit(const platform::String& id, const ScreenPtr& screen, const Steps& steps) {
        const platform::String sourceID = current ? current->m_id : platform::String();
        const ScreenPtr left = current, before = previous;
        const bool popup = screen->type() == ScreenType::POPUP;
        const Chain earlier = underWay();
        const Chain chain = popup ? 0 : begin();
        previous = current;
        current = screen;
        Snapshot snapshot{};
        try {
            if (!screen->initiated()) screen->init();
            screen->reset();
            steps.setTransition(*screen);
            if (popup) {
                popupSavedCurrent = left;
                popupSavedPrevious = before;
                snapshot = steps.popupSnapshot(*screen);
            } else if (screen->transition() && left) {
                GuiModuleSettings::disableTutorialLayer();
                snapshot = steps.snapshotOf(*left);
                GuiModuleSettings::enableTutorialLayer();
            }
        } catch (...) {
            if (!popup) abandon(chain, earlier);
            throw;
        }
        if (steps.showLoading) steps.showLoading();
        TimerUtils::setTimeOut([preBuild = steps.preBuild, snapshot, chain] { preBuild(snapshot, chain); },
                               buildDelay());
        reportScreen(sourceID, id);
    }

    // Closes the shown popup: the saved pair becomes current and previous again.
    void restorePopupPair() {
        if (popupSavedCurrent) current = popupSavedCurrent;
        if (popupSavedPrevious) previous = popupSavedPrevious;
        popupSavedCurrent.reset();
        popupSavedPrevious.reset();
        dropHeldPopup();
    }
    // removeScreen: a current or previous screen of that ID is forgotten and the ID leaves the
    // history.
    void forgetScreen(const platform::String& id) {
        if (current && current->m_id == id) current.reset();
        if (previous && previous->m_id == id) previous.reset();
        std::erase(history, id);
        forgetHeld(id);
    }
    // disposeScreens.
    void forgetAll() {
        current.reset();
        previous.reset();
        history.clear();
        forgetChanges();
    }
};

}  // namespace pimora
