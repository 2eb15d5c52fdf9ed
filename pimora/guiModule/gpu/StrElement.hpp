#pragma once
// The element of the GPU layer: an ID in the registry it shares with the display-list elements
// (automatic IDs "GComp__n", the shared counter), alignment against the display-tree stage or the
// parent, an anchor that turns later coordinates into offsets, design-unit coordinates, a hover
// tooltip on the display-tree stage, a side-drag event, a record of the listeners added through
// it and destroy. Made with platform::make<T>(...); a class that overrides postConstruct calls
// this one first.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "pimora/guiModule/gpu/StrInteractiveObject.hpp"
#include "pimora/guiModule/gui/basic/ScaledCoordinates.hpp"
#include "pimora/guiModule/gui/interfaces/IAlignable.hpp"
#include "pimora/guiModule/gui/interfaces/IIdentifiable.hpp"
#include "pimora/guiModule/gui/interfaces/ITooltip.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/gpu/Image.hpp"
#include "platform/runtime/Timer.hpp"

namespace pimora {

class StrElement : public StrInteractiveObject,
                   public IIdentifiable,
                   public IAlignable,
                   public ITooltip,
                   public ScaledCoordinates<StrElement> {
    friend class ScaledCoordinates<StrElement>;

public:
    PLATFORM_CLASS_INFO

    // Raises the module's not-initialised error before its start-up; the empty ID asks for an
    // automatic one.
    explicit StrElement(platform::MakeKey makeKey, const platform::String& id = {});
    ~StrElement() override;
    void postConstruct() override;

    platform::String m_id;
    const platform::String& id() const override { return m_id; }
    platform::String regenerateID() override;

    // --- coordinates (x and y: design units while both autoscale switches are on; the others
    // are ScaledCoordinates')
    double x() const override { return unitsX(); }
    void setX(double value) override { placeX(value); }
    double y() const override { return unitsY(); }
    void setY(double value) override { placeY(value); }

    // --- placement: "STAGE" values against the display-tree stage, "PARENT" ones against the
    // parent; anything else (NONE, PARENT without a parent) raises and leaves (0, 0).
    void setAlign(const platform::String& value) override;
    const platform::String& align() const override { return m_alignment; }

    // --- tooltip
    void setToolTipText(const platform::String& text);
    void closeTooltip() override;
    bool tooltipShowing() const { return m_tooltipShowing; }
    const platform::BitmapPtr& tooltipVisual() const { return m_tooltipVisual; }

    // --- events: every listener added is recorded (whatever type it is added through), so
    // destroy removes them
    void setEnableSideDrag(bool value);

    bool debugMode() const { return m_debug; }
    void setDebugMode(bool value);

    // Observers, touch handler, drag, recorded listeners, children, tooltip, registry entry.
    // The element stays in its parent.
    void destroy() override;

protected:
    // The pixel position, as the scene graph stores it.
    double pixelX() const { return platform::gpu::Sprite::x(); }
    double pixelY() const { return platform::gpu::Sprite::y(); }
    void setPixelX(double v) { platform::gpu::Sprite::setX(v); }
    void setPixelY(double v) { platform::gpu::Sprite::setY(v); }

    void listenerAdded(platform::StringView type, const platform::Listener& listener, bool useCapture) override;

private:
    struct Recorded {
        platform::String type;
        platform::Listener listener;
    };
    void alignTo(const platform::String& value);
    void onTooltipTouch(platform::Event& e);
    void onTooltipDelay(platform::Event& e);
    void showTooltip();
    void moveTooltip();
    void removeTooltipFromStage();
    void onSideDragRelease(platform::Event& e);

    platform::String m_alignment;
    platform::String m_tooltipText;
    platform::BitmapPtr m_tooltipVisual;
    std::shared_ptr<platform::Timer> m_tooltipDelay;
    bool m_tooltipShowing = false;
    uint32_t m_tooltipMargin = 0;
    platform::gpu::ImagePtr m_debugOverlay;
    bool m_debug = false;
    std::vector<Recorded> m_listeners;
};

using StrElementPtr = std::shared_ptr<StrElement>;

}  // namespace pimora
