#pragma once
// A topic row of the tutorials list: an arrow and the topic's title (wrapping) on a tappable
// band, and, while open, the lesson text under the title. Its height is that of what it holds.
//
// A tap that ends no drag: a closed topic raises "SWAP_SUBJECT_ITEM_CLICKED" with its title on
// its subject row; an open one raises "SWAP_SUBJECT_ITEM_CLOSED" only when the tap hit the band
// or the title, so a tap on the lesson text does nothing. No click is reported.
#include <memory>

#include "lexiquill/gui/buttons/LexiquillBtn.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"
#include "platform/core/Value.hpp"

namespace lexiquill {

class SubjectArea;

class SubjectSwapComponent : public LexiquillBtn {
public:
    PLATFORM_CLASS_INFO

    // scale(20).
    static double GAP();
    // Whether a tap hit the band or the title (not what lies under them).
    static bool hitBand(const platform::MouseEvent& e, const platform::DisplayObject& band,
                        const platform::DisplayObjectContainer& title);

    // sc: the subject row (it owns this row). openHeight is not used: the text takes the height
    // it needs.
    SubjectSwapComponent(platform::MakeKey makeKey, platform::EventDispatcher* sc, double width, double closeHeight,
                         double openHeight, const platform::String& key, const platform::Value& value,
                         const platform::String& id = {});
    void postConstruct() override;

    void open();
    void close();
    bool opened() const { return m_opened; }
    const platform::String& key() const { return m_key; }

    double width() const override { return m_wdt; }
    double height() const override;

    const std::shared_ptr<pimora::GuiTextQuick>& title() const { return m_title; }
    double lineHgt() const { return m_lineHgt; }
    const platform::BitmapPtr& openBtn() const { return m_openBtn; }
    const platform::BitmapPtr& titleBtn() const { return m_titleBtn; }
    const std::shared_ptr<SubjectArea>& mainArea() const { return m_mainArea; }

protected:
    void onClick(platform::MouseEvent& e) override;

private:
    platform::EventDispatcher* m_sc;
    double m_wdt;
    double m_hgtClose;
    platform::String m_key;
    platform::Value m_value;
    bool m_opened = false;
    double m_lineHgt = 0;
    std::shared_ptr<pimora::GuiTextQuick> m_title;
    platform::BitmapPtr m_openBtn;
    platform::BitmapPtr m_titleBtn;
    std::shared_ptr<SubjectArea> m_mainArea;
};

}  // namespace lexiquill
