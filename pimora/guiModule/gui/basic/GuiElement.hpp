#pragma once
// The base of every visible element: a container with a registry ID, placement by alignment
// texts against the live stage or the parent, an anchor that turns later coordinates into
// offsets, coordinates in pixels, design units (autoscale) and stage-proportional units, a
// tooltip on hover, a record of every listener added to it so that destroy removes them all,
// a side-drag event and a debug outline.
//
// Elements are made with platform::make<T>(...): the constructor checks that the GUI module is
// initiated and takes the automatic-ID number; the post-construction hook, once the most
// derived class is known and the element is owned, builds the automatic ID from that class's
// name and registers the element. A class that overrides postConstruct calls this one first.
// Each derived class declares PLATFORM_CLASS_INFO, so that its own name goes into its IDs.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "pimora/guiModule/gui/basic/GuiObserver.hpp"
#include "pimora/guiModule/gui/basic/ScaledCoordinates.hpp"
#include "pimora/guiModule/gui/interfaces/IAlignable.hpp"
#include "pimora/guiModule/gui/interfaces/IIdentifiable.hpp"
#include "pimora/guiModule/gui/interfaces/ITooltip.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/runtime/Timer.hpp"

namespace platform {
class MouseEvent;
class TimerEvent;
}  // namespace platform

namespace pimora {

class Logger;

class GuiElement : public GuiObserver,
                   public IIdentifiable,
                   public IAlignable,
                   public ITooltip,
                   public ScaledCoordinates<GuiElement> {
    friend class ScaledCoordinates<GuiElement>;

public:
    PLATFORM_CLASS_INFO

    // The empty ID asks for an automatic one. Raises the module's not-initialised error before
    // the start-up has parsed its settings; then no ID is taken.
    explicit GuiElement(platform::MakeKey makeKey, const platform::String& id = {});
    ~GuiElement() override;
    void postConstruct() override;

    // The element's ID, public: other parts of the module read it directly.
    platform::String m_id;

    // --- identity
    const platform::String& id() const override { return m_id; }
    platform::String regenerateID() override;

    // --- coordinates (x and y: design units while both autoscale switches are on; the others
    // are ScaledCoordinates')
    double x() const override { return unitsX(); }
    void setX(double value) override { placeX(value); }
    double y() const override { return unitsY(); }
    void setY(double value) override { placeY(value); }

    // --- placement
    void setAlign(const platform::String& value) override;
    const platform::String& align() const override { return m_alignment; }
    // Centres a sibling over the element on the axes whose flag is 1.
    void centerObject(platform::DisplayObject& obj, int xx = 1, int yy = 1);
    // Centres the element in the gap between two objects (either may be null, not both).
    void alignByObjects(platform::DisplayObject* dobj1 = nullptr, platform::DisplayObject* dobj2 = nullptr,
                        bool horCenter = false, bool verCenter = false);

    // --- tooltip
    void setToolTipText(const platform::String& text);
    const platform::String& toolTipText() const { return m_tooltipText; }
    void closeTooltip() override;
    const platform::BitmapPtr& tooltipVisual() const { return m_tooltipVisual; }
    uint32_t TOOLTIP_MERGIN = 0;

    // --- events
    void setEnableSideDrag(bool value);
    size_t recordedListeners() const { return m_listeners.size(); }

    // --- debug outline
    bool debugMode() const { return _debug; }
    void setDebugMode(bool value);
    // Draws the outline again (derived classes call it after redrawing while debugging).
    void redrawDebug();

    // --- life cycle: observers, recorded listeners, children, tooltip, registry entry, timer.
    // The element stays in its parent.
    void destroy() override;

protected:
    // Every listener added to the element, through whatever static type, is recorded for
    // destroy; the element's own internal ones are not.
    void listenerAdded(platform::StringView type, const platform::Listener& listener, bool useCapture) override;
    static std::shared_ptr<Logger> logger();
    // The pixel position, as the display tree stores it.
    double pixelX() const { return platform::Sprite::x(); }
    double pixelY() const { return platform::Sprite::y(); }
    void setPixelX(double v) { platform::Sprite::setX(v); }
    void setPixelY(double v) { platform::Sprite::setY(v); }

private:
    struct Recorded {
        platform::String type;
        platform::Listener listener;
        bool useCapture;
    };

    void onTooltipOver(platform::MouseEvent& e);
    void onTooltipOut(platform::MouseEvent& e);
    void onTooltipMove(platform::MouseEvent& e);
    void onTooltipDelay(platform::TimerEvent& e);
    void showTooltip();
    void placeTooltip(double stageX, double stageY);
    void removeTooltipFromStage();
    void onSideDragRelease(platform::MouseEvent& e);

    platform::String m_alignment;
    platform::String m_tooltipText;
    platform::BitmapPtr m_tooltipVisual;
    std::shared_ptr<platform::Timer> m_tooltipDelay;
    platform::SpritePtr m_debugLayer;
    bool _debug = false;
    std::vector<Recorded> m_listeners;
    bool m_recording = true;  // off while the element adds a listener of its own
    int32_t m_autoIdNumber = 0;  // the automatic-ID number taken at construction, 0 for none
    bool m_followingPointer = false;
};

using GuiElementPtr = std::shared_ptr<GuiElement>;

}  // namespace pimora
