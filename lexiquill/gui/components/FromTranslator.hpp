#pragma once
// The Translator card's source pane: the phone runtime's native multiline text-input view, drawn
// above the whole display tree at a view port in stage pixels. Whatever covers the card first
// hides the pane (hide: a snapshot picture of it takes its place and the view leaves the stage)
// and shows it again when the cover goes. It is Globals::fromTranslate while its card is shown.
#include <memory>

#include "lexiquill/gui/components/LexiquillComponent.hpp"
#include "lexiquill/interfaces/SourcePane.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/text/TextInputOverlay.hpp"

namespace lexiquill {

class FromTranslator : public LexiquillComponent, public SourcePane {
public:
    PLATFORM_CLASS_INFO

    // stageX, stageY: where the pane's top left lies on the stage.
    FromTranslator(platform::MakeKey makeKey, const platform::String& id, double width, double height, double stageX,
                   double stageY);
    void postConstruct() override;
    ~FromTranslator() override;

    void hide() override;
    void show() override;
    void reset() override;
    void clear() override;
    platform::String text() const;

    const std::shared_ptr<platform::TextInputOverlay>& input() const { return m_input; }
    const platform::BitmapPtr& bmp() const { return m_bmp; }
    int viewWdt() const { return m_viewWdt; }
    int viewHgt() const { return m_viewHgt; }

private:
    void attach();

    std::shared_ptr<platform::TextInputOverlay> m_input;
    int m_viewWdt;
    int m_viewHgt;
    std::shared_ptr<platform::BitmapData> m_bd;
    platform::BitmapPtr m_bmp;
};

}  // namespace lexiquill
