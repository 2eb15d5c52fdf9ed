/*
 * Fans stage pointer events out to registered functions, with one long-lived stage listener per
 * kind standing between the stage and the set. add and remove keep a set and its stage listener in
 * step: the first function attaches the listener and removing the last detaches it. The sets live
 * in one process slot, and making that slot hooks GuiModuleSettings, so a stage change detaches
 * from the old stage and attaches the non-empty sets to the new one. An event then reaches
 * deliver, which calls the set's live functions in registration order.
 */
#include "pimora/guiModule/gui/stageEvents/StageEventsManager.hpp"
#include "platform/core/ProcessState.hpp"

#include <algorithm>

#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/MouseEvent.hpp"

namespace pimora {

const platform::ClassInfo& StageEventsManager::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.gui.stageEvents::StageEventsManager");
    return info;
}

// The sets, a slot of the process state; at its end each set leaves the stage.
struct StageEventsManager::All {
    std::array<Set, KindCount> sets = make();
    // A change of stage carries the attached listeners over.
    All() { GuiModuleSettings::setStageHooks(&disposePrevStageEvents, &resetStage); }
    void endOfSlot() {
        for (int k = 0; k < KindCount; ++k) {
            detach(Kind(k));
            sets[k].functions.clear();
        }
    }
    static std::array<Set, KindCount> make() {
        std::array<Set, KindCount> s;
        // The order must match Kind, because the index is cast to it: index 4 is DoubleClick there
        // and DOUBLE_CLICK here.
        const char16_t* types[KindCount] = {platform::MouseEvent::MOUSE_MOVE, platform::EventType::MOUSE_LEAVE,
                                            platform::MouseEvent::RIGHT_CLICK, platform::MouseEvent::CLICK,
                                            platform::MouseEvent::DOUBLE_CLICK, platform::MouseEvent::MOUSE_UP,
                                            platform::MouseEvent::MOUSE_DOWN};
        for (int k = 0; k < KindCount; ++k) {
            s[k].type = types[k];
            // Captures the index, not the set, because s is a local that is returned; deliver
            // looks the set up again when an event comes.
            s[k].stageListener = platform::Listener([k](platform::Event& e) { deliver(Kind(k), e); });
        }
        return s;
    }
};

std::array<StageEventsManager::Set, StageEventsManager::KindCount>& StageEventsManager::sets() {
    return platform::ProcessState::get<All>().sets;
}

std::array<StageEventsManager::Set, StageEventsManager::KindCount>* StageEventsManager::madeSets() {
    All* all = platform::ProcessState::find<All>();
    return all ? &all->sets : nullptr;
}

void StageEventsManager::add(Kind kind, const platform::Listener& f) {
    Set& set = sets()[kind];
    // Only an empty set needs attaching. Without a stage attach does nothing, and the function
    // waits in the set for resetStage.
    if (set.functions.empty()) attach(kind);
    for (const auto& g : set.functions)
        if (g.sameAs(f)) return;
    set.functions.push_back(f);
}

void StageEventsManager::remove(Kind kind, const platform::Listener& f) {
    if (!madeSets()) return;
    Set& set = sets()[kind];
    auto it = std::find_if(set.functions.begin(), set.functions.end(),
                           [&](const platform::Listener& g) { return g.sameAs(f); });
    // An unknown function must leave before the detach test, and end() must not be erased.
    if (it == set.functions.end()) return;
    set.functions.erase(it);
    if (set.functions.empty()) detach(kind);
}

void StageEventsManager::attach(Kind kind) {
    const auto& stage = GuiModuleSettings::STAGE_REF();
    if (!stage) return;
    Set& set = sets()[kind];
    // A stage that has died locks to null, so there is nothing to remove. The same stage returns
    // early and a different one loses the listener first, so the listener sits on one stage at a
    // time.
    if (auto previous = set.attachedTo.lock()) {
        if (previous == stage) return;
        previous->removeEventListener(set.type, set.stageListener);
    }
    stage->addEventListener(set.type, set.stageListener);
    // detach does not switch this back off.
    if (kind == DoubleClick) stage->setDoubleClickEnabled(true);
    set.attachedTo = stage;
}

void StageEventsManager::detach(Kind kind) {
    Set& set = sets()[kind];
    // The functions stay in the set, so attach can bring them back later. A second detach finds no
    // stage and does nothing.
    if (auto stage = set.attachedTo.lock()) stage->removeEventListener(set.type, set.stageListener);
    set.attachedTo.reset();
}

void StageEventsManager::resetStage() {
    if (!GuiModuleSettings::STAGE_REF() || !madeSets()) return;
    for (int k = 0; k < KindCount; ++k)
        if (!sets()[k].functions.empty()) attach(Kind(k));
}

void StageEventsManager::disposePrevStageEvents() {
    if (!madeSets()) return;
    for (int k = 0; k < KindCount; ++k) detach(Kind(k));
}

void StageEventsManager::deliver(Kind kind, platform::Event& e) {
    Set& set = sets()[kind];
    // Functions whose bound object is gone leave the set here.
    std::erase_if(set.functions, [](const platform::Listener& f) { return f.expired(); });
    // Reached when expiry rather than remove emptied the set, so the stage listener is let go
    // here.
    if (set.functions.empty()) {
        detach(kind);
        return;
    }
    // Functions may change the set while they run, which would invalidate iteration over the set
    // itself.
    const std::vector<platform::Listener> snapshot = set.functions;
    for (const auto& f : snapshot) {
        // If A and B are registered and A unregisters B during this event, B is still in the copy
        // but is skipped here.
        const bool stillThere = std::any_of(set.functions.begin(), set.functions.end(),
                                            [&](const platform::Listener& g) { return g.sameAs(f); });
        if (stillThere) f(e);
    }
}

}  // namespace pimora
