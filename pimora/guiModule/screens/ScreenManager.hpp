#pragma once
// The one place where screens change: a singleton element with six layers (background, content,
// mockup, popup, message, loading, bottom to top, inside one main window), a registry of screens
// by ID and a history of visited full screens.
//
// gotoScreen initialises (once) and resets the screen at once, snapshots what is being left,
// shows the loading overlay, builds the new screen SCREEN_BUILD_DELAY ms later and starts its
// transition another SCREEN_BUILD_DELAY ms later; the change event follows the In motion (full
// and message screens only) and analytics hears of every call. Nothing cancels a change: each
// call runs its own chain of delays, and every step works on the current and previous screens
// as they are when it runs.
//
// A popup asked for while a full-screen change is under way is shown right after that change has
// been announced (see ScreenNavigation); until then the full screen stays current.
//
// removeScreen also drops the ID from the history (no step back to a screen that is gone), back
// restores history recording even when the change fails, and a snapshot whose motion was
// overtaken by a change without a transition leaves the mockup layer.
//
// The dimming rectangle is one bitmap shared by the popups and the loading overlay, so showing
// the overlay while a popup is up takes it from behind the popup.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "pimora/guiModule/gui/basic/GuiElement.hpp"
#include "pimora/guiModule/screens/GuiBasicScreen.hpp"
#include "pimora/guiModule/screens/ScreenNavigation.hpp"
#include "pimora/guiModule/screens/transitions/TransitionValue.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/geom/Rectangle.hpp"

namespace pimora {

class GuiAnimationSheet;
class GuiTextQuick;
class IMonetization;

class ScreenManager : public GuiElement {
    struct Key {};

public:
    PLATFORM_CLASS_INFO

    static constexpr uint32_t NO_VALUE = 0xFFFFFFFFu;

    // The singleton, made on first use. Being an element, it cannot be made before the GUI
    // module is initiated (the module's not-initialised error).
    static ScreenManager& Instance();
    static std::shared_ptr<ScreenManager> InstancePtr();
    // Whether the singleton exists (no device test).
    static bool isSupported();
    // The current screen ID of this manager when it exists; otherwise the GPU layer's manager's
    // when that one exists (none when it has no screen); otherwise "".
    static std::optional<platform::String> globalCurrentScreenID();

    explicit ScreenManager(platform::MakeKey makeKey, Key);
    void postConstruct() override;

    // --- registry
    // Registers the screen under its element ID. Refused through the logger: an object that is
    // no screen ("Game screen must also implement 'IGameScreen' interface!") and an empty ID
    // ("Game screen must have an ID!"). A known ID logs a warning and is replaced (the old
    // screen is not destroyed).
    void submitScreen(const std::shared_ptr<platform::DisplayObject>& screen);
    // Drops the entry; a current or previous screen of that ID becomes none; the ID leaves the
    // history. The layers are left alone.
    void removeScreen(const platform::String& id);
    // The registered screen; "no such screen: \"id\"" through the logger otherwise.
    GuiBasicScreenPtr getScreenByID(const platform::String& id) const;
    // Empties every layer but the mockup layer, forgets the current and previous screens,
    // destroys and drops every registered screen and empties the history.
    void disposeScreens();

    // --- navigation
    // Shows the registered screen; the transition counts for this visit only (none keeps the
    // screen's own). "Screen with ID 'id' doesnt exists!" through the logger for an unknown ID,
    // before anything changes.
    void gotoScreen(const platform::String& id, const TransitionValue& transition = {}, bool forceShowLoading = true);
    // One step back in the history: the entry before the last is shown without being recorded
    // again. With fewer than two entries only a warning is logged.
    void back();
    // Empties the history; the current screen (the popup, while one is up) stays as the one entry.
    void clearHistory();
    // Closes the shown popup: the screens saved when it opened become current and previous again
    // and the popup layer is emptied. No event, no analytics, no call of the popup's clear.
    void clearPopup();
    // The current screen's ID (the popup's while one is up); "" when there is none.
    platform::String currentScreenID() const;
    const std::vector<platform::String>& history() const { return m_nav.history; }
    GuiBasicScreenPtr currentScreen() const { return m_nav.current; }
    GuiBasicScreenPtr previousScreen() const { return m_nav.previous; }
    // Positions the manager so that the design stage sits in the middle of the stage (one
    // coordinate, through the element's position setter).
    void center();

