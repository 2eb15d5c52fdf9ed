#pragma once
// The GPU layer's navigator: a registry of GPU screens by ID and one main window of six layers
// (bottom to top: background, content, mockup, popup, message, loading). A visit shows the
// loading overlay, builds the screen SCREEN_BUILD_DELAY ms later (overlay cleared), then after as
// long again runs the transition between a snapshot of the screen left and the new one, and
// raises the screen change when it ends; popups show over a dimmer without a screen change. Every
// visited ID enters the history, which back() walks. A popup asked for while a full-screen change
// is under way is shown right after that change's screen change (see ScreenNavigation). The singleton exists only once asked for
// (isSupported tests nothing else); putting it on the GPU stage belongs to whoever starts that
// layer.
#include <any>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "pimora/guiModule/gpu/StrElement.hpp"
#include "pimora/guiModule/gpu/animations/StrAnimationSheet.hpp"
#include "pimora/guiModule/gpu/screens/StrBasicScreen.hpp"
#include "pimora/guiModule/ads/IMonetization.hpp"
#include "pimora/guiModule/gpu/text/StrTextQuick.hpp"
#include "pimora/guiModule/screens/ScreenNavigation.hpp"
#include "platform/geom/Rectangle.hpp"
#include "platform/gpu/Image.hpp"

namespace pimora {

class StrScreenManager : public StrElement {
    class LKR {
        friend class StrScreenManager;
        LKR() = default;
    };

public:
    PLATFORM_CLASS_INFO
    static constexpr uint32_t NO_VALUE = 4294967295u;

    explicit StrScreenManager(platform::MakeKey makeKey, LKR);
    void postConstruct() override;

    static bool isSupported();
    // Made on first use; that first construction runs the first-use hook (the GUI module's
    // move of its display-tree background into this layer).
    static StrScreenManager& Instance();
    static void setFirstUseHook(std::function<void()> hook);

    // --- registry
    void submitScreen(const StrBasicScreenPtr& screen);
    void removeScreen(const platform::String& id);
    StrBasicScreenPtr getScreenByID(const platform::String& id) const;
    void disposeScreens();

    // --- navigation
    void gotoScreen(const platform::String& id, const std::optional<platform::String>& transition = std::nullopt);
    void back();
    void clearHistory();
    void clearPopup();
    const std::vector<platform::String>& history() const { return m_nav.history; }
    std::optional<platform::String> currentScreenID() const;

    // --- loading overlay
    void showLoading(const platform::String& text = u"please wait",
                     const platform::String& align = u"GuiElementAlignmentMethods.STAGE_BOTTOM_CENTER");
    void clearLoading();
    void setLoadingText(const platform::String& message,
                        const platform::String& align = u"GuiElementAlignmentMethods.STAGE_BOTTOM_CENTER");
    void setupLoadingText(uint32_t textSize = NO_VALUE, const platform::String& font = {}, uint32_t textColor = NO_VALUE);
    void submitLoading(const StrElementPtr& element);
    // Kept for later overlays, which show it centred and looping; clearing the overlay stops it.
    void setLoadingAnim(const std::shared_ptr<StrAnimationSheet>& anim) { m_loadingAnim = anim; }
    const std::shared_ptr<StrAnimationSheet>& loadingAnim() const { return m_loadingAnim; }

    void setBackground(const platform::gpu::ImagePtr& bg);
    void center();

    void submitAd(const platform::String& screenID, const platform::String& adKey, const std::any& adData,
                  const platform::String& monetizationID, const platform::String& type);
    void submitAdManager(const IMonetizationPtr& manager);

    // The layers, bottom to top.
    enum Layer { Background, Content, Mockup, Popup, Message, Loading };
    const platform::gpu::SpritePtr& layer(Layer l) const { return m_layers[size_t(l)]; }


private:
    struct LoadingTextDesc {
        uint32_t size = NO_VALUE;
        uint32_t color = NO_VALUE;
        platform::String font;
    };
    std::shared_ptr<StrScreenManager> self() { return sharedAs<StrScreenManager>(); }
    platform::gpu::ImagePtr makeDimmer() const;
    platform::gpu::ImagePtr snapshotOf(platform::DisplayObject& obj);
    using Navigation = ScreenNavigation<StrBasicScreen, platform::gpu::ImagePtr>;
    void preBuild(const platform::gpu::ImagePtr& snapshot, Navigation::Chain chain);
    void build(const platform::gpu::ImagePtr& snapshot, Navigation::Chain chain);
    void showPopup(const StrBasicScreenPtr& screen);
    // The screen change, then the end of the chain that raised it.
    void announce(Navigation::Chain chain);
    void dispatchScreenChange();
    void later(std::function<void(StrScreenManager&)> step);
    void makeLoadingText();

    std::map<platform::String, StrBasicScreenPtr> m_screens;
    platform::gpu::SpritePtr m_mainWindow;
    std::vector<platform::gpu::SpritePtr> m_layers;
    platform::Rectangle m_bounds;
    Navigation m_nav;
    platform::gpu::ImagePtr m_dimmer, m_adsDimmer;
    StrElementPtr m_loadingElement;
    std::shared_ptr<StrAnimationSheet> m_loadingAnim;
    std::shared_ptr<StrTextQuick> m_loadingText;
    LoadingTextDesc m_loadingStyle;
};

}  // namespace pimora
