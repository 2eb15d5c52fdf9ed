#pragma once
// The app lifecycle keeper: turns the hardware back key and the application's deactivation into
// the behaviour its configuration names (go back in the screen history, close the application,
// or nothing of its own), after an optional veto and before an optional callback. The back
// key's default action (leaving the application) is always prevented once the keeper listens.
//
// Its stage is the GUI module's stage as it was when the keeper was made: a keeper made before
// the module started never listens. config decides whether each listener is registered.
#include <memory>

#include "pimora/guiModule/appCheif/AppChiefConfig.hpp"
#include "pimora/guiModule/gui/interfaces/IDestroyable.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/ProcessState.hpp"

namespace platform {
class Event;
class Stage;
}  // namespace platform

namespace pimora {

class AppChief : public IDestroyable, public std::enable_shared_from_this<AppChief> {
    struct Key {};

public:
    static const platform::ClassInfo& staticClassInfo();

    // The singleton, made on first use (and again after destroy).
    static AppChief& instance();
    explicit AppChief(Key);
    ~AppChief() override;

    // Stores the configuration (a default one for null) and registers or removes the two
    // listeners: the key listener while the back behaviour is not "ignore" or onBack is set,
    // the deactivation listener likewise. Without a stage nothing is registered or removed.
    void config(AppChiefConfigPtr conf = nullptr);
    const AppChiefConfigPtr& configuration() const { return m_config; }
    bool listensToBackKey() const { return m_keyListening; }
    bool listensToDeactivate() const { return m_deactivateListening; }

    // Removes both listeners, destroys and drops the configuration, drops the stage and forgets
    // the singleton: the next instance() makes a new keeper.
    void destroy() override;

private:
    void onKeyDown(platform::Event& e);
    void onDeactivate(platform::Event& e);
    void listenKeys(bool on);
    void listenDeactivate(bool on);

    std::weak_ptr<platform::Stage> m_stage;
    AppChiefConfigPtr m_config;
    bool m_keyListening = false;
    bool m_deactivateListening = false;

    // What the class keeps for the process, a slot of platform::ProcessState.
    struct Statics {
        std::shared_ptr<AppChief> s_instance;
        void endOfSlot() { teardown(); }
    };
    static Statics& statics() { return platform::ProcessState::get<Statics>(); }
    // Stops what the class has running when its slot ends.
    static void teardown();
};

}  // namespace pimora
