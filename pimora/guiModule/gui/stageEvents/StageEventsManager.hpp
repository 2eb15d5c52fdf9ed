#pragma once
// Stage-level pointer fan-out: for each of seven kinds of stage pointer event a set of
// functions (each at most once, by listener identity) and one stage listener that calls them
// all, attached to GuiModuleSettings::STAGE_REF only while the set is not empty. A change of
// stage carries the listeners over (disposePrevStageEvents, then resetStage).
//
// Functions registered before there is a stage wait in their set; their stage listener is
// attached when the stage is set. A function may register or unregister functions while a
// delivery runs: the delivery walks a copy, and one added meanwhile waits for the next event.
#include <array>
#include <memory>
#include <vector>

#include "platform/core/ClassInfo.hpp"
#include "platform/events/EventDispatcher.hpp"

namespace platform {
class Stage;
}

namespace pimora {

class StageEventsManager {
public:
    static const platform::ClassInfo& staticClassInfo();
    StageEventsManager() = delete;

    // f takes the stage's pointer event ("mouseLeave" for the out set is a plain Event).
    static void registerStageMove(const platform::Listener& f) { add(Move, f); }
    static void unregisterStageMove(const platform::Listener& f) { remove(Move, f); }
    static void registerStageOut(const platform::Listener& f) { add(Out, f); }
    static void unregisterStageOut(const platform::Listener& f) { remove(Out, f); }
    static void registerStageRightClick(const platform::Listener& f) { add(RightClick, f); }
    static void unregisterStageRightClick(const platform::Listener& f) { remove(RightClick, f); }
    static void registerStageClick(const platform::Listener& f) { add(Click, f); }
    static void unregisterStageClick(const platform::Listener& f) { remove(Click, f); }
    // Attaching this set also switches the stage's double-click reporting on.
    static void registerStageDoubleClick(const platform::Listener& f) { add(DoubleClick, f); }
    static void unregisterStageDoubleClick(const platform::Listener& f) { remove(DoubleClick, f); }
    static void registerStageUp(const platform::Listener& f) { add(Up, f); }
    static void unregisterStageUp(const platform::Listener& f) { remove(Up, f); }
    static void registerStageDown(const platform::Listener& f) { add(Down, f); }
    static void unregisterStageDown(const platform::Listener& f) { remove(Down, f); }

    // Attaches the stage listener of every non-empty set to the current stage.
    static void resetStage();
    // Detaches the stage listeners of all sets from the stage they are attached to.
    static void disposePrevStageEvents();

    // How many functions a set holds, and whether its stage listener is attached (tests).
    enum Kind { Move, Out, RightClick, Click, DoubleClick, Up, Down, KindCount };
    static size_t registeredCount(Kind kind) { return sets()[kind].functions.size(); }
    static bool attached(Kind kind) { return !sets()[kind].attachedTo.expired(); }

private:
    struct Set {
        platform::String type;
        std::vector<platform::Listener> functions;
        platform::Listener stageListener;
        std::weak_ptr<platform::Stage> attachedTo;
    };
    struct All;
    static std::array<Set, KindCount>& sets();
    // The sets if they have been made (not before the first registration, nor once their slot
    // has ended): what only lets go needs no sets made for it.
    static std::array<Set, KindCount>* madeSets();
    static void add(Kind kind, const platform::Listener& f);
    static void remove(Kind kind, const platform::Listener& f);
    static void attach(Kind kind);
    static void detach(Kind kind);
    static void deliver(Kind kind, platform::Event& e);
};

}  // namespace pimora
