#include "pimora/guiModule/gpu/screens/StrScreenManager.hpp"

#include <algorithm>

#include "pimora/analyticsSolutions/Analytics.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/analyticsSolutions/log/FlowLogger.hpp"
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
#include "platform/runtime/Runtime.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(StrScreenManager, u"guiModule.gpu.screens::StrScreenManager", &StrElement::staticClassInfo())

namespace {

struct FirstUse {
    std::function<void()> hook;
};

std::shared_ptr<Logger> log() { return GuiModuleStatus::logger(); }

platform::Stage* liveStage() { return GuiModuleSettings::STAGE_REF().get(); }

uint32_t buildDelay() { return uint32_t(std::max<int32_t>(ScreensSettings::SCREEN_BUILD_DELAY, 0)); }

}  // namespace

StrScreenManager::StrScreenManager(platform::MakeKey makeKey, LKR) : StrElement(makeKey) {}

void StrScreenManager::postConstruct() {
    StrElement::postConstruct();
    m_mainWindow = platform::make<platform::gpu::Sprite>();
    for (int i = 0; i < 6; ++i) {
        m_layers.push_back(platform::make<platform::gpu::Sprite>());
        m_mainWindow->addChild(m_layers.back());
    }
    if (platform::Stage* stage = liveStage()) m_bounds = platform::Rectangle(0, 0, stage->stageWidth(), stage->stageHeight());
    addChild(m_mainWindow);
}

bool StrScreenManager::isSupported() { return platform::ProcessState::findShared<StrScreenManager>() != nullptr; }

StrScreenManager& StrScreenManager::Instance() {
    if (auto existing = platform::ProcessState::findShared<StrScreenManager>()) return *existing;
    const auto& made = platform::ProcessState::shared<StrScreenManager>([] { return platform::make<StrScreenManager>(LKR()); });
    if (auto hook = platform::ProcessState::get<FirstUse>().hook) hook();
    return *made;
}

void StrScreenManager::setFirstUseHook(std::function<void()> hook) {
    platform::ProcessState::get<FirstUse>().hook = std::move(hook);
}

// --- registry

void StrScreenManager::submitScreen(const StrBasicScreenPtr& screen) {
    if (!screen) log()->exception(u"Game screen must also implement 'IGameScreen' interface!", className());
    if (screen->m_id.empty()) log()->exception(u"Game screen must have an ID!", className());
    if (m_screens.count(screen->m_id))
        log()->warn(u"Screen with ID '" + screen->m_id + u"' already exists! overwriting.", className());
    m_screens[screen->m_id] = screen;
}

void StrScreenManager::removeScreen(const platform::String& id) {
    m_screens.erase(id);
    if (m_currScreen && m_currScreen->m_id == id) m_currScreen.reset();
    if (m_prevScreen && m_prevScreen->m_id == id) m_prevScreen.reset();
    std::erase(m_history, id);
}

StrBasicScreenPtr StrScreenManager::getScreenByID(const platform::String& id) const {
    auto it = m_screens.find(id);
    if (it == m_screens.end()) log()->exception(u"no such screen: \"" + id + u"\"", className());
    return it->second;
}

void StrScreenManager::disposeScreens() {
    for (Layer l : {Background, Content, Popup, Loading, Message}) layer(l)->removeChildren();
    m_currScreen.reset();
    m_prevScreen.reset();
    auto screens = std::move(m_screens);
    m_screens.clear();
    for (auto& [id, screen] : screens) screen->destroy();
    m_history.clear();
}

// --- navigation

void StrScreenManager::gotoScreen(const platform::String& id, const std::optional<platform::String>& transition) {
    if (m_keepHistory) m_history.push_back(id);
    auto it = m_screens.find(id);
    if (it == m_screens.end()) log()->exception(u"Screen with ID '" + id + u"' doesnt exists!", className());
    StrBasicScreenPtr S = it->second;
    StrBasicScreenPtr P = m_prevScreen, C = m_currScreen;
    m_prevScreen = C;
    m_currScreen = S;
    if (!S->initiated()) S->init();
    S->reset();
    S->setTempTransition(StrTransitionFactory::fromName(transition));
    const IStrTransitionPtr T = S->transition();

    platform::gpu::ImagePtr snapshot;
    if (S->type() == ScreenType::POPUP) {
        m_popupCurr = C;
        m_popupPrev = P;
        if (T) snapshot = snapshotOf(*S);
        layer(Popup)->removeChildren();
    } else if (T && C) {
        GuiModuleSettings::disableTutorialLayer();
        snapshot = snapshotOf(*C);
        GuiModuleSettings::enableTutorialLayer();
    }
    showLoading();
    std::weak_ptr<StrScreenManager> weak = self();
    TimerUtils::setTimeOut(
        [weak, snapshot] {
            if (auto m = weak.lock()) m->preBuild(snapshot);
        },
        buildDelay());
    reportScreen(C ? C->m_id : platform::String(), id);
}

