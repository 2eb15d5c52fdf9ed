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
#include "pimora/guiModule/screens/interfaces/IStrGameScreen.hpp"

namespace pimora {

class StrBasicScreen : public StrElement, public IStrGameScreen {
public:
    PLATFORM_CLASS_INFO

    // The transition is an object, or else a name resolved by StrTransitionFactory ("SKEW"
    // raises an ArgumentError).
    explicit StrBasicScreen(const platform::String& id = {}, const platform::String& type = u"SCREEN",
                            const std::optional<platform::String>& transitionName = std::nullopt,
                            IStrTransitionPtr transition = nullptr);

    void init() override;
    void reset() override;
    void clear() override;
    void destroy() override;

    using Operation = std::function<void(platform::DisplayObject&)>;
    using TypeTest = std::function<bool(platform::DisplayObject&)>;
    // The second registration of a key raises "cant submit interface more than once".
    void submitInterface(std::type_index key, TypeTest implementedBy, Operation clearOperation, Operation resetOperation);
    template <class I>
    void submitInterface(void (I::*clearOperation)() = nullptr, void (I::*resetOperation)() = nullptr) {
        auto call = [](void (I::*op)()) -> Operation {
            if (!op) return {};
            return [op](platform::DisplayObject& child) {
                if (auto* typed = dynamic_cast<I*>(&child)) (typed->*op)();
            };
        };
        submitInterface(std::type_index(typeid(I)),
                        [](platform::DisplayObject& child) { return dynamic_cast<I*>(&child) != nullptr; },
                        call(clearOperation), call(resetOperation));
    }
    size_t trackedCount(std::type_index key) const;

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
    struct Interface {
        std::type_index key;
        TypeTest implementedBy;
        Operation clearOperation;
        Operation resetOperation;
        std::vector<std::weak_ptr<platform::DisplayObject>> tracked;
    };
    void track(const platform::DisplayObjectPtr& child);
    void untrack(const platform::DisplayObject* child);
    void untrackDetached();
    void runOperations(bool clearing);

    bool m_initiated = false;
    platform::String m_screenType;
    IStrTransitionPtr m_transition;
    IStrTransitionPtr m_tempTransition;
    bool m_enableMonetization = false;
    std::vector<Interface> m_interfaces;
    // child -> the interface it was last tracked under
    std::vector<std::pair<std::weak_ptr<platform::DisplayObject>, std::type_index>> m_descriptors;
};

using StrBasicScreenPtr = std::shared_ptr<StrBasicScreen>;

}  // namespace pimora
