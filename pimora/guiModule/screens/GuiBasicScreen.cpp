/*
 * Keeps the registry of child interfaces in step with the display list by pairing each child
 * operation with a tracking call. Reset and clear then reach the tracked children through that
 * registry, without walking the display list.
 */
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
    // No method here lowers the flag again, destroy included.
    m_initiated = true;
}

void GuiBasicScreen::reset() { m_childInterfaces.runReset(); }

void GuiBasicScreen::clear() { m_childInterfaces.runClear(); }

void GuiBasicScreen::destroy() {
    GuiElement::destroy();
    m_childInterfaces.clear();
    removeChildren();
    m_transition.reset();
    m_childInterfaces.clear();
}

// Reading does not use up the temporary transition; it stays in force until setTempTransition is
// called again.
ITransitionPtr GuiBasicScreen::transition() const { return m_tempTransition ? m_tempTransition : m_transition; }

platform::DisplayObjectPtr GuiBasicScreen::addChild(const platform::DisplayObjectPtr& child) {
    m_childInterfaces.track(child);
    return GuiElement::addChild(child);
}

platform::DisplayObjectPtr GuiBasicScreen::addChildAt(const platform::DisplayObjectPtr& child, int index) {
    m_childInterfaces.track(child);
    return GuiElement::addChildAt(child, index);
}

platform::DisplayObjectPtr GuiBasicScreen::removeChild(const platform::DisplayObjectPtr& child) {
    m_childInterfaces.untrack(child.get());
    return GuiElement::removeChild(child);
}

platform::DisplayObjectPtr GuiBasicScreen::removeChildAt(int index) {
    // Removal comes first because the returned pointer is what identifies the child to untrack.
    platform::DisplayObjectPtr removed = GuiElement::removeChildAt(index);
    m_childInterfaces.untrack(removed.get());
    return removed;
}

void GuiBasicScreen::removeChildren(int beginIndex, int endIndex) {
    // The base call does not return what it removed, so the registry is cleaned afterwards, once
    // those children are detached.
    GuiElement::removeChildren(beginIndex, endIndex);
    m_childInterfaces.untrackDetached(this);
}

}  // namespace pimora