platform::gpu::ImagePtr StrScreenManager::snapshotOf(platform::DisplayObject& obj) {
    try {
        return platform::make<platform::gpu::Image>(TextureTools::createSubTexture(obj, m_bounds));
    } catch (...) {
        return nullptr;  // the screen then changes without motion
    }
}

void StrScreenManager::reportScreen(const platform::String& source, const platform::String& target) {
    const double now = platform::getTimer();
    const platform::String seconds =
        std::isnan(m_lastVisit) ? platform::String(u"0") : platform::Number::toString(std::floor((now - m_lastVisit) / 1000));
    m_lastVisit = now;
    Analytics::logger().screen(source, target, seconds);
    if (Analytics::isReady()) Analytics::trackPageview(target);
    if (auto vexlo = Analytics::pimoraAnalytics()) vexlo->screen(source, target, seconds);
}

void StrScreenManager::later(std::function<void(StrScreenManager&)> step) {
    std::weak_ptr<StrScreenManager> weak = self();
    TimerUtils::setTimeOut(
        [weak, step] {
            if (auto m = weak.lock()) step(*m);
        },
        buildDelay());
}

void StrScreenManager::preBuild(const platform::gpu::ImagePtr& snapshot) {
    std::weak_ptr<StrScreenManager> weak = self();
    PimoraAdsManager::clearAllAds([weak, snapshot] {
        auto m = weak.lock();
        if (!m) return;
        if (m->m_prevScreen && m->m_prevScreen->enableMonetization()) {
            if (!m->m_adsDimmer) m->m_adsDimmer = m->makeDimmer();
            m->m_mainWindow->addChild(m->m_adsDimmer);
            ScreenAdsManager::Instance().showInterstitialScreenAds(m->m_prevScreen->m_id, [weak, snapshot] {
                auto m2 = weak.lock();
                if (!m2) return;
                if (m2->m_adsDimmer && m2->m_adsDimmer->parent()) m2->m_adsDimmer->parent()->removeChild(m2->m_adsDimmer);
                m2->build(snapshot);
            });
            return;
        }
        m->build(snapshot);
    });
}

void StrScreenManager::build(const platform::gpu::ImagePtr& snapshot) {
    StrBasicScreenPtr S = m_currScreen;
    if (!S) return;
    const platform::String& type = S->type();
    if (m_prevScreen && type == ScreenType::SCREEN) m_prevScreen->clear();
    if (type == ScreenType::SCREEN) {
        S->setVisible(false);
        std::weak_ptr<StrScreenManager> weak = self();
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
        const bool moving = T && snapshot;
        later([S, T, snapshot, moving](StrScreenManager& m) {
            if (!m.m_dimmer) m.m_dimmer = m.makeDimmer();
            m.layer(Popup)->addChild(m.m_dimmer);
            S->setVisible(true);
            if (!moving) return m.showPopup(S);
            std::weak_ptr<StrScreenManager> weak = m.self();
            T->In(snapshot, ScreensSettings::TRANSITION_TIME, [weak, S] {
                if (auto mm = weak.lock()) mm->showPopup(S);
            });
            S->setTempTransition(nullptr);
            m.layer(Mockup)->addChild(snapshot);
        });
        clearLoading();
        return;
    }
    if (m_prevScreen && T && snapshot) {
        layer(Mockup)->addChild(snapshot);
        later([snapshot](StrScreenManager& m) {
            StrBasicScreenPtr current = m.m_currScreen;
            IStrTransitionPtr t = current ? current->transition() : nullptr;
            if (!current || !t) {
                // The motion cannot run: the snapshot goes and the screen shows as it is.
                m.layer(Mockup)->removeChildren();
                if (current) current->setVisible(true);
                return;
            }
            std::weak_ptr<StrScreenManager> weak = m.self();
            t->In(current, ScreensSettings::TRANSITION_TIME, [weak] {
                auto mm = weak.lock();
                if (!mm) return;
                mm->layer(Mockup)->removeChildren();
                mm->dispatchScreenChange();
            });
            t->Out(snapshot, ScreensSettings::TRANSITION_TIME, nullptr);
            current->setTempTransition(nullptr);
        });
        clearLoading();
        return;
    }
    // A snapshot of an overtaken change with a transition leaves with it.
    layer(Mockup)->removeChildren();
    S->setVisible(true);
    clearLoading();
    dispatchScreenChange();
}

void StrScreenManager::showPopup(const StrBasicScreenPtr& screen) {
    layer(Popup)->addChild(screen);
    layer(Mockup)->removeChildren();
}

void StrScreenManager::dispatchScreenChange() {
    if (!hasEventListener(gpu::ScreenEvent::SCREEN_CHANGE)) return;
    dispatchEvent(std::make_shared<gpu::ScreenEvent>(gpu::ScreenEvent::SCREEN_CHANGE, currentScreenID()));
}

