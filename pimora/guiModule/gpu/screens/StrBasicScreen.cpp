/*
 * Keeps a screen's tracked child interfaces in step with its display children, and settles its
 * transition when it is constructed. The child overrides tell the registry about a child and leave
 * the display work to StrElement; reset and clear then run the registered operations on what is
 * tracked. An interface therefore has to be submitted before the children that implement it are
 * added.
 */
#include "pimora/guiModule/gpu/screens/StrBasicScreen.hpp"

#include <algorithm>

#include "pimora/guiModule/gpu/screens/transitions/StrTransitionFactory.hpp"
#include "platform/core/Error.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(StrBasicScreen, u"guiModule.gpu.screens::StrBasicScreen", &StrElement::staticClassInfo())

StrBasicScreen::StrBasicScreen(platform::MakeKey makeKey, const platform::String& id, const platform::String& type,
                               const std::optional<platform::String>& transitionName, IStrTransitionPtr transition)
    : StrElement(makeKey, id),
      m_screenType(type),
      m_transition(transition ? std::move(transition) : StrTransitionFactory::fromName(transitionName)) {}

// Only records that the screen was initiated; a subclass that builds its content here has to set
// this too, or initiated() stays false.
void StrBasicScreen::init() { m_initiated = true; }
void StrBasicScreen::reset() { m_childInterfaces.runReset(); }
void StrBasicScreen::clear() { m_childInterfaces.runClear(); }

platform::DisplayObjectPtr StrBasicScreen::addChild(const platform::DisplayObjectPtr& child) {
    m_childInterfaces.track(child);
    return StrElement::addChild(child);
}

platform::DisplayObjectPtr StrBasicScreen::addChildAt(const platform::DisplayObjectPtr& child, int index) {
    m_childInterfaces.track(child);
    return StrElement::addChildAt(child, index);
}

platform::DisplayObjectPtr StrBasicScreen::removeChild(const platform::DisplayObjectPtr& child, bool dispose) {
    m_childInterfaces.untrack(child.get());
    return StrElement::removeChild(child, dispose);
}

platform::DisplayObjectPtr StrBasicScreen::removeChildAt(int index, bool dispose) {
    // The base call comes first because only its result tells which child stood at the index.
    platform::DisplayObjectPtr removed = StrElement::removeChildAt(index, dispose);
    m_childInterfaces.untrack(removed.get());
    return removed;
}

void StrBasicScreen::removeChildren(int beginIndex, int endIndex, bool dispose) {
    m_childInterfaces.untrackDetached(this);
    StrElement::removeChildren(beginIndex, endIndex, dispose);
}

void StrBasicScreen::destroy() {
    StrElement::destroy();
    m_childInterfaces.untrackDetached(this);
    m_transition.reset();
    m_childInterfaces.clear();
}

}  // namespace pimora
