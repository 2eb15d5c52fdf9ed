#pragma once
// What a transition may be given as: nothing, a name, a display-tree transition object, a GPU
// transition object, or a dynamic value (a text is a name; anything else names nothing).
#include <memory>
#include <optional>

#include "pimora/guiModule/screens/interfaces/IStrTransition.hpp"
#include "pimora/guiModule/screens/interfaces/ITransition.hpp"
#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

namespace pimora {

class TransitionValue {
public:
    TransitionValue() = default;
    TransitionValue(std::nullptr_t) {}
    TransitionValue(platform::String name) : m_name(std::move(name)) {}
    TransitionValue(const char16_t* name) {
        if (name) m_name = platform::String(name);
    }
    TransitionValue(const platform::Value& value) {
        if (value.isString()) m_name = value.asString();
    }
    template <class T>
        requires(std::is_base_of_v<ITransition, T> || std::is_base_of_v<IStrTransition, T>)
    TransitionValue(const std::shared_ptr<T>& object) {
        if constexpr (std::is_base_of_v<ITransition, T>) m_transition = object;
        if constexpr (std::is_base_of_v<IStrTransition, T>) m_strTransition = object;
    }

    const std::optional<platform::String>& name() const { return m_name; }
    const ITransitionPtr& transition() const { return m_transition; }
    const IStrTransitionPtr& strTransition() const { return m_strTransition; }

private:
    std::optional<platform::String> m_name;
    ITransitionPtr m_transition;
    IStrTransitionPtr m_strTransition;
};

}  // namespace pimora
