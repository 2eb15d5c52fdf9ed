/*
 * Keeps screens by ID and shows them on stacked sprite layers. gotoScreen hands m_nav a set of
 * steps, one of which leads to preBuild; that clears the ads, may hold the change for an
 * interstitial, and then calls build, which puts the current screen in its layer and runs its
 * transition with a snapshot. The steps that wait on ads, timers or transitions hold the manager
 * weakly and do nothing once it is gone. The chain value travels with a change so that m_nav can
 * be told when it ends.
 */
#include "pimora/guiModule/gpu/screens/StrScreenManager.hpp"

#include <algorithm>

#include "pimora/guiModule/ads/PimoraAdsManager.hpp"
#include "pimora/guiModule/ads/ScreenAdsManager.hpp"
#include "pimora/guiModule/gpu/events/ScreenEvent.hpp"
#include "pimora/guiModule/gpu/screens/transitions/StrTransitionFactory.hpp"
#include "pimora/guiModule/gui/alignment/enum/GuiElementAlignmentMethods.hpp"
#include "pimora/guiModule/screens/ScreensSettings.hpp"
#include "pimora/guiModule/screens/types/ScreenType.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/settings/GuiModuleStatus.hpp"
#include "pimora/guiModule/utils/DrawingTools.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/guiModule/utilsGpu/TextureTools.hpp"
#include "pimora/log/Logger.hpp"
#include "pimora/utils/ShapeFactory.hpp"
#include "pimora/utils/TimerUtils.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Number.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/display/Stage.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(StrScreenManager, u"guiModule.gpu.screens::StrScreenManager", &StrElement::staticClassInfo())

namespace {

// Held in the process state and not in the manager, so the hook can be set before the manager
// exists.
struct FirstUse {
    std::function<void()> hook;
};

std::shared_ptr<Logger> log() { return GuiModuleStatus::logger(); }

// Null when there is no stage, which callers have to test for.
platform::Stage* liveStage() { return GuiModuleSettings::STAGE_REF().get(); }

}  // namespace

StrScreenManager::StrScreenManager(platform::MakeKey makeKey, LKR) : StrElement(makeKey) {}

void StrScreenManager::postConstruct() {
    StrElement::postConstruct();
    m_mainWindow = platform::make<platform::gpu::Sprite>();
    // One sprite for each layer named in this code: background, content, popup, loading, message
    // and mockup. Children are drawn in the order they are added, so a later layer covers an
    // earlier one.
    for (int i = 0; i < 6; ++i) {
        m_layers.push_back(platform::make<platform::gpu::Sprite>());
        m_mainWindow->addChild(m_layers.back());
    }
    // Snapshots are cut to these bounds, and makeDimmer falls back on them when the stage is gone.
    if (platform::Stage* stage = liveStage()) m_bounds = platform::Rectangle(0, 0, stage->stageWidth(), stage->stageHeight());
    addChild(m_mainWindow);
}

// Looks for an existing manager without making one, so it is false until Instance() has been
// called.
bool StrScreenManager::isSupported() { return platform::ProcessState::findShared<StrScreenManager>() != nullptr; }

StrScreenManager& StrScreenManager::Instance() {
    if (auto existing = platform::ProcessState::findShared<StrScreenManager>()) return *existing;
    const auto& made = platform::ProcessState::shared<StrScreenManager>([] { return platform::make<StrScreenManager>(LKR()); });
    // Runs only on the call that makes the manager, and after it is stored, so a hook that calls
    // Instance() itself gets the finished object instead of starting a second one.
    if (auto hook = platform::ProcessState::get<FirstUse>().hook) hook();
    return *made;
}

void StrScreenManager::setFirstUseHook(std::function<void()> hook) {
    platform::ProcessState::get<FirstUse>().hook = std::move(hook);
}

// --- registry

void StrScreenManager::submitScreen(const StrBasicScreenPtr& screen) {
    // The logger's exception() is relied on to throw, as the next line reads through the pointer.
    if (!screen) log()->exception(u"Game screen must also implement 'IGameScreen' interface!", className());
    if (screen->m_id.empty()) log()->exception(u"Game screen must have an ID!", className());
    if (m_screens.count(screen->m_id))
        log()->warn(u"Screen with ID '" + screen->m_id + u"' already exists! overwriting.", className());
    m_screens[screen->m_id] = screen;
}

