#pragma once
// The base of every GPU screen: an element with a type ("SCREEN", "POPUP" or "MESSAGE"), its own
// transition and a temporary one the manager sets for one visit, a monetization flag, and a
// registry of child interfaces whose operations reset and clear call on the tracked children.
// Children are tracked as they are added through the overridden child operations (never
// retroactively) and held weakly.
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include "pimora/guiModule/gpu/StrElement.hpp"
#include "pimora/guiModule/gui/basic/ChildInterfaces.hpp"
#include "pimora/guiModule/screens/interfaces/IStrGameScreen.hpp"

namespace pimora {

class StrBasicScreen : public StrElement, public IStrGameScreen {
public:
    PLATFORM_CLASS_INFO

    // The transition is an object, or else a name resolved by StrTransitionFactory ("SKEW"
    // raises an ArgumentError).
    explicit StrBasicScreen(platform::MakeKey makeKey, const platform::String& id = {},
                            const platform::String& type = u"SCREEN",
                            const std::optional<platform::String>& transitionName = std::nullopt,
                            IStrTransitionPtr transition = nullptr);

    void init() override;
    void reset() override;
    void clear() override;
    void destroy() override;

    using Operation = ChildInterfaces::Operation;
    using TypeTest = ChildInterfaces::TypeTest;
    // The second registration of a key raises "cant submit interface more than once".
    void submitInterface(std::type_index key, TypeTest implementedBy, Operation clearOperation,
                         Operation resetOperation) {
        m_childInterfaces.submit(key, std::move(implementedBy), std::move(clearOperation), std::move(resetOperation));
    }
    template <class I>
    void submitInterface(void (I::*clearOperation)() = nullptr, void (I::*resetOperation)() = nullptr) {
        m_childInterfaces.submit<I>(clearOperation, resetOperation);
    }
    size_t trackedCount(std::type_index key) const { return m_childInterfaces.trackedCount(key); }

    virtual void setLandscapeLayout() {}
    virtual void setPortraitLayout() {}

    const platform::String& type() const override { return m_screenType; }
    IStrTransitionPtr transition() const override { return m_tempTransition ? m_tempTransition : m_transition; }
    void setTempTransition(const IStrTransitionPtr& t) { m_tempTransition = t; }
    bool initiated() const { return m_initiated; }
    bool enableMonetization() const { return m_enableMonetization; }
    void setEnableMonetization(bool value) { m_enableMonetization = value; }

    platform::DisplayObjectPtr addChild(const platform::DisplayObjectPtr& child) override;
    platform::DisplayObjectPtr addChildAt(const platform::DisplayObjectPtr& child, int index) override;
    platform::DisplayObjectPtr removeChild(const platform::DisplayObjectPtr& child, bool dispose) override;
    platform::DisplayObjectPtr removeChildAt(int index, bool dispose) override;
    void removeChildren(int beginIndex, int endIndex, bool dispose) override;
    using platform::gpu::Sprite::removeChild;
    using platform::gpu::Sprite::removeChildAt;
    using platform::gpu::Sprite::removeChildren;

private:
    bool m_initiated = false;
    platform::String m_screenType;
    IStrTransitionPtr m_transition;
    IStrTransitionPtr m_tempTransition;
    bool m_enableMonetization = false;
    ChildInterfaces m_childInterfaces;
};

using StrBasicScreenPtr = std::shared_ptr<StrBasicScreen>;

}  // namespace pimora