    // --- layers
    const platform::SpritePtr& mainWindow() const { return m_mainWindow; }
    const platform::SpritePtr& backgroundLayer() const { return m_backgroundLayer; }
    const platform::SpritePtr& contentLayer() const { return m_contentLayer; }
    const platform::SpritePtr& mockupLayer() const { return m_mockupLayer; }
    const platform::SpritePtr& popupLayer() const { return m_popupLayer; }
    const platform::SpritePtr& messageLayer() const { return m_messageLayer; }
    const platform::SpritePtr& loadingLayer() const { return m_loadingLayer; }
    // The rectangle shared by the popups and the loading overlay (null until first needed).
    const platform::BitmapPtr& dimmingRectangle() const { return m_fadeRect; }
    const platform::Rectangle& bounds() const { return m_bounds; }

    // --- loading overlay
    void showLoading(const platform::String& text = u"please wait",
                     const platform::String& alignment = u"GuiElementAlignmentMethods.STAGE_BOTTOM_CENTER");
    // Empties the loading layer (and stops the loading animation when one is set).
    void clearLoading();
    // The element shown in the middle of the overlay; the previous one is destroyed. Shown at
    // once, until the next clearLoading.
    void submitLoading(const std::shared_ptr<GuiElement>& element);
    // An animation played looping by the next showLoading (and stopped by clearLoading).
    void setLoadingAnim(const std::shared_ptr<GuiAnimationSheet>& animation);
    // Makes the loading text when there is none, shows it at once and sets its text and place.
    void setLoadingText(const platform::String& message,
                        const platform::String& alignment = u"GuiElementAlignmentMethods.STAGE_BOTTOM_CENTER");
    // A new style for the loading text; an existing label is destroyed and made anew, not shown.
    void setupLoadingText(uint32_t size = NO_VALUE, const platform::String& font = {}, uint32_t color = NO_VALUE);
    const std::shared_ptr<GuiTextQuick>& loadingText() const { return m_loadingText; }
    const std::shared_ptr<GuiElement>& loadingElement() const { return m_loading; }

    // --- per-screen ads hooks, forwarded
    void submitAd(const platform::String& screenID, const platform::String& adKey, const std::any& adData,
                  const platform::String& monetizationID, const platform::String& type);
    void submitAdManager(const std::shared_ptr<IMonetization>& manager);

private:
    using Callback = std::function<void()>;

    // The per-screen ads hooks: all ads cleared (then the callback), the interstitials of a
    // screen that is left (then the callback), the banners of a screen put in place.
    void clearAllAds(Callback then);
    void showInterstitialScreenAds(const platform::String& screenID, Callback then);
    void showInnerScreenAds(const platform::String& screenID);

    std::shared_ptr<ScreenManager> self();
    platform::BitmapPtr snapshotOf(platform::DisplayObject& screen);
    platform::BitmapPtr dimmingRect();
    using Navigation = ScreenNavigation<GuiBasicScreen, platform::BitmapPtr>;
    void preBuild(const platform::BitmapPtr& snapshot, Navigation::Chain chain);
    void build(const platform::BitmapPtr& snapshot, Navigation::Chain chain);
    // The screen-change event, then the end of the chain that raised it.
    void announce(Navigation::Chain chain);
    void raiseScreenChange();
    static void emptyLayer(platform::Sprite& layer);
    void makeLoadingText();

    platform::SpritePtr m_mainWindow;
    platform::SpritePtr m_backgroundLayer;
    platform::SpritePtr m_contentLayer;
    platform::SpritePtr m_mockupLayer;
    platform::SpritePtr m_popupLayer;
    platform::SpritePtr m_messageLayer;
    platform::SpritePtr m_loadingLayer;
    platform::Rectangle m_bounds;

    std::map<platform::String, GuiBasicScreenPtr> m_screens;
    Navigation m_nav;

    platform::BitmapPtr m_fadeRect;
    platform::BitmapPtr m_adsFadeRect;
    std::shared_ptr<GuiElement> m_loading;
    std::shared_ptr<GuiAnimationSheet> m_loadingAnim;
    std::shared_ptr<GuiTextQuick> m_loadingText;
    uint32_t m_loadingTextSize = NO_VALUE;
    platform::String m_loadingTextFont;
    uint32_t m_loadingTextColor = NO_VALUE;
};

}  // namespace pimora