// The registry and the navigation forget the screen, but nothing here destroys it.
void StrScreenManager::removeScreen(const platform::String& id) {
    m_screens.erase(id);
    m_nav.forgetScreen(id);
}

StrBasicScreenPtr StrScreenManager::getScreenByID(const platform::String& id) const {
    auto it = m_screens.find(id);
    if (it == m_screens.end()) log()->exception(u"no such screen: \"" + id + u"\"", className());
    return it->second;
}

void StrScreenManager::disposeScreens() {
    for (Layer l : {Background, Content, Popup, Loading, Message}) layer(l)->removeChildren();
    m_nav.forgetAll();
    // The map is moved out before any screen is destroyed, so a destroy() that calls back into the
    // manager finds an empty registry and cannot disturb this loop. By then the layers and the
    // navigation have let go of the screens too.
    auto screens = std::move(m_screens);
    m_screens.clear();
    for (auto& [id, screen] : screens) screen->destroy();
}

// --- navigation

void StrScreenManager::gotoScreen(const platform::String& id, const std::optional<platform::String>& transition) {
    auto it = m_screens.find(id);
    std::weak_ptr<StrScreenManager> weak = self();
    // When the navigation holds a popup back, it keeps this callback to repeat the call later.
    // Returning here, ahead of the history entry below, means a held popup is recorded once, when
    // it really opens, and not twice.
    if (it != m_screens.end() && m_nav.holdPopup(it->second->type(), id, [weak, id, transition] {
            if (auto m = weak.lock()) m->gotoScreen(id, transition);
        }))
        return;
    if (m_nav.keepInHistory) m_nav.history.push_back(id);
    if (it == m_screens.end()) log()->exception(u"Screen with ID '" + id + u"' doesnt exists!", className());

    Navigation::Steps steps;
    // Holds the transition name by reference, so it has to run before visit() returns. preBuild
    // below holds the manager weakly instead and can run later.
    steps.setTransition = [&transition](StrBasicScreen& s) { s.setTempTransition(StrTransitionFactory::fromName(transition)); };
    // The picture is taken while the popup layer is still filled, and only if the popup has a
    // transition to use it.
    steps.popupSnapshot = [this](StrBasicScreen& popup) {
        platform::gpu::ImagePtr snapshot = popup.transition() ? snapshotOf(popup) : nullptr;
        layer(Popup)->removeChildren();
        return snapshot;
    };
    steps.snapshotOf = [this](StrBasicScreen& left) { return snapshotOf(left); };
    steps.showLoading = [this] { showLoading(); };
    steps.preBuild = [weak](const platform::gpu::ImagePtr& snapshot, Navigation::Chain chain) {
        if (auto m = weak.lock()) m->preBuild(snapshot, chain);
    };
    m_nav.visit(id, it->second, steps);
}

platform::gpu::ImagePtr StrScreenManager::snapshotOf(platform::DisplayObject& obj) {
    try {
        return platform::make<platform::gpu::Image>(TextureTools::createSubTexture(obj, m_bounds));
    } catch (...) {
        return nullptr;  // the screen then changes without motion
    }
}

// Runs a step after the build delay. The step is handed the live manager as an argument, so it
// needs no strong reference of its own, and it is dropped if the manager has gone meanwhile.
void StrScreenManager::later(std::function<void(StrScreenManager&)> step) {
    std::weak_ptr<StrScreenManager> weak = self();
    TimerUtils::setTimeOut(
        [weak, step] {
            if (auto m = weak.lock()) step(*m);
        },
        Navigation::buildDelay());
}

