/*
 * Runs a screen change as a chain of callbacks: gotoScreen() hands its steps to the navigation
 * state, preBuild() clears the ads and may wait for an interstitial, and build() fills the layers
 * and sets the timers for the motion. The chain number is passed along all of these and has to
 * reach chainEnded(), because popups asked for in the meantime are held until then. Steps that run
 * later hold the manager weakly and give up when it is gone. The loading overlay and the popups
 * draw on the same dimming rectangle.
 */
#include "pimora/guiModule/screens/ScreenManager.hpp"

#include <algorithm>
#include <cmath>

#include "pimora/guiModule/ads/PimoraAdsManager.hpp"
#include "pimora/guiModule/ads/ScreenAdsManager.hpp"
#include "pimora/guiModule/gpu/screens/StrScreenManager.hpp"
#include "pimora/guiModule/gui/alignment/enum/GuiElementAlignmentMethods.hpp"
#include "pimora/guiModule/gui/animations/GuiAnimationSheet.hpp"
#include "pimora/guiModule/gui/interfaces/CurrentScreen.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"
#include "pimora/guiModule/screens/ScreenEvent.hpp"
#include "pimora/guiModule/screens/ScreensSettings.hpp"
#include "pimora/guiModule/screens/transitions/ITransitionFactory.hpp"
#include "pimora/guiModule/screens/types/ScreenType.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/settings/GuiModuleStatus.hpp"
#include "pimora/log/Logger.hpp"
#include "pimora/utils/BitmapTools.hpp"
#include "pimora/utils/ShapeFactory.hpp"
#include "pimora/utils/TimerUtils.hpp"
#include "platform/display/Stage.hpp"

