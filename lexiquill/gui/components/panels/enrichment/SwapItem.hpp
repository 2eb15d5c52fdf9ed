#pragma once
// One row of an accordion: a title band with the row's title and, while closed, an arrow; a
// separator line under it; and, while open, the row's content area (getMainArea, supplied by the
// row class) under the band. A locked row keeps the closed layout with its title faded and no
// arrow, and takes no taps.
//
// A tap on an enabled row reports its click; a closed row then raises a bubbling
// "SWAP_ITEM_CLICKED" with its element id on its owner, which decides what opens.
#include <functional>
#include <memory>
#include <optional>

#include "lexiquill/gui/buttons/LexiquillBtn.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Sprite.hpp"

namespace lexiquill {

class PanelLine;
class SwapArea;

class SwapItem : public LexiquillBtn {
public:
    PLATFORM_CLASS_INFO

    // scale(20): the title's inset and the content's.
    static double GAP();

    // sc: the owner that hears the row's events (it owns the row). A null title shows as the
    // empty text; the tap function is not kept.
    SwapItem(platform::MakeKey makeKey, platform::EventDispatcher* sc, double wdt, double hgtClose, double hgtOpen,
             const std::optional<platform::String>& title, const std::function<void()>& tap, bool open,
             const platform::String& id);
    void postConstruct() override;

    virtual void open();
    virtual void close();
    // Closed and untappable.
    void lockClose();
    void unlock();
    // The row's content area; none in the base.
    virtual std::shared_ptr<SwapArea> getMainArea() { return nullptr; }

    bool opened() const { return m_opened; }
    // True while the row takes taps.
    bool enable = true;

    // The band and the line.
    double height() const override;
    double width() const override { return m_wdt; }

    double hgtClose() const { return m_hgtClose; }
    double hgtOpen() const { return m_hgtOpen; }
    const std::shared_ptr<pimora::GuiTextQuick>& title() const { return m_title; }
    const platform::BitmapPtr& openBtn() const { return m_openBtn; }
    const platform::BitmapPtr& titleBtn() const { return m_titleBtn; }
    const std::shared_ptr<PanelLine>& line() const { return m_line; }
    const std::shared_ptr<SwapArea>& mainArea() const { return m_mainArea; }

protected:
    void onClick(platform::MouseEvent& e) override;
    // Puts the parts in place for the current state.
    virtual void layout();
    platform::EventDispatcher* sc() const { return m_sc; }

    platform::EventDispatcher* m_sc;
    double m_wdt;
    double m_hgtClose;
    double m_hgtOpen;
    bool m_opened;
    platform::String m_titleText;
    std::shared_ptr<pimora::GuiTextQuick> m_title;
    platform::BitmapPtr m_openBtn;
    platform::BitmapPtr m_titleBtn;
    std::shared_ptr<PanelLine> m_line;
    platform::SpritePtr m_holder;
    std::shared_ptr<SwapArea> m_mainArea;
};

}  // namespace lexiquill