void StrScreenManager::preBuild(const platform::gpu::ImagePtr& snapshot, Navigation::Chain chain) {
    std::weak_ptr<StrScreenManager> weak = self();
    PimoraAdsManager::clearAllAds([weak, snapshot, chain] {
        auto m = weak.lock();
        if (!m) return;
        const StrBasicScreenPtr& prev = m->m_nav.previous;
        // The interstitial belongs to the screen being left. Going from a monetized "GAME" to a
        // plain "MENU" shows the ads of "GAME", and "MENU" is not built until their callback
        // arrives; the opposite direction builds at once.
        if (prev && prev->enableMonetization()) {
            if (!m->m_adsDimmer) m->m_adsDimmer = m->makeDimmer();
            // Added to the main window itself, so it lies above all six layers. It is a separate
            // image from m_dimmer, which the popup and loading layers use.
            m->m_mainWindow->addChild(m->m_adsDimmer);
            ScreenAdsManager::Instance().showInterstitialScreenAds(prev->m_id, [weak, snapshot, chain] {
                auto m2 = weak.lock();
                if (!m2) return;
                if (m2->m_adsDimmer && m2->m_adsDimmer->parent()) m2->m_adsDimmer->parent()->removeChild(m2->m_adsDimmer);
                m2->build(snapshot, chain);
            });
            return;
        }
        m->build(snapshot, chain);
    });
}

void StrScreenManager::build(const platform::gpu::ImagePtr& snapshot, Navigation::Chain chain) {
    // Read from the navigation and not passed in, so if another change came in while the ads were
    // running, the newest screen is built. With no current screen the chain ends without an event.
    StrBasicScreenPtr S = m_nav.current;
    if (!S) return m_nav.chainEnded(chain);
    const platform::String& type = S->type();
    // Only a full screen clears the one before it; a popup or message leaves the previous screen's
    // state alone.
    if (m_nav.previous && type == ScreenType::SCREEN) m_nav.previous->clear();
    if (type == ScreenType::SCREEN) {
        // Hidden so that it does not show at its final place before its turn; the paths without
        // motion set it visible again.
        S->setVisible(false);
        std::weak_ptr<StrScreenManager> weak = self();
        // The content is swapped only once the old ads are cleared, and the new screen's inner ads
        // are asked for after that, so this clearing cannot remove them.
        PimoraAdsManager::clearAllAds([weak, S] {
            auto m = weak.lock();
            if (!m) return;
            m->layer(Content)->removeChildren();
            m->layer(Content)->addChild(S);
            if (S->enableMonetization()) ScreenAdsManager::Instance().showInnerScreenAds(S->m_id);
        });
    } else if (type == ScreenType::MESSAGE) {
        layer(Message)->removeChildren();
        layer(Message)->addChild(S);
    }
    const IStrTransitionPtr T = S->transition();
    if (type == ScreenType::POPUP) {
        // Motion needs both a transition and a picture; if either is missing, the popup is shown
        // directly after the delay.
        const bool moving = T && snapshot;
        later([S, T, snapshot, moving](StrScreenManager& m) {
            if (!m.m_dimmer) m.m_dimmer = m.makeDimmer();
            m.layer(Popup)->addChild(m.m_dimmer);
            S->setVisible(true);
            if (!moving) return m.showPopup(S);
            std::weak_ptr<StrScreenManager> weak = m.self();
            // The snapshot does the moving, and the real popup joins its layer only when the
            // motion ends. This path never reaches announce(), so a popup raises no SCREEN_CHANGE.
            T->In(snapshot, ScreensSettings::TRANSITION_TIME, [weak, S] {
                if (auto mm = weak.lock()) mm->showPopup(S);
            });
            S->setTempTransition(nullptr);
            m.layer(Mockup)->addChild(snapshot);
        });
        clearLoading();
        return;
    }
    // The first screen has no previous one, so it takes the direct path at the end even when it
    // has a transition.
    if (m_nav.previous && T && snapshot) {
        layer(Mockup)->addChild(snapshot);
        later([snapshot, chain](StrScreenManager& m) {
            // Looked up again because another change can replace the current screen during the
            // delay.
            StrBasicScreenPtr current = m.m_nav.current;
            IStrTransitionPtr t = current ? current->transition() : nullptr;
            if (!current || !t) {
                // The motion cannot run: the snapshot goes and the screen shows as it is.
                m.layer(Mockup)->removeChildren();
                if (current) current->setVisible(true);
                return m.m_nav.chainEnded(chain);
            }
            std::weak_ptr<StrScreenManager> weak = m.self();
            // The new screen moves in while the snapshot moves out over the same time. Only the
            // first motion has a callback, so the snapshot's removal and the screen-change event
            // wait for it.
            t->In(current, ScreensSettings::TRANSITION_TIME, [weak, chain] {
                auto mm = weak.lock();
                if (!mm) return;
                mm->layer(Mockup)->removeChildren();
                mm->announce(chain);
            });
            t->Out(snapshot, ScreensSettings::TRANSITION_TIME, nullptr);
            // The temporary transition serves one visit; the next falls back on the screen's own
            // unless another is set.
            current->setTempTransition(nullptr);
        });
        clearLoading();
        return;
    }
    // A snapshot of an overtaken change with a transition leaves with it.
    layer(Mockup)->removeChildren();
    S->setVisible(true);
    clearLoading();
    announce(chain);
}