void StrScreenManager::back() {
    if (m_history.size() < 2) {
        log()->warn(u"Can't go back, there is no more screens in ScreenManager's history", className());
        return;
    }
    const bool keep = m_keepHistory;
    m_keepHistory = false;
    m_history.pop_back();
    try {
        gotoScreen(m_history.back());
    } catch (...) {
        m_keepHistory = keep;
        throw;
    }
    m_keepHistory = keep;
}

void StrScreenManager::clearHistory() {
    m_history.clear();
    if (auto id = currentScreenID(); id && !id->empty()) m_history.push_back(*id);
}

void StrScreenManager::clearPopup() {
    if (m_popupCurr) m_currScreen = m_popupCurr;
    if (m_popupPrev) m_prevScreen = m_popupPrev;
    m_popupCurr.reset();
    m_popupPrev.reset();
    layer(Popup)->removeChildren();
}

std::optional<platform::String> StrScreenManager::currentScreenID() const {
    if (!m_currScreen) return std::nullopt;
    return m_currScreen->m_id;
}

// --- loading overlay

platform::gpu::ImagePtr StrScreenManager::makeDimmer() const {
    platform::Stage* stage = liveStage();
    const double w = stage ? stage->stageWidth() : m_bounds.width, h = stage ? stage->stageHeight() : m_bounds.height;
    platform::BitmapPtr rect = ShapeFactory::createRect(w, h, ScreensSettings::LOADING_FADE_COLOR, ScreensSettings::LOADING_ALPHA);
    return DrawingTools::createImage(*rect);
}

void StrScreenManager::showLoading(const platform::String& text, const platform::String& align) {
    clearLoading();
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
    if (m_loadingText) {
        m_loadingText->setText(text);
        layer(Loading)->addChild(m_loadingText);
        m_loadingText->setAlign(align);
    }
}

void StrScreenManager::clearLoading() {
    layer(Loading)->removeChildren();
    if (m_loadingAnim) m_loadingAnim->stop();
}

void StrScreenManager::makeLoadingText() {
    m_loadingText = platform::make<StrTextQuick>(u"", m_loadingStyle.size, m_loadingStyle.color, m_loadingStyle.font);
}

void StrScreenManager::setLoadingText(const platform::String& message, const platform::String& align) {
    if (!m_loadingText) makeLoadingText();
    if (m_loadingText->parent() != layer(Loading).get()) layer(Loading)->addChild(m_loadingText);
    m_loadingText->setText(message);
    m_loadingText->setAlign(align);
}

void StrScreenManager::setupLoadingText(uint32_t textSize, const platform::String& font, uint32_t textColor) {
    m_loadingStyle = LoadingTextDesc{textSize, textColor, font};
    if (!m_loadingText) return;
    if (m_loadingText->parent() == layer(Loading).get()) layer(Loading)->removeChild(m_loadingText);
    m_loadingText->destroy();
    makeLoadingText();
}

void StrScreenManager::submitLoading(const StrElementPtr& element) {
    if (m_loadingElement) {
        m_loadingElement->destroy();
        if (m_loadingElement->parent() == layer(Loading).get()) layer(Loading)->removeChild(m_loadingElement);
    }
    m_loadingElement = element;
    if (!element) return;
    layer(Loading)->addChild(element);
    element->setAlign(GuiElementAlignmentMethods::STAGE_MIDDLE_CENTER);
}

// --- background, placement and ads

void StrScreenManager::setBackground(const platform::gpu::ImagePtr& bg) {
    if (!bg) throw platform::TypeError(u"setBackground needs an image");
    platform::Stage* stage = liveStage();
    if (!stage) throw platform::TypeError(u"setBackground needs GuiModuleSettings.STAGE_REF to be set");
    bg->setX((platform::Number::toInt32(stage->stageWidth()) - bg->width()) * 0.5);
    bg->setY((platform::Number::toInt32(stage->stageHeight()) - bg->height()) * 0.5);
    layer(Background)->removeChildren();
    layer(Background)->addChild(bg);
}

void StrScreenManager::center() {
    platform::Stage* stage = liveStage();
    if (!stage) return;
    const double W = GuiModuleSettings::STAGE_TARGET_WIDTH, H = GuiModuleSettings::STAGE_TARGET_HEIGHT;
    if (W / H < double(GuiModuleSettings::STAGE_WIDTH) / double(GuiModuleSettings::STAGE_HEIGHT))
        setX((stage->stageWidth() - ScalingFactors::getScaleRealNum(W)) * 0.5);
    else
        setY((stage->stageHeight() - ScalingFactors::getScaleRealNum(H)) * 0.5);
}

void StrScreenManager::submitAd(const platform::String& screenID, const platform::String& adKey, const std::any& adData,
                                const platform::String& monetizationID, const platform::String& type) {
    ScreenAdsManager::Instance().submitAd(screenID, adKey, adData, monetizationID, type);
}

void StrScreenManager::submitAdManager(const IMonetizationPtr& manager) { PimoraAdsManager::submitManager(manager); }

}  // namespace pimora