namespace pimora {

using platform::String;

PLATFORM_DEFINE_CLASS_INFO(ScreenManager, u"guiModule.screens::ScreenManager", &GuiElement::staticClassInfo())

ScreenManager& ScreenManager::Instance() { return *InstancePtr(); }

// Key is a private type, so code outside the class cannot name it to make a second manager through
// platform::make.
std::shared_ptr<ScreenManager> ScreenManager::InstancePtr() {
    return platform::ProcessState::shared<ScreenManager>([] { return platform::make<ScreenManager>(Key{}); });
}

bool ScreenManager::isSupported() { return static_cast<bool>(platform::ProcessState::findShared<ScreenManager>()); }

// Looks the managers up instead of calling InstancePtr(), so that asking for the ID does not
// create one. When this manager exists but has no screen, the result is an empty string and not
// none.
std::optional<String> ScreenManager::globalCurrentScreenID() {
    if (auto manager = platform::ProcessState::findShared<ScreenManager>()) return manager->currentScreenID();
    if (StrScreenManager::isSupported()) return StrScreenManager::Instance().currentScreenID();
    return String();
}

// The elements' view of the current screen (see CurrentScreen).
std::optional<String> CurrentScreen::id() { return ScreenManager::globalCurrentScreenID(); }

ScreenManager::ScreenManager(platform::MakeKey makeKey, Key) : GuiElement(makeKey, String()) {}

void ScreenManager::postConstruct() {
    GuiElement::postConstruct();
    m_mainWindow = platform::make<platform::Sprite>();
    m_backgroundLayer = platform::make<platform::Sprite>();
    m_contentLayer = platform::make<platform::Sprite>();
    m_mockupLayer = platform::make<platform::Sprite>();
    m_popupLayer = platform::make<platform::Sprite>();
    m_messageLayer = platform::make<platform::Sprite>();
    m_loadingLayer = platform::make<platform::Sprite>();
    // Each addChild puts its layer above the ones before, so the order of this list is the
    // stacking order.
    for (const auto& layer : {m_backgroundLayer, m_contentLayer, m_mockupLayer, m_popupLayer, m_messageLayer,
                              m_loadingLayer})
        m_mainWindow->addChild(layer);
    addChild(m_mainWindow);
    const auto& stage = GuiModuleSettings::STAGE_REF();
    // Read once: snapshots and both dimming rectangles take their size from these bounds, and a
    // later change of the stage size does not reach them. Without a stage they keep their default.
    if (stage) m_bounds = platform::Rectangle(0, 0, stage->stageWidth(), stage->stageHeight());
}

std::shared_ptr<ScreenManager> ScreenManager::self() { return sharedAs<ScreenManager>(); }

// --- registry

void ScreenManager::submitScreen(const std::shared_ptr<platform::DisplayObject>& object) {
    // A null object fails the cast too. The ID check below dereferences screen, so it relies on
    // exception() leaving the method.
    auto screen = std::dynamic_pointer_cast<GuiBasicScreen>(object);
    if (!screen)
        logger()->exception(u"Game screen must also implement 'IGameScreen' interface!", u"ScreenManager");
    if (screen->m_id.empty()) logger()->exception(u"Game screen must have an ID!", u"ScreenManager");
    if (m_screens.count(screen->m_id))
        logger()->warn(u"Screen with ID '" + screen->m_id + u"' already exists! overwriting.", u"ScreenManager");
    // Replacing an entry changes the registry alone; if the old screen is the current one, m_nav
    // goes on pointing at it until the next change.
    m_screens[screen->m_id] = screen;
}

void ScreenManager::removeScreen(const String& id) {
    auto it = m_screens.find(id);
    // An unknown ID is ignored here, while getScreenByID() and gotoScreen() report it.
    if (it == m_screens.end()) return;
    m_screens.erase(it);
    // An ID left in the history would make a later back() fail on a screen that is gone.
    m_nav.forgetScreen(id);
}

GuiBasicScreenPtr ScreenManager::getScreenByID(const String& id) const {
    auto it = m_screens.find(id);
    if (it == m_screens.end()) logger()->exception(u"no such screen: \"" + id + u"\"", u"ScreenManager");
    return it->second;
}

void ScreenManager::disposeScreens() {
    for (const auto& layer : {m_backgroundLayer, m_contentLayer, m_popupLayer, m_loadingLayer, m_messageLayer})
        emptyLayer(*layer);
    m_nav.forgetAll();
    // Moved into a local map first, so that a destroy() which submits or removes screens works on
    // the emptied registry and cannot upset the loop. The clear() is needed because a moved-from
    // map is valid but not guaranteed to be empty.
    auto screens = std::move(m_screens);
    m_screens.clear();
    for (auto& [id, screen] : screens) screen->destroy();
}

void ScreenManager::emptyLayer(platform::Sprite& layer) { layer.removeChildren(); }

// --- navigation

String ScreenManager::currentScreenID() const { return m_nav.current ? m_nav.current->m_id : String(); }

void ScreenManager::gotoScreen(const String& id, const TransitionValue& transition, bool forceShowLoading) {
    auto found = m_screens.find(id);
    if (found == m_screens.end())
        logger()->exception(u"Screen with ID '" + id + u"' doesnt exists!", u"ScreenManager");
    GuiBasicScreenPtr screen = found->second;

    std::weak_ptr<ScreenManager> weak = self();
    // True only for a popup asked for while a chain is under way. The closure copies its
    // arguments, since the caller's references may be gone when it runs, and it looks the ID up
    // again, so a screen replaced in the meantime is shown in its new form.
    if (m_nav.holdPopup(screen->type(), id, [weak, id, transition, forceShowLoading] {
            if (auto manager = weak.lock()) manager->gotoScreen(id, transition, forceShowLoading);
        }))
        return;

    // Repeated visits are recorded as well: A, B, A leaves three entries, and back() then drops
    // the last one and shows B. The flag is false during back(), which keeps B from being added a
    // second time.
    if (m_nav.keepInHistory && screen->type() == ScreenType::SCREEN) m_nav.history.push_back(id);

    Navigation::Steps steps;
    // Captures the caller's reference, so it must run before gotoScreen() returns. Of these steps
    // only preBuild holds the manager weakly and copies what it needs, which lets it run later.
    steps.setTransition = [&transition](GuiBasicScreen& s) { s.setTempTransition(ITransitionFactory::transition(transition)); };
    steps.popupSnapshot = [this](GuiBasicScreen& popup) {
        // A nearly invisible fill over the bounds, so that the snapshot covers them whole.
        platform::Graphics& g = popup.graphics();
        g.beginFill(0, 0.01);
        g.drawRect(m_bounds.x, m_bounds.y, m_bounds.width, m_bounds.height);
        g.endFill();
        // Without a transition no picture is taken, and build() then shows the popup without
        // motion.
        platform::BitmapPtr snapshot = popup.transition() ? snapshotOf(popup) : nullptr;
        // Wipes the popup's own graphics completely, so anything the popup has drawn straight into
        // them goes together with the fill.
        g.clear();
        emptyLayer(*m_popupLayer);
        return snapshot;
    };
    steps.snapshotOf = [this](GuiBasicScreen& left) { return snapshotOf(left); };
    // Left unset when the caller wants no overlay for this change.
    if (forceShowLoading) steps.showLoading = [this] { showLoading(); };
    steps.preBuild = [weak](const platform::BitmapPtr& snapshot, Navigation::Chain chain) {
        if (auto manager = weak.lock()) manager->preBuild(snapshot, chain);
    };
    m_nav.visit(id, screen, steps);
}

platform::BitmapPtr ScreenManager::snapshotOf(platform::DisplayObject& screen) {
    try {
        platform::BitmapPtr shot = BitmapTools::CreateSubBitmap(screen, m_bounds);
        // A bitmap without data counts as a failure and ends in the same null as an exception.
        if (shot && shot->bitmapData()) return shot;
    } catch (...) {
        // A screen that cannot be drawn changes without motion.
    }
    return nullptr;
}

void ScreenManager::preBuild(const platform::BitmapPtr& snapshot, Navigation::Chain chain) {
    std::weak_ptr<ScreenManager> weak = self();
    clearAllAds([weak, snapshot, chain] {
        auto manager = weak.lock();
        if (!manager) return;
        // Read once the ads are cleared and not captured earlier, because another change may have
        // moved the previous screen by then.
        GuiBasicScreenPtr prev = manager->m_nav.previous;
        if (prev && prev->enableMonetization()) {
            // A rectangle separate from dimmingRect(): a display object has one parent, so using
            // the shared one here would pull it out of the loading overlay.
            if (!manager->m_adsFadeRect)
                manager->m_adsFadeRect = ShapeFactory::createRect(manager->m_bounds.width, manager->m_bounds.height,
                                                                  ScreensSettings::LOADING_FADE_COLOR,
                                                                  ScreensSettings::LOADING_ALPHA);
            // Added to the main window itself, above all six layers, so it covers the loading
            // overlay too.
            manager->m_mainWindow->addChild(manager->m_adsFadeRect);
            manager->showInterstitialScreenAds(prev->m_id, [weak, snapshot, chain] {
                auto m = weak.lock();
                if (!m) return;
                // Overlapping changes share this rectangle, and the first callback to finish may
                // already have taken it out.
                if (m->m_adsFadeRect && m->m_adsFadeRect->parent() == m->m_mainWindow.get())
                    m->m_mainWindow->removeChild(m->m_adsFadeRect);
                m->build(snapshot, chain);
            });
        } else {
            manager->build(snapshot, chain);
        }
    });
}

// Made at first use and kept from then on; adding it to a layer takes it away from the layer that
// had it.
platform::BitmapPtr ScreenManager::dimmingRect() {
    if (!m_fadeRect)
        m_fadeRect = ShapeFactory::createRect(m_bounds.width, m_bounds.height, ScreensSettings::LOADING_FADE_COLOR,
                                              ScreensSettings::LOADING_ALPHA);
    return m_fadeRect;
}

void ScreenManager::build(const platform::BitmapPtr& snapshot, Navigation::Chain chain) {
    GuiBasicScreenPtr current = m_nav.current;
    GuiBasicScreenPtr prev = m_nav.previous;
    // The screen can be removed while the delays run. The chain still has to end, or a popup held
    // for it would go on waiting.
    if (!current) return m_nav.chainEnded(chain);
    const String type = current->type();
    const uint32_t delay = Navigation::buildDelay();
    std::weak_ptr<ScreenManager> weak = self();

    // Only a full screen clears its predecessor; under a popup or a message the earlier screen
    // stays as it is. The snapshot was taken before, so the motion still has its picture.
    if (prev && type == ScreenType::SCREEN) prev->clear();

    if (type == ScreenType::SCREEN) {
        // Hidden while it is put in place. The branch without motion shows it again below; with
        // motion, making it visible is left to the transition's In.
        current->setVisible(false);
        clearAllAds([weak, current] {
            auto manager = weak.lock();
            if (!manager) return;
            emptyLayer(*manager->m_contentLayer);
            manager->m_contentLayer->addChild(current);
            if (current->enableMonetization()) manager->showInnerScreenAds(current->m_id);
        });
    } else if (type == ScreenType::MESSAGE) {
        emptyLayer(*m_messageLayer);
        m_messageLayer->addChild(current);
    }

    // The motion moves the snapshot in the mockup layer, and the live popup joins the popup layer
    // when the motion is over.
    if (type == ScreenType::POPUP && current->transition() && snapshot) {
        TimerUtils::setTimeOut(
            [weak, current, snapshot] {
                auto manager = weak.lock();
                if (!manager) return;
                manager->m_popupLayer->addChild(manager->dimmingRect());
                current->setVisible(true);
                ITransitionPtr transition = current->transition();
                if (transition) {
                    transition->In(snapshot, ScreensSettings::TRANSITION_TIME, [weak, current] {
                        auto m = weak.lock();
                        if (!m) return;
                        // The popup goes up before the mockup layer is emptied, so there is no gap
                        // between the picture and the real one.
                        m->m_popupLayer->addChild(current);
                        emptyLayer(*m->m_mockupLayer);
                    });
                }
                // Ends the transition given for this visit. It has to come after transition() was
                // read above, which would otherwise no longer return that one.
                current->setTempTransition(nullptr);
                manager->m_mockupLayer->addChild(snapshot);
            },
            delay);
    } else if (type == ScreenType::POPUP) {
        TimerUtils::setTimeOut(
            [weak, current] {
                auto manager = weak.lock();
                if (!manager) return;
                // Added before the popup, so that it lies behind it.
                manager->m_popupLayer->addChild(manager->dimmingRect());
                current->setVisible(true);
                manager->m_popupLayer->addChild(current);
                emptyLayer(*manager->m_mockupLayer);
            },
            delay);
    } else if (prev && current->transition() && snapshot) {
        // Put up at once and not after the delay: when a full screen is replaced, the old one is
        // already cleared and the new one still hidden, so this picture fills the space until the
        // motion starts.
        m_mockupLayer->addChild(snapshot);
        TimerUtils::setTimeOut(
            [weak, snapshot, chain] {
                auto manager = weak.lock();
                if (!manager) return;
                // Asked for again instead of captured, since a newer call may have changed the
                // current screen during the delay.
                GuiBasicScreenPtr screen = manager->m_nav.current;
                ITransitionPtr transition = screen ? screen->transition() : nullptr;
                if (!transition) {
                    // Overtaken by a change without motion: this picture must not stay over it.
                    if (snapshot->parent() == manager->m_mockupLayer.get()) manager->m_mockupLayer->removeChild(snapshot);
                    return manager->m_nav.chainEnded(chain);
                }
                // The end of In empties the mockup layer and announces the change. Out gets the
                // same duration and no callback, so nothing waits for it separately.
                transition->In(screen, ScreensSettings::TRANSITION_TIME, [weak, chain] {
                    auto m = weak.lock();
                    if (!m) return;
                    emptyLayer(*m->m_mockupLayer);
                    m->announce(chain);
                });
                transition->Out(snapshot, ScreensSettings::TRANSITION_TIME, nullptr);
                screen->setTempTransition(nullptr);
            },
            delay);
    } else {
        // Also reached by the first screen, by one without a transition and by one whose snapshot
        // failed. The change is announced at once, with no further delay.
        current->setVisible(true);
        // Must come before announce(): a listener or a released popup may start a change with its
        // own overlay, which clearing afterwards would remove. That is also why this branch
        // returns early.
        clearLoading();
        announce(chain);
        return;
    }
    // Runs when the timers are set and not when they fire, so the overlay does not stay up for the
    // motion.
    clearLoading();
}

// Listeners run while the chain is still open, so a popup they ask for is held and then shown by
// chainEnded(), provided this chain is still the one under way.
void ScreenManager::announce(Navigation::Chain chain) {
    raiseScreenChange();
    m_nav.chainEnded(chain);
}

void ScreenManager::raiseScreenChange() {
    if (!hasEventListener(ScreenEvent::SCREEN_CHANGE)) return;
    std::optional<String> id;
    if (m_nav.current) id = m_nav.current->m_id;
    dispatchEvent(std::make_shared<ScreenEvent>(ScreenEvent::SCREEN_CHANGE, id));
}

void ScreenManager::back() {
    // Uses the defaults of gotoScreen(), so a step back runs with the screen's own transition and
    // shows the loading overlay.
    m_nav.back([this](const String& id) { gotoScreen(id); }, u"ScreenManager");
}

void ScreenManager::clearHistory() { m_nav.clearHistory(currentScreenID()); }

void ScreenManager::clearPopup() {
    m_nav.restorePopupPair();
    emptyLayer(*m_popupLayer);
}

void ScreenManager::center() {
    const double tw = GuiModuleSettings::STAGE_TARGET_WIDTH;
    const double th = GuiModuleSettings::STAGE_TARGET_HEIGHT;
    const double w = GuiModuleSettings::STAGE_WIDTH;
    const double h = GuiModuleSettings::STAGE_HEIGHT;
    const double sf = GuiModuleSettings::SCALING_FACTOR();
    const auto& stage = GuiModuleSettings::STAGE_REF();
    if (!stage) return;
    // A stage wider in proportion than the design is centred along x, otherwise along y; the other
    // coordinate is left alone. With a design of 800 by 600, a stage of 1600 by 900 and a factor
    // of 1.5, 1.33 < 1.78 gives x = (1600 - 1200) * 0.5 = 200.
    if (tw / th < w / h)
        setX((stage->stageWidth() - tw * sf) * 0.5);
    else
        setY((stage->stageHeight() - th * sf) * 0.5);
}

// --- loading overlay

void ScreenManager::showLoading(const String& text, const String& alignment) {
    // Starting from an empty layer gives a fixed order: dimming at the bottom, then the element,
    // the animation and the text.
    clearLoading();
    m_loadingLayer->addChild(dimmingRect());
    if (m_loading) {
        m_loadingLayer->addChild(m_loading);
        m_loading->setAlign(GuiElementAlignmentMethods::STAGE_MIDDLE_CENTER);
    }
    if (m_loadingAnim) {
        m_loadingLayer->addChild(m_loadingAnim);
        m_loadingAnim->setAlign(GuiElementAlignmentMethods::STAGE_MIDDLE_CENTER);
        m_loadingAnim->play(true);
    }
    if (m_loadingText) {
        m_loadingText->setText(text);
        m_loadingLayer->addChild(m_loadingText);
        m_loadingText->setAlign(alignment);
    }
}

void ScreenManager::clearLoading() {
    emptyLayer(*m_loadingLayer);
    if (m_loadingAnim) m_loadingAnim->stop();
}

void ScreenManager::submitLoading(const std::shared_ptr<GuiElement>& element) {
    if (m_loading) {
        m_loading->destroy();
        if (m_loading->parent() == m_loadingLayer.get()) m_loadingLayer->removeChild(m_loading);
    }
    m_loading = element;
    // Null is accepted: the old element is gone and later overlays come without one.
    if (!m_loading) return;
    m_loadingLayer->addChild(m_loading);
    m_loading->setAlign(GuiElementAlignmentMethods::STAGE_MIDDLE_CENTER);
}

void ScreenManager::setLoadingAnim(const std::shared_ptr<GuiAnimationSheet>& animation) { m_loadingAnim = animation; }

void ScreenManager::makeLoadingText() {
    m_loadingText = platform::make<GuiTextQuick>(String(), m_loadingTextSize, m_loadingTextColor, m_loadingTextFont);
}

void ScreenManager::setLoadingText(const String& message, const String& alignment) {
    if (!m_loadingText) makeLoadingText();
    // Adds the label alone; the dimming rectangle is put up by showLoading().
    if (m_loadingText->parent() != m_loadingLayer.get()) m_loadingLayer->addChild(m_loadingText);
    m_loadingText->setText(message);
    m_loadingText->setAlign(alignment);
}

void ScreenManager::setupLoadingText(uint32_t size, const String& font, uint32_t color) {
    m_loadingTextSize = size;
    m_loadingTextFont = font;
    m_loadingTextColor = color;
    // With no label yet the style is just stored, and makeLoadingText() picks it up later.
    if (!m_loadingText) return;
    if (m_loadingText->parent() == m_loadingLayer.get()) m_loadingLayer->removeChild(m_loadingText);
    m_loadingText->destroy();
    // The new label starts with empty text, which setLoadingText() or showLoading() fills in.
    makeLoadingText();
}

// --- ads hooks

void ScreenManager::clearAllAds(Callback then) { PimoraAdsManager::clearAllAds(std::move(then)); }

void ScreenManager::showInterstitialScreenAds(const String& screenID, Callback then) {
    ScreenAdsManager::Instance().showInterstitialScreenAds(screenID, std::move(then));
}

void ScreenManager::showInnerScreenAds(const String& screenID) { ScreenAdsManager::Instance().showInnerScreenAds(screenID); }

void ScreenManager::submitAd(const String& screenID, const String& adKey, const std::any& adData,
                             const String& monetizationID, const String& type) {
    ScreenAdsManager::Instance().submitAd(screenID, adKey, adData, monetizationID, type);
}

// Goes to the same PimoraAdsManager that clearAllAds() uses, while submitAd() hands its data to
// ScreenAdsManager.
void ScreenManager::submitAdManager(const std::shared_ptr<IMonetization>& manager) {
    PimoraAdsManager::submitManager(manager);
}

}  // namespace pimora