void StrScreenManager::announce(Navigation::Chain chain) {
    // Listeners hear of the new screen before the chain ends, so whatever the navigation starts at
    // that point comes after their handlers.
    dispatchScreenChange();
    m_nav.chainEnded(chain);
}

void StrScreenManager::showPopup(const StrBasicScreenPtr& screen) {
    // The dimmer is already in this layer, so the popup lands above it.
    layer(Popup)->addChild(screen);
    layer(Mockup)->removeChildren();
}

void StrScreenManager::dispatchScreenChange() {
    if (!hasEventListener(gpu::ScreenEvent::SCREEN_CHANGE)) return;
    dispatchEvent(std::make_shared<gpu::ScreenEvent>(gpu::ScreenEvent::SCREEN_CHANGE, currentScreenID()));
}

void StrScreenManager::back() {
    m_nav.back([this](const platform::String& id) { gotoScreen(id); }, className());
}

void StrScreenManager::clearHistory() { m_nav.clearHistory(currentScreenID().value_or(platform::String())); }

void StrScreenManager::clearPopup() {
    m_nav.restorePopupPair();
    layer(Popup)->removeChildren();
}

std::optional<platform::String> StrScreenManager::currentScreenID() const {
    if (!m_nav.current) return std::nullopt;
    return m_nav.current->m_id;
}

// --- loading overlay

platform::gpu::ImagePtr StrScreenManager::makeDimmer() const {
    platform::Stage* stage = liveStage();
    // Sized once, at creation. The callers keep the image, so a later change of stage size does
    // not alter a dimmer already made.
    const double w = stage ? stage->stageWidth() : m_bounds.width, h = stage ? stage->stageHeight() : m_bounds.height;
    platform::BitmapPtr rect = ShapeFactory::createRect(w, h, ScreensSettings::LOADING_FADE_COLOR, ScreensSettings::LOADING_ALPHA);
    return DrawingTools::createImage(*rect);
}

void StrScreenManager::showLoading(const platform::String& text, const platform::String& align) {
    clearLoading();
    // The same image also dims popups, and a display object has one parent, so adding it here
    // takes it off the popup layer.
    if (!m_dimmer) m_dimmer = makeDimmer();
    layer(Loading)->addChild(m_dimmer);
    if (m_loadingElement) {
        layer(Loading)->addChild(m_loadingElement);
        m_loadingElement->setAlign(GuiElementAlignmentMethods::STAGE_MIDDLE_CENTER);
    }
    if (m_loadingAnim) {
        layer(Loading)->addChild(m_loadingAnim);
        m_loadingAnim->setAlign(GuiElementAlignmentMethods::STAGE_MIDDLE_CENTER);
        m_loadingAnim->play(true);
    }
    // The field exists only after setLoadingText has made it; until then the text passed to
    // showLoading is not shown.
    if (m_loadingText) {
        m_loadingText->setText(text);
        layer(Loading)->addChild(m_loadingText);
        m_loadingText->setAlign(align);
    }
}

void StrScreenManager::clearLoading() {
    layer(Loading)->removeChildren();
    // Removing the animation from the layer does not stop it, so it is stopped separately; the
    // member keeps it for the next showLoading.
    if (m_loadingAnim) m_loadingAnim->stop();
}

