#include "pimora/guiModule/screens/GuiBasicScreen.hpp"

#include <algorithm>

#include "pimora/guiModule/screens/transitions/ITransitionFactory.hpp"
#include "platform/core/Error.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(GuiBasicScreen, u"guiModule.screens::GuiBasicScreen", &GuiElement::staticClassInfo())

GuiBasicScreen::GuiBasicScreen(platform::MakeKey makeKey, const platform::String& id, const platform::String& type,
                               const TransitionValue& transition)
    : GuiElement(makeKey, id), m_screenType(type), m_transition(ITransitionFactory::transition(transition)) {}

void GuiBasicScreen::init() {
    if (m_initiated) return;
    m_initiated = true;
}

void GuiBasicScreen::reset() { callOn(&Interface::resetOperation); }

void GuiBasicScreen::clear() { callOn(&Interface::clearOperation); }

void GuiBasicScreen::callOn(Operation Interface::*which) {
    // The lists as they are now: an operation may add or remove children.
    std::vector<std::pair<Operation, std::vector<std::weak_ptr<platform::DisplayObject>>>> calls;
    for (const Interface& iface : m_interfaces) {
        const Operation& op = iface.*which;
        if (!op) continue;
        auto it = m_children.find(iface.key);
        if (it == m_children.end() || it->second.empty()) continue;
        calls.emplace_back(op, it->second);
    }
    for (const auto& [op, children] : calls)
        for (const auto& weak : children)
            if (auto child = weak.lock()) op(*child);
}

void GuiBasicScreen::destroy() {
    GuiElement::destroy();
    emptyRegistry();
    removeChildren();
    m_transition.reset();
    emptyRegistry();
}

void GuiBasicScreen::emptyRegistry() {
    m_interfaces.clear();
    m_children.clear();
    m_records.clear();
}

void GuiBasicScreen::submitInterface(std::type_index key, TypeTest implementedBy, Operation clearOperation,
                                     Operation resetOperation) {
    for (const Interface& iface : m_interfaces)
        if (iface.key == key) throw platform::Error(u"cant submit interface more than once");
    m_interfaces.push_back(Interface{key, std::move(implementedBy), std::move(clearOperation),
                                     std::move(resetOperation)});
}

size_t GuiBasicScreen::trackedCount(std::type_index key) const {
    auto it = m_children.find(key);
    return it == m_children.end() ? 0 : it->second.size();
}

ITransitionPtr GuiBasicScreen::transition() const { return m_tempTransition ? m_tempTransition : m_transition; }

void GuiBasicScreen::track(const platform::DisplayObjectPtr& child) {
    if (!child) return;
    for (const Interface& iface : m_interfaces) {
        if (!iface.implementedBy || !iface.implementedBy(*child)) continue;
        m_children[iface.key].push_back(child);
        m_records.insert_or_assign(child.get(), Record{child, iface.key});
    }
}

void GuiBasicScreen::untrack(const platform::DisplayObject* child) {
    auto rec = m_records.find(child);
    if (rec == m_records.end()) return;
    const std::type_index key = rec->second.key;
    m_records.erase(rec);
    auto list = m_children.find(key);
    if (list == m_children.end()) return;
    auto& entries = list->second;
    auto first = std::find_if(entries.begin(), entries.end(), [child](const auto& weak) {
        auto held = weak.lock();
        return held.get() == child;
    });
    if (first != entries.end()) entries.erase(first);
}

platform::DisplayObjectPtr GuiBasicScreen::addChild(const platform::DisplayObjectPtr& child) {
    track(child);
    return GuiElement::addChild(child);
}

platform::DisplayObjectPtr GuiBasicScreen::addChildAt(const platform::DisplayObjectPtr& child, int index) {
    track(child);
    return GuiElement::addChildAt(child, index);
}

platform::DisplayObjectPtr GuiBasicScreen::removeChild(const platform::DisplayObjectPtr& child) {
    untrack(child.get());
    return GuiElement::removeChild(child);
}

platform::DisplayObjectPtr GuiBasicScreen::removeChildAt(int index) {
    platform::DisplayObjectPtr removed = GuiElement::removeChildAt(index);
    untrack(removed.get());
    return removed;
}

void GuiBasicScreen::removeChildren(int beginIndex, int endIndex) {
    GuiElement::removeChildren(beginIndex, endIndex);
    std::vector<const platform::DisplayObject*> gone;
    for (const auto& [key, record] : m_records) {
        auto child = record.child.lock();
        if (!child || child->parent() != this) gone.push_back(key);
    }
    for (const auto* child : gone) untrack(child);
}

}  // namespace pimora
