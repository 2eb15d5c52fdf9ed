#pragma once
// The base of every screen: an element with a type, a transition (its own, or a temporary one
// the screen manager sets for one visit), a flag for the per-screen ads hooks and a registry of
// child interfaces. Children are tracked as they are added through the overridden child
// operations, under every registered interface they implement, and reset and clear call the
// interface's operations on them. An interface is registered before the children that
// implement it are added; children added earlier are never tracked.
//
// Interfaces are C++ types: submitInterface<I>(&I::clearOp, &I::resetOp), either member may be
// null (nothing is called). Interfaces are visited in registration order. Tracked children are
// held weakly: the container owns them.
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "pimora/guiModule/gui/basic/ChildInterfaces.hpp"
#include "pimora/guiModule/gui/basic/GuiElement.hpp"
#include "pimora/guiModule/screens/interfaces/IGameScreen.hpp"
#include "pimora/guiModule/screens/transitions/TransitionValue.hpp"

namespace pimora {

class GuiBasicScreen : public GuiElement, public IGameScreen {
public:
    PLATFORM_CLASS_INFO

    // The empty ID asks for an automatic one. The transition goes through
    // ITransitionFactory.transition: a name, an object, or none ("NONE", "" and unknown names
    // give none).
    explicit GuiBasicScreen(platform::MakeKey makeKey, const platform::String& id = {},
                            const platform::String& type = u"SCREEN", const TransitionValue& transition = {});

    // --- life cycle
    // Marks the screen initiated; nothing the second time. Subclasses build their content in
    // their own init and call this one.
    void init() override;
    // Every visit: the reset operation of each registered interface on its tracked children.
    void reset() override;
    // When left for another full screen: the clear operations likewise.
    void clear() override;
    // The element's destroy (removing every child), then the registry is emptied, the
    // children removed and the own transition dropped.
    void destroy() override;

    // --- the child-interface registry
    // A type test and the two operations of an interface (either may be empty: nothing is
    // called). The second registration of a key raises the plain error "cant submit interface
    // more than once".
    using Operation = ChildInterfaces::Operation;
    using TypeTest = ChildInterfaces::TypeTest;
    void submitInterface(std::type_index key, TypeTest implementedBy, Operation clearOperation,
                         Operation resetOperation) {
        m_childInterfaces.submit(key, std::move(implementedBy), std::move(clearOperation), std::move(resetOperation));
    }
    template <class I>
    void submitInterface(void (I::*clearOperation)() = nullptr, void (I::*resetOperation)() = nullptr) {
        m_childInterfaces.submit<I>(clearOperation, resetOperation);
    }
    // How many entries the interface's list holds (a child added twice counts twice).
    size_t trackedCount(std::type_index key) const { return m_childInterfaces.trackedCount(key); }
    template <class I>
    size_t trackedCount() const {
        return trackedCount(std::type_index(typeid(I)));
    }

    // --- layouts for subclasses; nothing calls them
    virtual void setLandscapeLayout() {}
    virtual void setPortraitLayout() {}

    // --- properties
    const platform::String& type() const override { return m_screenType; }
    // The temporary transition when set, else the own one.
    ITransitionPtr transition() const override;
    // Sets, or with null clears, the transition of the next visit.
    void setTempTransition(const ITransitionPtr& transition) { m_tempTransition = transition; }
    bool enableMonetization() const { return m_enableMonetization; }
    void setEnableMonetization(bool value) { m_enableMonetization = value; }
    bool initiated() const { return m_initiated; }

    // --- child operations that keep the tracked children up to date
    platform::DisplayObjectPtr addChild(const platform::DisplayObjectPtr& child) override;
    platform::DisplayObjectPtr addChildAt(const platform::DisplayObjectPtr& child, int index) override;
    platform::DisplayObjectPtr removeChild(const platform::DisplayObjectPtr& child) override;
    platform::DisplayObjectPtr removeChildAt(int index) override;
    void removeChildren(int beginIndex = 0, int endIndex = 0x7fffffff) override;

private:
    bool m_initiated = false;
    platform::String m_screenType;
    ITransitionPtr m_transition;
    ITransitionPtr m_tempTransition;
    bool m_enableMonetization = false;
    ChildInterfaces m_childInterfaces;
};

using GuiBasicScreenPtr = std::shared_ptr<GuiBasicScreen>;

}  // namespace pimora