void StrScreenManager::makeLoadingText() {
    m_loadingText = platform::make<StrTextQuick>(u"", m_loadingStyle.size, m_loadingStyle.color, m_loadingStyle.font);
}

void StrScreenManager::setLoadingText(const platform::String& message, const platform::String& align) {
    if (!m_loadingText) makeLoadingText();
    if (m_loadingText->parent() != layer(Loading).get()) layer(Loading)->addChild(m_loadingText);
    m_loadingText->setText(message);
    // Aligned last because a new message changes the field's size.
    m_loadingText->setAlign(align);
}

void StrScreenManager::setupLoadingText(uint32_t textSize, const platform::String& font, uint32_t textColor) {
    // Stored even when there is no field yet, so the first one is made in this style. An existing
    // field is replaced by an empty one outside the layer, and its message is lost until text is
    // set again.
    m_loadingStyle = LoadingTextDesc{textSize, textColor, font};
    if (!m_loadingText) return;
    if (m_loadingText->parent() == layer(Loading).get()) layer(Loading)->removeChild(m_loadingText);
    m_loadingText->destroy();
    makeLoadingText();
}

void StrScreenManager::submitLoading(const StrElementPtr& element) {
    if (m_loadingElement) {
        // The manager owns the submitted element and destroys it when it is replaced. Passing null
        // removes it without a successor.
        m_loadingElement->destroy();
        if (m_loadingElement->parent() == layer(Loading).get()) layer(Loading)->removeChild(m_loadingElement);
    }
    m_loadingElement = element;
    // A new element goes on the loading layer at once, without waiting for showLoading, and stays
    // until the layer is cleared.
    if (!element) return;
    layer(Loading)->addChild(element);
    element->setAlign(GuiElementAlignmentMethods::STAGE_MIDDLE_CENTER);
}

// --- background, placement and ads

void StrScreenManager::setBackground(const platform::gpu::ImagePtr& bg) {
    if (!bg) throw platform::TypeError(u"setBackground needs an image");
    platform::Stage* stage = liveStage();
    if (!stage) throw platform::TypeError(u"setBackground needs GuiModuleSettings.STAGE_REF to be set");
    // A stage 1024 wide and an image 1200 wide give (1024 - 1200) * 0.5 = -88, so a larger image
    // overhangs equally on both sides. Both checks above come before the layer is touched, so a
    // failed call keeps the old background.
    bg->setX((platform::Number::toInt32(stage->stageWidth()) - bg->width()) * 0.5);
    bg->setY((platform::Number::toInt32(stage->stageHeight()) - bg->height()) * 0.5);
    layer(Background)->removeChildren();
    layer(Background)->addChild(bg);
}

void StrScreenManager::center() {
    platform::Stage* stage = liveStage();
    if (!stage) return;
    const double W = GuiModuleSettings::STAGE_TARGET_WIDTH, H = GuiModuleSettings::STAGE_TARGET_HEIGHT;
    // Compares width-to-height ratios and centres on one axis, leaving the other as it was. A 768
    // by 1024 target (0.75) on a 1000 by 1000 stage (1.0) has spare width, so x is set: if the
    // target scales to 750 wide, x is (1000 - 750) * 0.5 = 125. The casts keep the second ratio
    // from being an integer division.
    if (W / H < double(GuiModuleSettings::STAGE_WIDTH) / double(GuiModuleSettings::STAGE_HEIGHT))
        setX((stage->stageWidth() - ScalingFactors::getScaleRealNum(W)) * 0.5);
    else
        setY((stage->stageHeight() - ScalingFactors::getScaleRealNum(H)) * 0.5);
}

void StrScreenManager::submitAd(const platform::String& screenID, const platform::String& adKey, const std::any& adData,
                                const platform::String& monetizationID, const platform::String& type) {
    // preBuild and build ask for ads by the screen's own ID, and only if its monetization flag is
    // on, so screenID has to match a submitted screen.
    ScreenAdsManager::Instance().submitAd(screenID, adKey, adData, monetizationID, type);
}

void StrScreenManager::submitAdManager(const IMonetizationPtr& manager) { PimoraAdsManager::submitManager(manager); }

}  // namespace pimora
