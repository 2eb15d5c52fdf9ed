#include "pimora/guiModule/gpu/screens/StrBasicScreen.hpp"

#include <algorithm>

#include "pimora/guiModule/gpu/screens/transitions/StrTransitionFactory.hpp"
#include "platform/core/Error.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(StrBasicScreen, u"guiModule.gpu.screens::StrBasicScreen", &StrElement::staticClassInfo())

StrBasicScreen::StrBasicScreen(const platform::String& id, const platform::String& type,
                               const std::optional<platform::String>& transitionName, IStrTransitionPtr transition)
    : StrElement(id), m_screenType(type),
      m_transition(transition ? std::move(transition) : StrTransitionFactory::fromName(transitionName)) {}

void StrBasicScreen::init() { m_initiated = true; }
void StrBasicScreen::reset() { runOperations(false); }
void StrBasicScreen::clear() { runOperations(true); }

void StrBasicScreen::runOperations(bool clearing) {
    for (const Interface& i : m_interfaces) {
        const Operation& op = clearing ? i.clearOperation : i.resetOperation;
        if (!op) continue;
        const auto tracked = i.tracked;
        for (const auto& weak : tracked)
            if (auto child = weak.lock()) op(*child);
    }
}

void StrBasicScreen::submitInterface(std::type_index key, TypeTest implementedBy, Operation clearOperation,
                                     Operation resetOperation) {
    for (const Interface& i : m_interfaces)
        if (i.key == key) throw platform::Error(u"cant submit interface more than once");
    m_interfaces.push_back({key, std::move(implementedBy), std::move(clearOperation), std::move(resetOperation), {}});
}

size_t StrBasicScreen::trackedCount(std::type_index key) const {
    for (const Interface& i : m_interfaces)
        if (i.key == key) return i.tracked.size();
    return 0;
}

void StrBasicScreen::track(const platform::DisplayObjectPtr& child) {
    if (!child) return;
    for (Interface& i : m_interfaces) {
        if (!i.implementedBy(*child)) continue;
        i.tracked.push_back(child);
        std::erase_if(m_descriptors, [&](const auto& d) { return d.first.lock() == child; });
        m_descriptors.emplace_back(child, i.key);
    }
}

void StrBasicScreen::untrack(const platform::DisplayObject* child) {
    auto d = std::find_if(m_descriptors.begin(), m_descriptors.end(),
                          [&](const auto& e) { return e.first.lock().get() == child; });
    if (d == m_descriptors.end()) return;
    for (Interface& i : m_interfaces) {
        if (i.key != d->second) continue;
        auto t = std::find_if(i.tracked.begin(), i.tracked.end(), [&](const auto& w) { return w.lock().get() == child; });
        if (t != i.tracked.end()) i.tracked.erase(t);
    }
    m_descriptors.erase(d);
}

void StrBasicScreen::untrackDetached() {
    std::vector<const platform::DisplayObject*> gone;
    for (const auto& [weak, key] : m_descriptors) {
        auto child = weak.lock();
        if (!child || child->parent() != this) gone.push_back(child.get());
    }
    for (const auto* child : gone) untrack(child);
    std::erase_if(m_descriptors, [](const auto& d) { return d.first.expired(); });
}

platform::DisplayObjectPtr StrBasicScreen::addChild(const platform::DisplayObjectPtr& child) {
    track(child);
    return StrElement::addChild(child);
}

platform::DisplayObjectPtr StrBasicScreen::addChildAt(const platform::DisplayObjectPtr& child, int index) {
    track(child);
    return StrElement::addChildAt(child, index);
}

platform::DisplayObjectPtr StrBasicScreen::removeChild(const platform::DisplayObjectPtr& child, bool dispose) {
    untrack(child.get());
    return StrElement::removeChild(child, dispose);
}

platform::DisplayObjectPtr StrBasicScreen::removeChildAt(int index, bool dispose) {
    platform::DisplayObjectPtr removed = StrElement::removeChildAt(index, dispose);
    untrack(removed.get());
    return removed;
}

void StrBasicScreen::removeChildren(int beginIndex, int endIndex, bool dispose) {
    untrackDetached();
    StrElement::removeChildren(beginIndex, endIndex, dispose);
}

void StrBasicScreen::destroy() {
    StrElement::destroy();
    untrackDetached();
    m_transition.reset();
    m_interfaces.clear();
    m_descriptors.clear();
}

}  // namespace pimora
